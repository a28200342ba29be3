/*
 * Checks evaluateHtml directly and then through ReportLayout. layOut parses a template with one
 * title band around the given objects and runs the layout with default rules. plainTextOf then
 * finds one object's laid-out rich text on the first page. The parameter cases fix how values are
 * escaped, how entities inside an expression are decoded before evaluation, and that a substituted
 * value is not scanned again.
 */
#include "reports/report_error.h"
#include "reports/report_expressions.h"
#include "reports/report_layout.h"
#include "support/card_data.h"

#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Expressions inside rich text: substituted only where the object enables them, with every
// value escaped so that data never becomes markup.
namespace {

struct HtmlCase {
    const char* name;
    const char* html;
    const char* expected;
};

class HtmlExpressions : public testing::TestWithParam<HtmlCase> {};

// The objects JSON is spliced in without escaping. The empty braces give ReportRules with no
// callbacks.
PreparedReport layOut(CardData& data, const QByteArray& objects) {
    const ReportTemplate t = ReportTemplate::parse(
        R"({"name":"rptRich","page":{"width":210,"height":297,"margins":{"left":5,"top":5,"right":5,"bottom":5}},
            "bands":[{"name":"T","kind":"title","height":200,"objects":[)" +
            objects + "]}]}",
        u"rich.json"_s);
    return ReportLayout(t, data.dm(), {}).run();
}

// The plain text of a rich-text object as laid out.
QString plainTextOf(const PreparedReport& report, const QString& object) {
    // Only the first page is searched, which is enough because a 200 mm title band fits within 297
    // mm less 10 mm of margins.
    for (const PageOp::Op& op : report.pages[0].ops)
        if (const auto* r = std::get_if<PageOp::RichText>(&op); r && r->object == object)
            return r->document->toPlainText();
    // ADD_FAILURE is used because the function must still return a value. The empty result then
    // also makes the caller's comparison fail.
    ADD_FAILURE() << "no rich text " << object.toStdString();
    return {};
}

} // namespace

TEST_P(HtmlExpressions, SubstituteEscapedValues) {
    CardData data;
    // The value holds tags, an ampersand, quotes and a carriage return. evaluateHtml escapes each
    // of these or turns the carriage return into <br>.
    data.setField(u"FullSchoolInfo"_s, u"Школа <b>№1</b> & \"Зірка\"\rм.Київ"_s);
    // The stored value looks like an expression, so a case can show that substituted text is not
    // evaluated a second time.
    data.setField(u"ConclusionNum"_s, u"[BarCode12]"_s);
    const ReportExpressions e(data.dm());
    EXPECT_EQ(e.evaluateHtml(QString::fromUtf8(GetParam().html), u"Rich2"_s),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Letter, HtmlExpressions,
    testing::Values(
        HtmlCase{"FieldInAParagraph", "<p>№ <b>[dsStudent.\"RegNum\"]</b></p>",
                 "<p>№ <b>0003212384</b></p>"},
        HtmlCase{"MarkupAndQuotesInTheValueAreEscaped", "<p>[dsStudent.\"FullSchoolInfo\"]</p>",
                 "<p>Школа &lt;b&gt;№1&lt;/b&gt; &amp; &quot;Зірка&quot;<br>м.Київ</p>"},
        HtmlCase{"EntitiesInTheExpression",
                 "[FormatDateTime('dd.mm.yyyy',&lt;dsStudent.&quot;BirthDay&quot;&gt;)]",
                 "15.05.1994"},
        // A value is substituted once: brackets that come from the data stay as they are.
        HtmlCase{"BracketsInTheValueStay", "[dsStudent.\"ConclusionNum\"]", "[BarCode12]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextExpressions, OnlyObjectsThatEnableThemSubstitute) {
    CardData data;
    data.setField(u"FullSchoolInfo"_s, u"<p>Пункт [2] <b>жирно</b></p>"_s);
    // Rich2 and Rich3 turn expressions on, while Rich1 does not, so Rich1's brackets print as
    // written.
    const PreparedReport report = layOut(data, R"(
        {"name":"Rich2","type":"richtext","expressions":true,"rect":[0,0,190,20],
         "text":"<p>Лист № [dsStudent.\"RegNum\"] до [fdsRegCenters.\"RCNameR\"]</p>"},
        {"name":"Rich1","type":"richtext","rect":[0,30,190,20],
         "text":"<p>Пункт [1] і [dsStudent.\"RegNum\"]</p>"},
        {"name":"Rich3","type":"richtext","expressions":true,"rect":[0,60,190,20],
         "text":"[dsStudent.\"FullSchoolInfo\"]"})");
    EXPECT_EQ(plainTextOf(report, u"Rich2"_s),
              u"Лист № 0003212384 до Київського регіонального центру тестування"_s);
    EXPECT_EQ(plainTextOf(report, u"Rich1"_s), u"Пункт [1] і [dsStudent.\"RegNum\"]"_s);
    // HTML that the data supplies is shown as HTML and never searched for expressions.
    EXPECT_EQ(plainTextOf(report, u"Rich3"_s), u"Пункт [2] жирно"_s);
}

TEST(RichTextExpressions, AnUnknownNameInTheHtmlNamesTheObject) {
    CardData data;
    try {
        // fdsOther is not a known dataset, so laying out an object with expressions on throws, and
        // the message starts with "Rich2: ".
        layOut(data, R"({"name":"Rich2","type":"richtext","expressions":true,"rect":[0,0,190,20],
                         "text":"<p>[fdsOther.\"name9\"]</p>"})");
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith(u"Rich2: ")) << e.message().toStdString();
    }
}

TEST(RichTextExpressions, TheSwitchIsForRichTextOnly) {
    // An object with no type is not rich text, so parse refuses the "expressions" key on it.
    EXPECT_THROW(ReportTemplate::parse(R"({"name":"r","bands":[{"name":"T","kind":"title",
                   "objects":[{"name":"Memo1","rect":[0,0,1,1],"expressions":true}]}]})",
                                       u"r.json"_s),
                 ReportError);
}
