// Any text as a report object's text, plain, HTML or with markup: the substituted text, or the
// Ukrainian error naming the object, never a crash. A text without an expression prints as
// it is written.
#include "data/tdm.h"
#include "fuzz_application.h"
#include "reports/report_error.h"
#include "reports/report_expressions.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

const QString objectName = QStringLiteral("Memo1");

// An applicant record with values of each kind (text, date, integer, null) and two variables,
// the quoted one among them.
TDM& dataModule() {
    static TDM* dm = [] {
        auto* m = new TDM;
        m->createApplicantRecord();
        m->mdStudent->setFieldValue(u"RegNum", QStringLiteral("0003212384"));
        m->mdStudent->setFieldValue(u"LastName", QStringLiteral("Шевченко <b>&amp;</b>\r\n"));
        m->mdStudent->setFieldValue(u"BirthDay", QDate(1994, 5, 15));
        m->mdStudent->setFieldValue(u"DocType", 1);
        m->reportVariables = {{QStringLiteral("BarCode12"), QStringLiteral("'1200032123848'")},
                              {QStringLiteral("BarCode13"), QStringLiteral("1301101363001")}};
        return m;
    }();
    return *dm;
}

[[noreturn]] void broken(const char* rule, const QString& text) {
    std::fprintf(stderr, "expression rule broken: %s\n  text: \"%s\"\n", rule,
                 text.toUtf8().constData());
    std::abort();
}

// Runs one way of substituting; false when it refused the text with the object's error.
template <typename Evaluate> bool evaluates(const QString& text, Evaluate evaluate) {
    try {
        evaluate();
        return true;
    } catch (const ReportError& error) {
        if (!error.message().startsWith(objectName + QStringLiteral(": ")))
            broken("an expression error names the object", text);
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    startFuzzApplication<QCoreApplication>();
    dataModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    ReportExpressions expressions(dataModule());
    expressions.setPage(2, 3);
    QString plain, html;
    const bool plainDone = evaluates(text, [&] { plain = expressions.evaluate(text, objectName); });
    const bool htmlDone =
        evaluates(text, [&] { html = expressions.evaluateHtml(text, objectName); });
    evaluates(text, [&] { expressions.evaluateMarkup(text, objectName); });
    if (!text.contains(u'[') && (!plainDone || plain != text || !htmlDone || html != text))
        broken("a text without an expression prints as it is written", text);
    return 0;
}
