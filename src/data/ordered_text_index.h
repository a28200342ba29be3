#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// Rows ordered by a text of each row, to find the rows whose text starts with a prefix without
// reading every row. It keeps row numbers only: each look-up is given the texts again, and they
// must be the texts it was built from (the owner drops the index whenever one changes).
class OrderedTextIndex {
public:
    // texts[row] is the text of the row; a null text orders as the empty one.
    explicit OrderedTextIndex(const std::vector<QString>& texts);

    // The rows whose text starts with the prefix, in ascending row order (every row for an
    // empty prefix).
    std::vector<int> rowsStartingWith(const std::vector<QString>& texts, QStringView prefix) const;

private:
    std::vector<int> fRows; // by text, rows of equal texts in ascending order
};
