#include "data/ukrainian_order.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct OrderCase {
    const char* name;
    const char16_t* before;
    const char16_t* after;
};

class UkrainianOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(UkrainianOrderTest, SortsBefore) {
    const OrderCase& c = GetParam();
    const QString before = QString::fromUtf16(c.before);
    const QString after = QString::fromUtf16(c.after);
    EXPECT_LT(UkrainianOrder::compare(before, after), 0);
    EXPECT_GT(UkrainianOrder::compare(after, before), 0);
}

// The letters a code-point or Russian-locale order gets wrong: ґ, є, і, ї sit inside the
// alphabet, not after я.
const OrderCase kCases[] = {
    {"g_before_ghe_with_upturn", u"гарна", u"ґанок"},
    {"ghe_with_upturn_before_d", u"ґанок", u"дуб"},
    {"ie_after_e", u"ерцгерцог", u"євро"},
    {"ie_before_zh", u"євро", u"жито"},
    {"y_before_i", u"ирій", u"іній"},
    {"i_before_yi", u"іній", u"їжак"},
    {"yi_before_short_i", u"їжак", u"йод"},
    {"soft_sign_before_yu", u"мь", u"мю"},
    {"case_ignored_capital_second", u"гімназія", u"Жито"},
    {"digits_before_letters", u"№ 9", u"№ а"},
    {"space_before_letters", u"Київ а", u"Київа"},
    {"prefix_first", u"Київ", u"Київська"},
    {"latin_before_cyrillic", u"z", u"а"},
};

INSTANTIATE_TEST_SUITE_P(Pairs, UkrainianOrderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UkrainianOrder, LetterCaseIsIgnoredOnlyWhenAsked) {
    EXPECT_EQ(UkrainianOrder::compare(u"ЇЖАК", u"їжак"), 0);
    EXPECT_EQ(UkrainianOrder::compare(u"Ґ", u"ґ", Qt::CaseInsensitive), 0);
    // With case respected a small letter comes right before its capital, before the next letter.
    EXPECT_LT(UkrainianOrder::compare(u"ґ", u"Ґ", Qt::CaseSensitive), 0);
    EXPECT_LT(UkrainianOrder::compare(u"Ґ", u"д", Qt::CaseSensitive), 0);
}

} // namespace
