/*
 * Checks how an applicant's registration number is built. NameHash digests text to a 32-bit value,
 * and RegNumOf prints that value as ten decimal digits. NewGUIDString makes braced GUIDs in upper
 * case. GetRegNum stores a new STID and the RegNum derived from it in the applicant record of a
 * TDM. The hash cases fix concrete digests, ASCII case folding and the single-byte reading of
 * non-ASCII letters. GetRegNum is checked while the record is being edited and again after it has
 * been posted or closed.
 */
#include "compose/registration_number.h"
#include "data/tdm.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Accepts only a braced GUID whose hex digits are upper case. Both NewGUIDString and the STID
// written by GetRegNum are matched against it.
const QRegularExpression
    kGuidForm(u"^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"_s);

struct HashCase {
    const char* name;
    const char16_t* text;
    quint32 hash;
};

class NameHashTest : public ::testing::TestWithParam<HashCase> {};

TEST_P(NameHashTest, Digests) {
    EXPECT_EQ(NameHash(QString::fromUtf16(GetParam().text)), GetParam().hash);
}

// A one-character non-ASCII text digests to its single byte shifted left by five, so ж gives 0xE6
// << 5 = 7360. Equal digests for "abc" and "ABC" show that ASCII capitals are folded before
// hashing.
const HashCase kHashCases[] = {
    {"empty", u"", 0},
    {"abc", u"abc", 3212384},
    {"ascii_capitals_fold", u"ABC", 3212384},
    {"nil_guid_rotates_past_32_bits", u"{00000000-0000-0000-0000-000000000000}", 1042467056},
    // Cyrillic letters digest their Windows-1251 byte (Ж = 0xC6, ж = 0xE6) and do not fold.
    {"cyrillic_capital", u"Ж", 0xC6u << 5},
    {"cyrillic_small", u"ж", 0xE6u << 5},
    {"ukrainian_letter", u"ї", 0xBFu << 5},
    {"unmapped_reads_question_mark", u"✓", quint32('?') << 5},
};

INSTANTIATE_TEST_SUITE_P(Texts, NameHashTest, ::testing::ValuesIn(kHashCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The digest is written in decimal and padded with leading zeros to ten places: 3212384 becomes
// 0003212384, and the empty text's digest 0 becomes ten zeros.
TEST(RegNumOf, PadsTheDigestToTenDigits) {
    EXPECT_EQ(RegNumOf(u"abc"), u"0003212384"_s);
    EXPECT_EQ(RegNumOf(u"{00000000-0000-0000-0000-000000000000}"), u"1042467056"_s);
    EXPECT_EQ(RegNumOf(u""), u"0000000000"_s);
}

TEST(NewGUIDString, IsANewBracedUpperCaseGuid) {
    const QString first = NewGUIDString();
    const QString second = NewGUIDString();
    EXPECT_TRUE(kGuidForm.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(kGuidForm.match(second).hasMatch()) << second.toStdString();
    // Two calls in a row must give different values, so a GUID is never handed out twice here.
    EXPECT_NE(first, second);
}

class GetRegNumTest : public ::testing::Test {
protected:
    // createApplicantRecord leaves the student record open for editing, and GetRegNum writes its
    // fields only in that state.
    void SetUp() override { dm.createApplicantRecord(); }
    TDM dm;
};

TEST_F(GetRegNumTest, GivesTheRecordANewIdentifierAndItsNumber) {
    GetRegNum(dm);
    EXPECT_TRUE(dm.CardPending);
    const QString stid = dm.mdStudent->fieldText(u"STID");
    const QString regNum = dm.mdStudent->fieldText(u"RegNum");
    EXPECT_TRUE(kGuidForm.match(stid).hasMatch()) << stid.toStdString();
    EXPECT_EQ(regNum, RegNumOf(stid));
    EXPECT_TRUE(QRegularExpression(u"^[0-9]{10}$"_s).match(regNum).hasMatch());

    // A second call replaces STID with another new GUID and recomputes RegNum from it, so the
    // number always follows the current identifier.
    GetRegNum(dm);
    EXPECT_NE(dm.mdStudent->fieldText(u"STID"), stid);
    EXPECT_EQ(dm.mdStudent->fieldText(u"RegNum"), RegNumOf(dm.mdStudent->fieldText(u"STID")));
}

TEST_F(GetRegNumTest, OutsideEditModeOnlyMarksTheCardPending) {
    // Posting ends edit mode. GetRegNum then keeps the stored number, leaves STID null and does
    // nothing but set CardPending.
    dm.mdStudent->setFieldValue(u"RegNum", u"0000000001"_s);
    dm.mdStudent->post();
    GetRegNum(dm);
    EXPECT_TRUE(dm.CardPending);
    EXPECT_EQ(dm.mdStudent->fieldText(u"RegNum"), u"0000000001"_s);
    EXPECT_TRUE(dm.mdStudent->fieldIsNull(u"STID"));

    // The flag is cleared and the table closed to show that CardPending is still set when the
    // student table is not open.
    dm.CardPending = false;
    dm.mdStudent->close();
    GetRegNum(dm);
    EXPECT_TRUE(dm.CardPending);
}

} // namespace
