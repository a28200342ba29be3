#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// Rows ordered by a text key of each row, to find the rows whose key starts with a prefix
// without reading every row. Keys are compared as UTF-8 bytes: UTF-8 keeps prefixes (a text
// starts with a prefix exactly when its bytes start with the prefix's bytes), and a catalogue
// cell's key can then be the catalogue file's own bytes, unconverted. The keys are views: what
// they view must outlive the index, except the keys given to keep (the owner drops the index
// whenever a key changes).
class OrderedTextIndex {
public:
    // keys[row] is the key of the row; kept holds the bytes of the keys made for it.
    OrderedTextIndex(std::vector<QByteArrayView> keys, std::vector<QByteArray> kept = {});

    // The rows whose key starts with the prefix (UTF-8), in ascending row order (every row for
    // an empty prefix).
    std::vector<int> rowsStartingWith(QByteArrayView prefix) const;

private:
    std::vector<QByteArrayView> fKeys;
    std::vector<QByteArray> fKept;
    std::vector<int> fRows; // by key, rows of equal keys in ascending order
};
