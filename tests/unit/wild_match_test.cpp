/*
 * Tests the wildcard matcher, where "?" stands for one character and "*" for any run, and its
 * helpers: the fixed start a mask guarantees, the search for a segment and the cut at a star. One
 * table of cases goes through WildMatch, then through a second check that every text WildMatch
 * accepts begins with WildFixedStart of its mask, so the two functions must keep agreeing. A pass
 * over every Unicode code point backs the fixed start's reliance on upper-casing. Two small tests
 * pin the positions FindWildPart and CutAtStar report.
 */
#include "data/wild_match.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct WildCase {
    const char* name;
    const char16_t* text;
    const char16_t* mask;
    bool ignoreCase;
    bool expected;
};

// Makes gtest print a failing case by its name rather than the raw pointers and flags of the
// struct.
void PrintTo(const WildCase& c, std::ostream* os) {
    *os << c.name;
}

class WildMatchTest : public ::testing::TestWithParam<WildCase> {};

TEST_P(WildMatchTest, Matches) {
    const WildCase& c = GetParam();
    EXPECT_EQ(WildMatch(QString::fromUtf16(c.text), QString::fromUtf16(c.mask), c.ignoreCase),
              c.expected);
}

const WildCase kCases[] = {
    {"city_mask_admits_district", u"0110136300", u"01101?????", true, true},
    {"city_mask_rejects_other_city", u"0111200000", u"01101?????", true, false},
    {"full_code_mask", u"0110136300", u"0110136300", false, true},
    {"contains_anywhere", u"xx0110136300yy", u"*0110136300*", false, true},
    {"contains_at_start", u"0110136300", u"*0110136300*", false, true},
    {"contains_absent", u"0120400000", u"*0110136300*", false, false},
    {"prefix_middle_final", u"ABxCDyyEF", u"AB*CD*EF", false, true},
    {"middle_overlapping_prefix", u"ABCDxxXY", u"ABC*CD*XY", false, false},
    {"middle_after_prefix", u"ABCxCDxXY", u"ABC*CD*XY", false, true},
    // Leftover mask characters are forgiven when the mask ends with a star.
    {"leftover_mask_with_star", u"ab", u"ab??*", false, true},
    {"leftover_mask_without_star", u"ab", u"ab??", false, false},
    {"leftover_text", u"abc", u"a?", false, false},
    {"both_empty", u"", u"", false, true},
    {"empty_text_nonempty_mask", u"", u"a", false, false},
    {"empty_text_only_stars", u"", u"***", false, true},
    {"nonempty_text_empty_mask", u"a", u"", false, false},
    {"double_stars_collapse", u"abcdef", u"a**f", false, true},
    {"cyrillic_ignore_case", u"київ", u"КИЇВ", true, true},
    {"cyrillic_case_sensitive", u"київ", u"КИЇВ", false, false},
    {"final_segment_with_any", u"abcd", u"a*c?", false, true},
    {"final_segment_mismatch", u"abcd", u"a*c", false, false},
    // A last segment longer than the text answers no match.
    {"final_segment_longer_than_text", u"ab", u"*abc", false, false},
    {"question_marks_only", u"abc", u"???", false, true},
    {"question_marks_too_few", u"abcd", u"???", false, false},
    {"middle_segment_absent", u"abcdef", u"a*x*f", false, false},
    {"middle_segment_with_any", u"a12b34c", u"a*1?b*c", false, true},
    // Folding can lengthen a text ("ß" becomes "SS"); lengths are taken after folding.
    {"folding_changes_length", u"straße", u"STRASSE", true, true},
    {"starless_mask_folds_latin", u"0110136300ab", u"01101?????AB", true, true},
    {"starless_mask_keeps_case", u"0110136300ab", u"01101?????AB", false, false},
    {"starless_mask_longer", u"011013", u"011013?", true, false},
    {"starless_mask_shorter", u"0110136", u"01101?", true, false},
    {"starless_folding_changes_length", u"ß", u"SS", true, true},
    // The leftover mask after a text used up is forgiven before a final star.
    {"text_ends_inside_fixed_start", u"5", u"53*", true, true},
    {"ascii_letter_folds", u"53a0000000", u"53A???????", true, true},
    // "ŉ" upper-cases to "ʼN": a caseless first character that another character folds into.
    {"folds_into_caseless_character", u"ŉ12345678", u"ʼN????????", true, true},
};

