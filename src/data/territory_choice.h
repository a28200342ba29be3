#pragma once

#include <QString>

class TMemTable;

// The cities divided into city districts, whose applicants choose the city district instead:
// 24 ten-digit territory codes written one after another; a code belongs to the list when it
// occurs in the text.
extern const QString CitiesWithDistricts;

// Whether the applicant may choose a territorial unit of the territory catalogue (mdKOATUU) as
// the place of the address: city districts, urban-type settlements, villages and settlements
// always; a city unless it is in CitiesWithDistricts and the catalogue holds a city district
// of it (a unit of type 3 whose parent is the city, whatever the filter admits) — a listed city
// without city districts in the catalogue is chosen like any other city; regions, districts
// and every other type never.
bool TerritoryCanBeChosen(const TMemTable& koatuu, int storedRow);

// Whether the catalogue holds a city district (type 3) whose parent is the unit, searched
// over all units whatever the filter.
bool HasCityDistricts(const TMemTable& koatuu, const QString& terID);
