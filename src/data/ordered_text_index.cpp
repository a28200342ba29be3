#include "ordered_text_index.h"

#include <algorithm>
#include <numeric>

OrderedTextIndex::OrderedTextIndex(const std::vector<QString>& texts) : fRows(texts.size()) {
    std::iota(fRows.begin(), fRows.end(), 0);
    const auto byText = [&texts](int a, int b) {
        return QStringView(texts[a]) < QStringView(texts[b]);
    };
    // The catalogues are stored ordered by their codes, so the order is usually there already
    // and one pass finds it.
    if (!std::is_sorted(fRows.begin(), fRows.end(), byText))
        std::stable_sort(fRows.begin(), fRows.end(), byText);
}

std::vector<int> OrderedTextIndex::rowsStartingWith(const std::vector<QString>& texts,
                                                    QStringView prefix) const {
    // The texts that start with the prefix follow those below it and precede every other
    // text above it.
    const auto first = std::partition_point(
        fRows.begin(), fRows.end(), [&](int row) { return QStringView(texts[row]) < prefix; });
    const auto last = std::partition_point(
        first, fRows.end(), [&](int row) { return QStringView(texts[row]).startsWith(prefix); });
    std::vector<int> rows(first, last);
    // Rows of one text are in stored order already; rows of several texts are merged into it.
    if (!std::is_sorted(rows.begin(), rows.end()))
        std::sort(rows.begin(), rows.end());
    return rows;
}