// The case names serve as test suffixes, so each must stay unique and consist only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, WildMatchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixed start narrows a search before matching: a text it would leave out must be one the
// mask rejects.
class WildFixedStartAgrees : public ::testing::TestWithParam<WildCase> {};

// Reuses the same table; only accepted texts are checked, since a rejected text may begin with
// anything.
TEST_P(WildFixedStartAgrees, AcceptedTextsBeginWithIt) {
    const WildCase& c = GetParam();
    const QString text = QString::fromUtf16(c.text);
    const QString mask = QString::fromUtf16(c.mask);
    const QString start = WildFixedStart(mask, c.ignoreCase);
    if (WildMatch(text, mask, c.ignoreCase)) {
        // On failure the computed start is printed, to show which prefix the text lacked.
        EXPECT_TRUE(text.startsWith(start)) << start.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WildFixedStartAgrees, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartCase {
    const char* name;
    const char16_t* mask;
    bool ignoreCase;
    const char16_t* start;
};

void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class WildFixedStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(WildFixedStartTest, IsTheMaskBeforeItsFirstUncertainCharacter) {
    const StartCase& c = GetParam();
    EXPECT_EQ(WildFixedStart(QString::fromUtf16(c.mask), c.ignoreCase),
              QString::fromUtf16(c.start));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WildFixedStartTest,
    ::testing::Values(StartCase{"city_mask", u"01101?????", true, u"01101"},
                      StartCase{"full_code", u"0110136300", true, u"0110136300"},
                      StartCase{"leading_any", u"?1101?????", true, u""},
                      StartCase{"leading_star", u"*0110136300*", true, u""},
                      StartCase{"star_inside", u"01*00", true, u"01"},
                      // "5" itself matches "53*".
                      StartCase{"final_star_keeps_one", u"53*", true, u"5"},
                      StartCase{"only_star", u"*", true, u""},
                      StartCase{"punctuation_kept", u"01-2.?", true, u"01-2."},
                      StartCase{"letter_with_case", u"53A???????", true, u"53"},
                      StartCase{"letter_case_counting", u"53A???????", false, u"53A"},
                      StartCase{"caseless_non_ascii", u"ʼN????????", true, u""},
                      StartCase{"cyrillic_case_counting", u"Ки?", false, u"Ки"},
                      StartCase{"empty", u"", true, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// What the fixed start relies on: no character but itself upper-cases to a text that begins
// with an ASCII character other than a letter.
TEST(WildFixedStart, NoOtherCharacterFoldsIntoAnAsciiNonLetter) {
    // Walks every code point, so this test is far slower than the rest of the file.
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogate code points are skipped: they are not characters on their own and cannot form
        // a one-character string.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const QString upper = QStringView(QChar::fromUcs4(code)).toString().toUpper();
        // Only the first UTF-16 unit matters, since it is what a folded text would begin with.
        const char16_t first = upper.front().unicode();
        // Reports any code point whose upper case begins with an ASCII non-letter other than
        // itself; such a character would let a text escape a fixed start built from digits or
        // punctuation.
        if (first < 0x80 && !QChar::isLetter(first)) {
            EXPECT_EQ(char32_t(first), code) << std::hex << quint32(code);
        }
    }
}

// The result is the 1-based position of the first place the segment fits, with "?" fitting any
// character, and 0 when it fits nowhere: "bcd" starts at the second character of "abcd".
TEST(FindWildPart, Positions) {
    EXPECT_EQ(FindWildPart(u"bcd"_s, u"abcd"_s), 2);
    EXPECT_EQ(FindWildPart(u"b?d"_s, u"abcd"_s), 2);
    EXPECT_EQ(FindWildPart(u"??"_s, u"abcd"_s), 1);
    EXPECT_EQ(FindWildPart(u"xyz"_s, u"abcd"_s), 0);
    EXPECT_EQ(FindWildPart(u"x?"_s, u"abcd"_s), 0);
    // A segment longer than the text cannot fit and gives 0.
    EXPECT_EQ(FindWildPart(u"abcd?"_s, u"abc"_s), 0);
}

// The result is the 1-based position of the first star, and the segment is cut to what precedes
// it; a segment without a star gives 0 and is left as it is.
TEST(CutAtStar, CutsBeforeFirstStar) {
    QString segment = u"ab*cd*"_s;
    EXPECT_EQ(CutAtStar(segment), 3);
    EXPECT_EQ(segment, u"ab"_s);
    QString plain = u"abc"_s;
    EXPECT_EQ(CutAtStar(plain), 0);
    EXPECT_EQ(plain, u"abc"_s);
}

} // namespace
