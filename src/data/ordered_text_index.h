#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// Rows ordered by a text key of each row, to find the rows whose key starts with a prefix
// without reading every row. Keys are compared as UTF-8 bytes: UTF-8 keeps prefixes (a text
// starts with a prefix exactly when its bytes start with the prefix's bytes), so a catalogue
// cell's key can be the catalogue file's own bytes, unconverted. The index keeps a copy of
// the keys packed one after another, so that ordering them reads little memory.
class OrderedTextIndex {
public:
    // keys[row] is the key of the row; only read while the index is made.
    explicit OrderedTextIndex(const std::vector<QByteArrayView>& keys);

    // The rows whose key starts with the prefix (UTF-8), in ascending row order (every row for
    // an empty prefix).
    std::vector<int> rowsStartingWith(QByteArrayView prefix) const;

private:
    QByteArrayView key(int row) const {
        return QByteArrayView(fPacked.constData() + fStarts[row], fStarts[row + 1] - fStarts[row]);
    }

    QByteArray fPacked;             // every row's key, in row order
    std::vector<qsizetype> fStarts; // where each row's key starts in fPacked, then the end
    std::vector<int> fRows;         // by key, rows of equal keys in ascending order
};
