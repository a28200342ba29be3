#pragma once

#include "koatuu_source.h"
#include "territory.h"

#include <QHash>

struct RegionInfo {
    QString regName; // "Вінницька область", "м.Київ"
    int rcid = 0;
};

// Derives the territorial units catalogue from the classifier rows: keeps regions, cities,
// districts of regions, city districts, urban-type settlements, villages and rural
// settlements; grouping rows and village councils are only levels to climb over.
class TerritoryBuilder {
public:
    // regions: RegID → name and regional centre. Throws std::runtime_error when a region of
    // the classifier is unknown or a name does not fit its column.
    static TerritoryList build(const QList<KoatuuRecord>& records,
                               const QHash<QString, RegionInfo>& regions);

    // The kind of a classifier row, or -1 for a row that is not a unit of the catalogue.
    static int typeOf(const KoatuuRecord& record);
};
