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
};

INSTANTIATE_TEST_SUITE_P(Cases, WildMatchTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindWildPart, Positions) {
    EXPECT_EQ(FindWildPart(u"bcd"_s, u"abcd"_s), 2);
    EXPECT_EQ(FindWildPart(u"b?d"_s, u"abcd"_s), 2);
    EXPECT_EQ(FindWildPart(u"??"_s, u"abcd"_s), 1);
    EXPECT_EQ(FindWildPart(u"xyz"_s, u"abcd"_s), 0);
    EXPECT_EQ(FindWildPart(u"x?"_s, u"abcd"_s), 0);
    EXPECT_EQ(FindWildPart(u"abcd?"_s, u"abc"_s), 0);
}

TEST(CutAtStar, CutsBeforeFirstStar) {
    QString segment = u"ab*cd*"_s;
    EXPECT_EQ(CutAtStar(segment), 3);
    EXPECT_EQ(segment, u"ab"_s);
    QString plain = u"abc"_s;
    EXPECT_EQ(CutAtStar(plain), 0);
    EXPECT_EQ(plain, u"abc"_s);
}

} // namespace
