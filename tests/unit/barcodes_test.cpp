/*
 * Tests GetEAN13, which pads or cuts its input to twelve digits and appends the EAN-13 check
 * digit. Also tests GenerateBarCodes, which writes the card's five barcode values into
 * dm.reportVariables from the student record, the chosen institution and the selected subjects.
 * The fixture's SetUp builds one applicant, and the parameterised cases change single fields on
 * top of it and read back one variable. The tests rerun GetSelectedSubjs after ticking or
 * unticking subjects and before calling GenerateBarCodes.
 */
#include "compose/barcodes.h"
#include "compose/subject_table.h"
#include "data/data_error.h"
#include "support/compose_fixture.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

struct EanCase {
    const char* name;
    QString input;
    QString expected;
};

class GetEAN13Test : public ::testing::TestWithParam<EanCase> {};

TEST_P(GetEAN13Test, AppendsTheCheckDigit) {
    EXPECT_EQ(GetEAN13(GetParam().input), GetParam().expected);
}

// Worked check digits, with weights 1 and 3 alternating from the left. "1" is padded to
// 100000000000, whose weighted sum is 1, giving check digit 9. 123456789012 sums to 92, giving 8,
// so a thirteenth character, whether a digit or a letter, is replaced. Empty input becomes twelve
// zeros with check digit 0.
const EanCase kEanCases[] = {
    {"registration_number", u"120003212384"_s, u"1200032123848"_s},
    {"territory", u"130110136300"_s, u"1301101363001"_s},
    {"subjects_padded_with_zeros", u"1901125800"_s, u"1901125800003"_s},
    {"institution_and_birth_day", u"150042034469"_s, u"1500420344696"_s},
    {"document_and_address_codes", u"171100195000"_s, u"1711001950001"_s},
    {"one_digit", u"1"_s, u"1000000000009"_s},
    {"cut_after_twelve", u"1234567890129"_s, u"1234567890128"_s},
    {"text_after_twelve_ignored", u"123456789012x"_s, u"1234567890128"_s},
    {"empty", u""_s, u"0000000000000"_s},
};

