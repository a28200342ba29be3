#pragma once

#include "school.h"
#include "territory.h"

#include <QByteArray>

// Catalogue file texts in the loader's format: a header row, then one line per row with
// LF endings; null fields as "\N".
class CatalogueWriter {
public:
    static QByteArray territories(const TerritoryList& units);
    static QByteArray schools(const SchoolList& schools);
    // Writes through a temporary file so a failed run never leaves half a file behind.
    // Throws std::runtime_error when the file cannot be written.
    static void save(const QString& path, const QByteArray& text);
};
