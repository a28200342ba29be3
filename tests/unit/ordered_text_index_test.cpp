#include "data/ordered_text_index.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <numeric>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// An index over the texts, keyed by their UTF-8.
OrderedTextIndex indexOf(const std::vector<QString>& texts) {
    std::vector<QByteArray> kept;
    std::vector<QByteArrayView> keys;
    for (const QString& text : texts)
        keys.push_back(kept.emplace_back(text.toUtf8()));
    return OrderedTextIndex(keys);
}

// Rows a scan finds: those whose text starts with the prefix, in row order.
std::vector<int> scanned(const std::vector<QString>& texts, const QString& prefix) {
    std::vector<int> rows;
    for (int row = 0; row < int(texts.size()); ++row)
        if (prefix.isEmpty() || QStringView(texts[row]).startsWith(prefix))
            rows.push_back(row);
    return rows;
}

// Short texts over three letters, with repeats, empty and null ones, in any order: each run of
// ordered rows, each repeated text and each prefix length meets the merging and the search.
TEST(OrderedTextIndex, FindsWhatAScanFindsInRowOrder) {
    std::mt19937 random(2012);
    // A letter of two UTF-8 bytes among them: the keys are compared as UTF-8.
    const char16_t letters[] = {u'a', u'b', u'ї'};
    const QStringList prefixes = {u""_s,    u"a"_s,   u"b"_s, u"c"_s, u"ab"_s, u"ba"_s, u"cc"_s,
                                  u"abc"_s, u"aaa"_s, u"d"_s, u"ї"_s, u"aї"_s, u"їb"_s};
    for (int round = 0; round < 500; ++round) {
        std::vector<QString> texts(random() % 40);
        for (QString& text : texts) {
            const int length = int(random() % 5) - 1; // -1: a null text
            if (length >= 0)
                text = u""_s;
            for (int i = 0; i < length; ++i)
                text += QChar(letters[random() % 3]);
        }
        const OrderedTextIndex index = indexOf(texts);
        for (const QString& prefix : prefixes)
            ASSERT_EQ(index.rowsStartingWith(prefix.toUtf8()), scanned(texts, prefix))
                << "round " << round << ", prefix " << prefix.toStdString();
    }
}

TEST(OrderedTextIndex, OrderedRowsComeBackWhole) {
    std::vector<QString> texts = {u"01"_s, u"01"_s, u"05"_s, u"46"_s, u"46"_s, u"80"_s};
    const OrderedTextIndex index = indexOf(texts);
    EXPECT_EQ(index.rowsStartingWith("46"), (std::vector<int>{3, 4}));
    EXPECT_EQ(index.rowsStartingWith("0"), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(index.rowsStartingWith("9"), std::vector<int>{});
}

} // namespace
