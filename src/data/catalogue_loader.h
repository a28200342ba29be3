#pragma once

#include <QByteArray>
#include <QString>

class TMemTable;

// Loads a catalogue file into a table: UTF-8, tab-separated, a header row with the table's
// stored column names in order, one row per line; fields as CatalogueFormat writes them, an
// empty field being the empty text.
//
// A file that cannot be loaded raises DataError naming the table, the line and the reason;
// the table is then left closed and empty, never half-loaded. On success it is open.
class CatalogueLoader {
public:
    // A path of the program's resources (":/...") or of a file.
    static void loadResource(TMemTable& table, const QString& path);
    // Text cells stay UTF-8 until first read, so the table keeps the bytes: it shares data that
    // owns its buffer and copies raw data (QByteArray::fromRawData).
    static void loadBytes(TMemTable& table, const QByteArray& data, const QString& source);
};
