#pragma once

#include "school.h"
#include "territory.h"

#include <cstdint>

// Generates the educational institutions catalogue over the territorial units: the fixed
// number of institutions of each type, placed where such institutions are (general schools
// in villages, settlements and towns; gymnasiums, lyceums, collegiums and specialised schools
// mostly in cities; inside a city with districts always in one of its districts, every city
// district having at least one school), named after the type and the place, with a street
// address and a postal code of the region. The same units and seed give the same rows.
//
// The rows come ordered by TerPlace, then by name (Ukrainian alphabet, letter case ignored).
class SchoolGenerator {
public:
    static constexpr std::uint64_t kSeed = 20120531;

    explicit SchoolGenerator(const TerritoryList& units, std::uint64_t seed = kSeed);
    SchoolList generate();

    // How many institutions of each type (EOType, count); IsPrison is 1 exactly for 35.
    struct TypeCount {
        int eoType;
        int count;
    };
    static const QList<TypeCount>& typeCounts();
    static constexpr int kPrisonType = 35;

private:
    enum class Setting {
        None,
        Capital,
        CityDistrict,
        CentreCity,
        City,
        Town,
        Settlement,
        Village,
        RuralSettlement
    };
    struct Placement {
        int unit;
        int eoType;
        int scope; // the unit that names and numbers: the city of a city district
    };

    void classifyUnits();
    void seedCityDistricts();
    void placeType(int eoType, int count);
    bool acceptsAnother(int unit, int eoType) const;
    SchoolList nameAndAddress();
    bool isUrban(int unit) const;

    const TerritoryList& fUnits;
    std::uint64_t fSeed;
    std::vector<Setting> fSettings;
    std::vector<int> fScopes;
    std::vector<Placement> fPlacements;
    std::vector<std::vector<int>> fTypesAt; // unit → types placed there
};
