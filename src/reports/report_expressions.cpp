/*
 * Evaluates the bracketed expressions of template texts against the data module. substitute scans
 * the text for [...] pairs and hands each trimmed expression to value. value tries, in order, a
 * FormatDateTime call, a dataset.field reference, the page numbers and then a report variable.
 * fieldText resolves a reference against the dataset's current row. evaluateMarkup first splits a
 * text at bold and italic tags, then substitutes each run. Page numbers come from setPage, so the
 * caller sets them before it evaluates a text that uses them.
 */
#include "report_expressions.h"

#include "data/tdm.h"
#include "report_error.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Day/month/year patterns as the templates write them ("dd.mm.yyyy") in Qt's letters: "mm"
// is the month unless it follows an hour.
QString qtDateFormat(QString format) {
    // A format with an hour is returned unchanged. Otherwise "dd.mm.yyyy" becomes "dd.MM.yyyy",
    // and a single "m", as in "d.m.yy", becomes "M".
    if (!format.contains(u'h', Qt::CaseInsensitive))
        format.replace(u"mm"_s, u"MM"_s, Qt::CaseInsensitive).replace(u"m"_s, u"M"_s);
    return format;
}

QString displayText(const QVariant& v, const QString& dateFormat) {
    // A missing or null value prints as an empty text rather than as a type's default.
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(dateFormat);
    return v.toString();
}

QString unescapeHtml(QString text) {
    // &amp; is decoded last, so an entity written as &amp;lt; comes out as &lt; and not as <.
    return text.replace(u"&quot;"_s, u"\""_s)
        .replace(u"&#39;"_s, u"'"_s)
        .replace(u"&apos;"_s, u"'"_s)
        .replace(u"&lt;"_s, u"<"_s)
        .replace(u"&gt;"_s, u">"_s)
        .replace(u"&amp;"_s, u"&"_s);
}

QString htmlText(const QString& value) {
    // Escaping has to come before the <br> insertion, or the inserted tags would be escaped too.
    // "\r\n" is replaced first, so a Windows line end gives one <br> and not two.
    QString escaped = value.toHtmlEscaped();
    escaped.replace(u"\r\n"_s, u"<br>"_s).replace(u'\r', u"<br>"_s).replace(u'\n', u"<br>"_s);
    return escaped;
}

} // namespace

QString ReportExpressions::evaluate(const QString& text, const QString& objectName) const {
    return substitute(text, objectName, false);
}

QString ReportExpressions::evaluateHtml(const QString& html, const QString& objectName) const {
    return substitute(html, objectName, true);
}

QString ReportExpressions::substitute(const QString& text, const QString& objectName,
                                      bool html) const {
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf(u'[', pos);
        if (open < 0)
            break;
        // The closing bracket is searched from just after the opening one, with no nesting:
        // "[a[b]" takes "a[b" as its expression.
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            throw ReportError(u"%1: незакрита дужка у виразі \"%2\""_s.arg(objectName, text));
        out += QStringView(text).mid(pos, open - pos);
        const QString expr = text.mid(open + 1, close - open - 1).trimmed();
        // In HTML mode, entities in the expression are decoded before it is evaluated and the
        // value is escaped afterwards: [ds.&quot;F&quot;] reads field F, and a value "a<b" prints
        // literally.
        out += html ? htmlText(value(unescapeHtml(expr), objectName)) : value(expr, objectName);
        pos = close + 1;
    }
    // Appends the tail after the last expression, or the whole text when it has no brackets.
    out += QStringView(text).mid(pos);
    return out;
}

QList<TextRun> ReportExpressions::evaluateMarkup(const QString& text,
                                                 const QString& objectName) const {
    // Matches only <b>, </b>, <i> and </i>, in any case; any other tag stays in the text.
    static const QRegularExpression tag(u"</?[bi]>"_s, QRegularExpression::CaseInsensitiveOption);
    QList<TextRun> runs;
    bool bold = false, italic = false;
    qsizetype pos = 0;
    // Closes the stretch from pos up to end as one run with the current flags; an empty stretch,
    // as between two adjacent tags, yields no run.
    auto flush = [&](qsizetype end) {
        if (end > pos)
            runs << TextRun{evaluate(text.mid(pos, end - pos), objectName), bold, italic};
    };
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        flush(m.capturedStart());
        const QString t = m.captured().toLower();
        const bool on = !t.startsWith(u"</");
        (t.contains(u'b') ? bold : italic) = on;
        pos = m.capturedEnd();
    }
    flush(text.size());
    return runs;
}

QString ReportExpressions::value(const QString& expr, const QString& objectName) const {
    static const QRegularExpression formatDate(
        uR"(^FormatDateTime\(\s*'([^']*)'\s*,\s*<([^>]+)>\s*\)$)"_s,
        QRegularExpression::CaseInsensitiveOption);
    // FormatDateTime is tried first because its field reference also contains a dot. Group 1 is
    // the format and group 2 the dataset.field reference.
    if (const auto m = formatDate.match(expr); m.hasMatch())
        return fieldText(m.captured(2), objectName, qtDateFormat(m.captured(1)));
    // Any other expression with a dot is a field reference; a date field prints as dd.MM.yyyy.
    if (expr.contains(u'.'))
        return fieldText(expr, objectName, u"dd.MM.yyyy"_s);
    if (expr == u"Page#")
        return QString::number(fPage);
    if (expr == u"TotalPages#")
        return QString::number(fTotalPages);
    // Anything else must be a report variable; an unknown name throws, naming the object.
    const auto it = fDM.reportVariables.constFind(expr);
    if (it == fDM.reportVariables.cend())
        throw ReportError(u"%1: невідома змінна звіту %2"_s.arg(objectName, expr));
    QString v = it.value();
    // A variable may hold a quoted text expression ('1200032123848').
    if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\''))
        v = v.mid(1, v.size() - 2);
    return v;
}

QString ReportExpressions::fieldText(const QString& ref, const QString& objectName,
                                     const QString& dateFormat) const {
    // Splits at the first dot and drops quotes around the field: Student."Name" gives dataset
    // Student and field Name.
    const qsizetype dot = ref.indexOf(u'.');
    const QString dataset = ref.left(dot).trimmed();
    QString field = ref.mid(dot + 1).trimmed();
    if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
        field = field.mid(1, field.size() - 2);
    const ReportDataset* ds = fDM.reportDataset(dataset);
    if (!ds)
        throw ReportError(u"%1: невідомий набір даних %2"_s.arg(objectName, dataset));
    // Both names are checked before the row, so a bad reference fails even when the table has no
    // data.
    if (!ds->fields.contains(field))
        throw ReportError(u"%1: набір даних %2 не має поля %3"_s.arg(objectName, dataset, field));
    // An inactive table, or one with no current row, yields an empty text.
    if (!ds->table->isActive() || ds->table->currentStoredRow() < 0)
        return {};
    return displayText(ds->table->fieldValue(field), dateFormat);
}
