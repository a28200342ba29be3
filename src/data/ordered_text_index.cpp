#include "ordered_text_index.h"

#include <algorithm>
#include <numeric>

namespace {

// Sorts the rows by their texts, keeping rows of equal texts in the order given, by merging the
// runs already in order: one pass when the rows are ordered, as the catalogues are by their
// codes, and a pass per halving of the runs otherwise.
template <typename Less> void mergeRuns(std::vector<int>& rows, Less less) {
    std::vector<size_t> bounds{0}; // where each run starts, then the end
    for (size_t i = 1; i < rows.size(); ++i)
        if (less(rows[i], rows[i - 1]))
            bounds.push_back(i);
    bounds.push_back(rows.size());
    if (bounds.size() <= 2)
        return;
    std::vector<int> merged(rows.size());
    while (bounds.size() > 2) {
        std::vector<size_t> next{0};
        for (size_t run = 0; run + 1 < bounds.size(); run += 2) {
            const size_t begin = bounds[run];
            const size_t middle = bounds[run + 1];
            const size_t end = run + 2 < bounds.size() ? bounds[run + 2] : middle;
            // On equal texts std::merge takes the first run's row first: the order is kept.
            std::merge(rows.begin() + begin, rows.begin() + middle, rows.begin() + middle,
                       rows.begin() + end, merged.begin() + begin, less);
            next.push_back(end);
        }
        rows.swap(merged);
        bounds.swap(next);
    }
}

} // namespace

OrderedTextIndex::OrderedTextIndex(const std::vector<QByteArrayView>& keys)
    : fStarts(keys.size() + 1), fRows(keys.size()) {
    qsizetype size = 0;
    for (const QByteArrayView key : keys)
        size += key.size();
    fPacked.reserve(size);
    for (size_t row = 0; row < keys.size(); ++row) {
        fStarts[row] = fPacked.size();
        fPacked.append(keys[row]);
    }
    fStarts[keys.size()] = fPacked.size();
    std::iota(fRows.begin(), fRows.end(), 0);
    mergeRuns(fRows, [this](int a, int b) { return key(a) < key(b); });
}

std::vector<int> OrderedTextIndex::rowsStartingWith(QByteArrayView prefix) const {
    if (prefix.isEmpty()) {
        std::vector<int> rows(fRows.size());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    // The keys that start with the prefix follow those below it and precede every other key
    // above it.
    const auto first = std::partition_point(fRows.begin(), fRows.end(),
                                            [&](int row) { return key(row) < prefix; });
    const auto last = std::partition_point(first, fRows.end(),
                                           [&](int row) { return key(row).startsWith(prefix); });
    std::vector<int> rows(first, last);
    // Rows of one key are in stored order already; rows of several keys are merged into it.
    mergeRuns(rows, std::less<int>());
    return rows;
}
