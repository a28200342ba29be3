/*
 * Tests GetFullAddress and GetFullSchool against the catalogues loaded by ComposeFixture. Each
 * case sets fields on the current student record with setStudent, runs the function on dm and
 * reads the composed text back from mdStudent. The address cases fix the order of the parts, how
 * blank or null parts are dropped, how the street name is normalised, and what happens when a code
 * is missing from a catalogue. Further tests check where the functions leave the catalogue cursors
 * under a leftover filter, and check the 255-character limit of the stored line.
 */
#include "compose/address_text.h"
#include "compose/school_text.h"
#include "support/compose_fixture.h"

using namespace Qt::StringLiterals;

namespace {

// TerAddress of the catalogue units 0110100000 and 0110136301, the two territories the cases use.
// Each composed line ends with one of them followed by the postal index.
const QString kSimferopol = u"м.Сімферополь, Автономна Республіка Крим"_s;
const QString kAgrarne =
    u"смт Аграрне, Залізничний район міста, м.Сімферополь, Автономна Республіка Крим"_s;

struct AddressCase {
    const char* name;
    QVariantHash fields; // StreetType, StreetName, HouseNum, FlatNum, TerPlace, PostIndex
    QString expected;
};

class GetFullAddressTest : public ComposeFixture,
                           public ::testing::WithParamInterface<AddressCase> {};

TEST_P(GetFullAddressTest, ComposesTheAddressLine) {
    setStudent(GetParam().fields);
    GetFullAddress(dm);
    EXPECT_EQ(dm.mdStudent->fieldText(u"FullAddress"), GetParam().expected);
}

// Builds the six address fields. Passing QVariant() for the street, house or flat stands for a
// null field, which is distinct from an empty string.
QVariantHash address(int streetType, const QVariant& street, const QVariant& house,
                     const QVariant& flat, const QString& terPlace, const QString& postIndex) {
    return {{u"StreetType"_s, streetType}, {u"StreetName"_s, street}, {u"HouseNum"_s, house},
            {u"FlatNum"_s, flat},          {u"TerPlace"_s, terPlace}, {u"PostIndex"_s, postIndex}};
}

const QVariant kNull;

// Each expected line traces the same rule: the parts are joined by ", ". The street is the kind's
// abbreviation plus the trimmed name with only its first letter raised. The house is shown as буд.
// and the flat as кв. Blank, empty or null parts drop out, and so does the street name under kind
// 0. An abbreviation that ends in a space keeps that space, which gives two spaces.
const AddressCase kAddressCases[] = {
    {"street_house_flat", address(1, u"садова "_s, u"12"_s, u"5"_s, u"0110100000"_s, u"95000"_s),
     u"вул. Садова, буд.12, кв.5, "_s + kSimferopol + u", 95000"_s},
    {"street_type_0_drops_a_typed_name",
     address(0, u"Садова"_s, u"7"_s, kNull, u"0110136301"_s, u"97000"_s),
     u"буд.7, "_s + kAgrarne + u", 97000"_s},
    {"no_street_blank_house_empty_flat",
     address(0, kNull, u" "_s, u""_s, u"0110136301"_s, u"97000"_s), kAgrarne + u", 97000"_s},
    {"abbreviation_with_trailing_space_gives_two_spaces",
     address(2, u"Паркова"_s, u"3а"_s, kNull, u"0110100000"_s, u"95000"_s),
     u"бульвар  Паркова, буд.3а, "_s + kSimferopol + u", 95000"_s},
    {"cyrillic_first_letter_upper_cased_and_blanks_trimmed",
     address(4, u" \tїжакова  "_s, u" 1 "_s, u" 2б "_s, u"0110100000"_s, u"95000"_s),
     u"пров. Їжакова, буд.1, кв.2б, "_s + kSimferopol + u", 95000"_s},
    {"only_the_first_letter_changes",
     address(9, u"ґонти мОСТОВА"_s, u"4"_s, kNull, u"0110100000"_s, u"95000"_s),
     u"туп. Ґонти мОСТОВА, буд.4, "_s + kSimferopol + u", 95000"_s},
    {"flat_starts_the_text_without_street_and_house",
     address(0, kNull, u"   "_s, u"5"_s, u"0110136301"_s, u"97000"_s),
     u"кв.5, "_s + kAgrarne + u", 97000"_s},
    // A street kind missing from the catalogue must not print the abbreviation of whatever
    // kind the catalogue cursor rested on.
    {"unknown_street_kind_is_left_out",
     address(13, u"Садова"_s, u"12"_s, kNull, u"0110100000"_s, u"95000"_s),
     u"Садова, буд.12, "_s + kSimferopol + u", 95000"_s},
    // A territory missing from the catalogue must not print the address of whatever unit the
    // catalogue cursor rested on.
    {"unknown_territory_is_left_out",
     address(1, u"Садова"_s, u"12"_s, kNull, u"9999999999"_s, u"95000"_s),
     u"вул. Садова, буд.12, 95000"_s},
};

INSTANTIATE_TEST_SUITE_P(Addresses, GetFullAddressTest, ::testing::ValuesIn(kAddressCases),
                         [](const auto& info) { return std::string(info.param.name); });

class AddressSideEffectsTest : public ComposeFixture {};

// With the KOATUU table filtered to region 80 and its cursor on the first row, unit 0110136301
// must still be found. Afterwards both catalogue cursors must rest on the record's territory and
// street kind.
TEST_F(AddressSideEffectsTest, FindsTheUnitWhateverFilterAPickerLeftOn) {
    // The territory picker last showed the districts of Kyiv: Crimea is hidden.
    dm.KOATUUFilterMode = 0;
    dm.FilterRegID = u"80"_s;
    dm.mdKOATUU->setFiltered(true);
    dm.mdKOATUU->first();
    setStudent(address(5, u"Перемоги"_s, u"1"_s, kNull, u"0110136301"_s, u"97000"_s));

    GetFullAddress(dm);

    EXPECT_EQ(dm.mdStudent->fieldText(u"FullAddress"),
              u"проспект  Перемоги, буд.1, "_s + kAgrarne + u", 97000"_s);
    EXPECT_EQ(dm.mdKOATUU->fieldText(u"TerID"), u"0110136301"_s);
    EXPECT_EQ(dm.mdStreetTypes->fieldValue(u"StTypeID"), QVariant(5));
}

TEST_F(AddressSideEffectsTest, StreetType0LeavesTheStreetKindsOnTheEmptyKind) {
    dm.mdStreetTypes->first();
    setStudent(address(0, kNull, u"1"_s, kNull, u"0110100000"_s, u"95000"_s));
    GetFullAddress(dm);
    EXPECT_EQ(dm.mdStreetTypes->fieldValue(u"StTypeID"), QVariant(0));
}

TEST_F(AddressSideEffectsTest, TheFieldKeepsItsFirst255Characters) {
    // A long territory text (the catalogue allows 255 characters) pushes the line past 255.
    const QString territory(200, u'т');
    // Changes the unit's address in the loaded catalogue so the composed line grows to 5 + 50 + 15
    // + 200 + 7 = 277 characters. Only the first 255 are stored, so the cut falls inside the
    // territory text.
    ASSERT_TRUE(dm.mdKOATUU->locate(u"TerID", u"0110136301"_s));
    dm.mdKOATUU->edit();
    dm.mdKOATUU->setFieldValue(u"TerAddress", territory);
    dm.mdKOATUU->post();
    const QString street(50, u'ж');
    setStudent(address(1, street, u"1"_s, u"2"_s, u"0110136301"_s, u"97000"_s));

    GetFullAddress(dm);

    // The expected line raises only the street's first letter, as the composer does.
    const QString full =
        u"вул. Ж"_s + street.mid(1) + u", буд.1, кв.2, "_s + territory + u", 97000"_s;
    ASSERT_GT(full.size(), 255);
    EXPECT_EQ(dm.mdStudent->fieldText(u"FullAddress"), full.left(255));
}

struct SchoolCase {
    const char* name;
    int regType;
    QString expected;
};

class GetFullSchoolTest : public ComposeFixture,
                          public ::testing::WithParamInterface<SchoolCase> {};

TEST_P(GetFullSchoolTest, ComposesTheEducationLine) {
    // An institution chosen earlier stays current whatever type is chosen later.
    chooseSchool(u"00001"_s);
    // FullSchoolInfo starts as раніше, so a type the function does not handle shows that the field
    // is left as it was.
    setStudent({{u"RegType"_s, GetParam().regType}, {u"FullSchoolInfo"_s, u"раніше"_s}});
    GetFullSchool(dm);
    EXPECT_EQ(dm.mdStudent->fieldText(u"FullSchoolInfo"), GetParam().expected);
}

// 101 gives the chosen institution's name, a carriage return, then its location. 102, 103 and 109
// give fixed texts that ignore the institution, and 104 keeps the old value.
const SchoolCase kSchoolCases[] = {
    {"school_name_and_location", 101,
     u"Сімферопольська загальноосвітня школа І-ІІІ ступенів № 3\rРозташування закладу: "
     u"Залізничний район міста, м.Сімферополь, Автономна Республіка Крим"_s},
    {"vocational", 102, u"Закінчую професійно-технічний навчальний заклад у 2012 році."_s},
    {"college", 103, u"Закінчую вищий навчальний заклад I-II рівнів акредитації у 2012 році."_s},
    {"earlier_years", 109, u"Повну загальну середню освіту здобув раніше"_s},
    {"other_type_unchanged", 104, u"раніше"_s},
};

INSTANTIATE_TEST_SUITE_P(RegTypes, GetFullSchoolTest, ::testing::ValuesIn(kSchoolCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