INSTANTIATE_TEST_SUITE_P(Values, GetEAN13Test, ::testing::ValuesIn(kEanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only ASCII digits count. A letter, a space, a hyphen or a digit from another script among the
// first twelve characters throws DataError.
TEST(GetEAN13, RejectsANonDigitAmongTheFirstTwelve) {
    for (const QString& input : {u"17110019500a"_s, u"12 0003212384"_s, u"15-1234"_s, u"1٣"_s}) {
        SCOPED_TRACE(input.toStdString());
        EXPECT_THROW(GetEAN13(input), DataError);
    }
}

// The applicant of the worked values: passport, this year's school graduate of institution
// 00001, no special conditions, "вул." in Simferopol's Zaliznychnyi district, born 15 May 1994,
// subjects 1, 3 in Russian and 12.
class GenerateBarCodesTest : public ComposeFixture {
protected:
    void SetUp() override {
        ComposeFixture::SetUp();
        chooseSchool(u"00001"_s);
        setStudent({{u"RegNum"_s, u"0003212384"_s},
                    {u"TerPlace"_s, u"0110136300"_s},
                    {u"RegType"_s, 101},
                    {u"BirthDay"_s, QDate(1994, 5, 15)},
                    {u"DocType"_s, 1},
                    {u"Umovi"_s, 0},
                    {u"StreetType"_s, 1},
                    {u"PostIndex"_s, u"95000"_s}});
        // Subject 3 gets language 2, while subjects 1 and 12 have none.
        tickSubjects({{1, QVariant()}, {3, 2}, {12, QVariant()}});
        GetSelectedSubjs(dm);
    }
    QString variable(const QString& name) const { return dm.reportVariables.value(name); }
};

// BarCode12 is 12 plus the registration number, and BarCode13 is 13 plus the territory code.
// BarCode15 is 15 plus institution 00001 plus 34469 from the birth day. BarCode17 is 17 plus the
// document type, the last digit of the registration type, the conditions, the two-digit street
// kind and the postal index.
TEST_F(GenerateBarCodesTest, WritesTheFiveValues) {
    GenerateBarCodes(dm);
    EXPECT_EQ(variable(u"BarCode12"_s), u"1200032123848"_s);
    EXPECT_EQ(variable(u"BarCode13"_s), u"1301101363001"_s);
    EXPECT_EQ(variable(u"BarCode15"_s), u"1500001344695"_s);
    EXPECT_EQ(variable(u"BarCode17"_s), u"1711001950001"_s);
    EXPECT_EQ(variable(u"BarCode19"_s), u"1901125800003"_s);
}

struct RecordCase {
    const char* name;
    QVariantHash fields;
    QString variable;
    QString expected;
};

class GenerateBarCodesRecordTest : public GenerateBarCodesTest,
                                   public ::testing::WithParamInterface<RecordCase> {};

TEST_P(GenerateBarCodesRecordTest, RendersTheFields) {
    setStudent(GetParam().fields);
    GenerateBarCodes(dm);
    EXPECT_EQ(variable(GetParam().variable), GetParam().expected);
}

// One trace of BarCode17 is 17|3|9|9|01|97000, for document 3, type 109, conditions 9, street kind
// 1 and postal index 97000. Vocational type 102 puts 00000 where the institution goes, and the
// four-digit day number 9999 is followed by a 0.
const RecordCase kRecordCases[] = {
    {"vocational_ignores_the_chosen_institution",
     {{u"RegType"_s, 102}},
     u"BarCode15"_s,
     u"1500000344696"_s},
    {"vocational_type_digit", {{u"RegType"_s, 102}}, u"BarCode17"_s, u"1712001950008"_s},
    {"college_type_digit", {{u"RegType"_s, 103}}, u"BarCode17"_s, u"1713001950005"_s},
    {"earlier_years_type_digit", {{u"RegType"_s, 109}}, u"BarCode17"_s, u"1719001950007"_s},
    {"street_type_0", {{u"StreetType"_s, 0}}, u"BarCode17"_s, u"1711000950002"_s},
    {"street_type_12", {{u"StreetType"_s, 12}}, u"BarCode17"_s, u"1711012950007"_s},
    {"document_type_3_conditions_9",
     {{u"DocType"_s, 3}, {u"Umovi"_s, 9}, {u"RegType"_s, 109}, {u"PostIndex"_s, u"97000"_s}},
     u"BarCode17"_s,
     u"1739901970004"_s},
    {"four_digit_day_number_padded_at_the_end",
     {{u"RegType"_s, 109}, {u"BirthDay"_s, QDate(1927, 5, 17)}},
     u"BarCode15"_s,
     u"1500000999902"_s},
    {"territory_as_stored", {{u"TerPlace"_s, u"8036300000"_s}}, u"BarCode13"_s, u"1380363000008"_s},
};

INSTANTIATE_TEST_SUITE_P(Records, GenerateBarCodesRecordTest, ::testing::ValuesIn(kRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With subject 12 unticked the selection is rebuilt, and the value is filled with zeros up to
// twelve digits before the check digit.
TEST_F(GenerateBarCodesTest, TwoSubjectsAddZerosBeforeTheCheckDigit) {
    dm.mdSubjects->locate(u"SubjID", 12);
    dm.mdSubjects->edit();
    dm.mdSubjects->setFieldValue(u"Checked", 0);
    dm.mdSubjects->post();
    GetSelectedSubjs(dm);
    GenerateBarCodes(dm);
    EXPECT_EQ(variable(u"BarCode19"_s), GetEAN13(u"190112000000"_s));
    EXPECT_EQ(variable(u"BarCode19"_s).left(12), u"190112000000"_s);
}

// The second run also changes the registration number, so a BarCode12 written before the failure
// would show up in the comparison. The error must name the variable and the offending character in
// «».
TEST_F(GenerateBarCodesTest, ANonDigitNamesTheValueAndStoresNothing) {
    GenerateBarCodes(dm);
    const auto before = dm.reportVariables;
    setStudent({{u"RegNum"_s, u"1234567890"_s}, {u"PostIndex"_s, u"95O00"_s}});
    try {
        GenerateBarCodes(dm);
        FAIL() << "a letter in the postal code was accepted";
    } catch (const DataError& error) {
        EXPECT_TRUE(error.message().contains(u"BarCode17")) << error.what();
        EXPECT_TRUE(error.message().contains(u"«O»")) << error.what();
    }
    EXPECT_EQ(dm.reportVariables, before);
}

} // namespace
