/*
 * Checks ReportExpressions against the sample card data. Bracketed expressions that name a dataset
 * field, a catalogue row or a variable are replaced by their values, and text outside brackets is
 * copied as it is. An unknown name or an unclosed bracket throws a ReportError whose message
 * starts with the object's name. evaluateMarkup must take bold runs only from tags in the template
 * and treat tags found in field values as plain characters.
 */
#include "reports/report_error.h"
#include "reports/report_expressions.h"
#include "support/card_data.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Case {
    const char* name;
    const char* text;
    const char* expected;
};

class Expressions : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(Expressions, Substitute) {
    CardData data;
    // A null ConclusionDate makes FormatDateTime over it print an empty string instead of a date.
    data.setField(u"ConclusionDate"_s, QVariant()); // null
    data.setField(u"ConclusionNum"_s, u"12/3"_s);
    const ReportExpressions e(data.dm());
    // The second argument is the object name that any error message starts with, followed by ": ".
    EXPECT_EQ(e.evaluate(QString::fromUtf8(GetParam().text), u"M"_s),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Card, Expressions,
    testing::Values(Case{"Field", "№ [dsStudent.\"RegNum\"]", "№ 0003212384"},
                    Case{"CatalogueRow", "[fdsDocTypes.\"DocTypeName\"]", "паспорт"},
                    Case{"QuotedVariable", "[BarCode12]", "1200032123848"},
                    Case{"PlainVariable", "[BarCode13]", "1301101363001"},
                    Case{"DateFormat", "[FormatDateTime('dd.mm.yyyy',<dsStudent.\"BirthDay\">)]",
                         "15.05.1994"},
                    Case{"NullDatePrintsNothing",
                         "[FormatDateTime('dd.mm.yyyy',<dsStudent.\"ConclusionDate\">)]", ""},
                    Case{"TwoInOneText", "[dsStudent.\"ConclusionNum\"] від [dsStudent.\"RegNum\"]",
                         "12/3 від 0003212384"},
                    Case{"NoExpression", "<не вказано>", "<не вказано>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Expressions, UnknownNamesAreErrorsNamingTheObject) {
    CardData data;
    const ReportExpressions e(data.dm());
    // The last text has no closing bracket, so an unfinished expression is an error rather than
    // literal text.
    for (const QString& text : {u"[dsNone.\"X\"]"_s, u"[dsStudent.\"Translate\"]"_s,
                                u"[NoVariable]"_s, u"[dsStudent.\"RegNum\""_s}) {
        try {
            e.evaluate(text, u"Memo9"_s);
            // Reached only when evaluate returns instead of throwing.
            ADD_FAILURE() << text.toStdString();
        } catch (const ReportError& err) {
            EXPECT_TRUE(err.message().startsWith(u"Memo9: ")) << err.message().toStdString();
        }
    }
}

// Regression: markup was read after substitution, so data holding "<b>" changed the weight.
TEST(Expressions, MarkupComesFromTheTemplateNotFromTheData) {
    CardData data;
    data.setField(u"FullSchoolInfo"_s, u"Школа <b>№1</b>"_s);
    const ReportExpressions e(data.dm());
    const QList<TextRun> runs = e.evaluateMarkup(
        u"№ <b>[dsStudent.\"RegNum\"]</b> [dsStudent.\"FullSchoolInfo\"]"_s, u"M"_s);
    // Three runs are expected: the plain prefix, the bold number, and the remaining text, in which
    // the data's "<b>" stays as literal characters.
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[0].text, u"№ ");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, u"0003212384");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, u" Школа <b>№1</b>");
    EXPECT_FALSE(runs[2].bold);
}
