/*
 * Generates institutions in four stages called from generate. classifyUnits gives each unit a
 * Setting and a scope row: the parent city for a city district, the unit itself otherwise.
 * seedCityDistricts puts one type-1 school into every city district. placeType then fills each
 * type's remaining count by weighted draws, restricted for non-urban units through fTypesAt.
 * nameAndAddress turns the placements into numbered, named and addressed rows and sorts them.
 * fSettings, fScopes, fPlacements and fTypesAt are shared between the stages and must be filled in
 * this order.
 */
#include "school_generator.h"

#include "data/ukrainian_order.h"
#include "place_adjective.h"
#include "random_source.h"
#include "school_address.h"
#include "school_names.h"

#include <QHash>
#include <QUuid>
#include <algorithm>
#include <map>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Where each type tends to be: a factor on the unit's weight in cities, urban-type
// settlements and villages.
struct TypeProfile {
    int eoType;
    int count;
    double urban;
    double settlement;
    double rural;
};

// The count is the total for the type. The three factors multiply the base weight of the unit's
// Setting in placeType: a type-3 school weighs 0.33 × 0.003 in a village against 10 × 1.0 in a
// City.
const TypeProfile kProfiles[] = {
    {1, 9414, 1.0, 1.0, 1.0},  {2, 95, 1.0, 1.0, 0.3},     {3, 489, 1.0, 0.1, 0.003},
    {4, 32, 1.0, 0.2, 0.01},   {5, 21, 1.0, 0.1, 0.0},     {6, 61, 1.0, 0.5, 0.05},
    {7, 31, 1.0, 1.0, 0.1},    {8, 548, 1.0, 0.15, 0.005}, {9, 351, 1.0, 0.15, 0.005},
    {10, 33, 1.0, 0.05, 0.0},  {11, 1352, 0.6, 1.0, 1.3},  {12, 6, 1.0, 0.0, 0.0},
    {13, 160, 1.0, 0.6, 0.01}, {15, 4, 1.0, 0.0, 0.0},     {35, 121, 0.3, 1.0, 0.15},
};

const QString kCapitalRegion = u"80"_s;
// Namespace for the version-5 UUIDs made from each EONID, so the same EONID always gives the same
// EOID.
const QUuid kEoidNamespace(u"{6F1C3B52-8E07-4D5A-9B3E-2C71A0D4E812}"_s);
// EONIDs are a shuffled permutation of 1..99999, indexed by placement order.
constexpr int kMaxEonid = 99999;
// Prison numbers in each region are drawn without repetition from 1..150.
constexpr int kPrisonNumbers = 150;

bool isGeneralType(int eoType) {
    return eoType == 1 || eoType == 11;
}

bool isRegionCentreCode(const QString& terID) {
    // Compares the characters from index 2 on, e.g. "0510100000" matches.
    return QStringView(terID).mid(2) == u"10100000";
}

// Fisher–Yates shuffle of 1..count driven by the given stream.
std::vector<int> shuffled(int count, RandomSource& random) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 1);
    for (int i = count - 1; i > 0; --i)
        std::swap(values[std::size_t(i)], values[std::size_t(random.below(i + 1))]);
    return values;
}

} // namespace

const QList<SchoolGenerator::TypeCount>& SchoolGenerator::typeCounts() {
    static const QList<TypeCount> counts = [] {
        QList<TypeCount> list;
        for (const TypeProfile& p : kProfiles)
            list.append({p.eoType, p.count});
        return list;
    }();
    return counts;
}

SchoolGenerator::SchoolGenerator(const TerritoryList& units, std::uint64_t seed)
    : fUnits(units), fSeed(seed) {
}

SchoolList SchoolGenerator::generate() {
    fPlacements.clear();
    fTypesAt.assign(fUnits.size(), {});
    classifyUnits();
    seedCityDistricts();
    for (const TypeProfile& p : kProfiles) {
        // Type 1 already has one placement per city district from seedCityDistricts, so only the
        // difference is drawn. If the districts outnumber the count, the difference is negative
        // and the loop places none.
        const int already =
            int(std::count_if(fPlacements.cbegin(), fPlacements.cend(),
                              [&](const Placement& pl) { return pl.eoType == p.eoType; }));
        placeType(p.eoType, p.count - already);
    }
    return nameAndAddress();
}

void SchoolGenerator::classifyUnits() {
    QHash<QString, int> rowOf;
    for (std::size_t i = 0; i < fUnits.size(); ++i)
        rowOf.insert(fUnits[i].terID, int(i));
    std::vector<bool> hasDistricts(fUnits.size(), false);
    for (const Territory& unit : fUnits)
        if (unit.terType == Territory::CityDistrict)
            hasDistricts[std::size_t(rowOf.value(unit.parentID))] = true;

    fSettings.assign(fUnits.size(), Setting::None);
    fScopes.resize(fUnits.size());
    for (std::size_t i = 0; i < fUnits.size(); ++i) {
        const Territory& unit = fUnits[i];
        fScopes[i] = int(i);
        Setting& setting = fSettings[i];
        switch (unit.terType) {
        case Territory::City:
            // A city with districts gets Setting None and so weight 0: its institutions fall into
            // its districts, whose scope points back to it.
            if (hasDistricts[i])
                setting = Setting::None; // its institutions lie in its districts
            else if (isRegionCentreCode(unit.terID))
                setting = Setting::CentreCity;
            else
                setting = unit.terMask.endsWith(u"_____") ? Setting::City : Setting::Town;
            break;
        case Territory::CityDistrict:
            // Districts of region "80" get the Capital weight 60 instead of 14.
            setting = unit.regID == kCapitalRegion ? Setting::Capital : Setting::CityDistrict;
            // The district's institutions are named and numbered as the parent city's.
            fScopes[i] = rowOf.value(unit.parentID);
            break;
        case Territory::Settlement:
            setting = Setting::Settlement;
            break;
        case Territory::Village:
            setting = Setting::Village;
            break;
        case Territory::RuralSettlement:
            setting = Setting::RuralSettlement;
            break;
        default:
            break;
        }
    }
}

bool SchoolGenerator::isUrban(int unit) const {
    switch (fSettings[std::size_t(unit)]) {
    case Setting::Capital:
    case Setting::CityDistrict:
    case Setting::CentreCity:
    case Setting::City:
    case Setting::Town:
        return true;
    default:
        return false;
    }
}

void SchoolGenerator::seedCityDistricts() {
    for (std::size_t i = 0; i < fUnits.size(); ++i) {
        const Setting s = fSettings[i];
        if (s == Setting::Capital || s == Setting::CityDistrict) {
            fPlacements.push_back({int(i), 1, fScopes[i]});
            fTypesAt[i].push_back(1);
        }
    }
}

// A village has at most one general school and one institution of any other type.
bool SchoolGenerator::acceptsAnother(int unit, int eoType) const {
    if (isUrban(unit))
        return true;
    for (int placed : fTypesAt[std::size_t(unit)])
        if (placed == eoType || (isGeneralType(placed) && isGeneralType(eoType)))
            return false;
    return true;
}

void SchoolGenerator::placeType(int eoType, int count) {
    const TypeProfile& profile =
        *std::find_if(std::begin(kProfiles), std::end(kProfiles),
                      [&](const TypeProfile& p) { return p.eoType == eoType; });
    // Prefix sums of the weights. Weights 60, 0, 1.6 give 60, 60, 61.6. A point of 60.5 makes
    // upper_bound return index 2, so a zero-weight unit is never chosen.
    std::vector<double> cumulative(fUnits.size());
    double total = 0;
    for (std::size_t i = 0; i < fUnits.size(); ++i) {
        double weight = 0;
        switch (fSettings[i]) {
        case Setting::Capital:
            weight = 60 * profile.urban;
            break;
        case Setting::CityDistrict:
            weight = 14 * profile.urban;
            break;
        case Setting::CentreCity:
            weight = 45 * profile.urban;
            break;
        case Setting::City:
            weight = 10 * profile.urban;
            break;
        case Setting::Town:
            weight = 4 * profile.urban;
            break;
        case Setting::Settlement:
            weight = 1.6 * profile.settlement;
            break;
        case Setting::Village:
            weight = 0.33 * profile.rural;
            break;
        case Setting::RuralSettlement:
            weight = 0.12 * profile.rural;
            break;
        case Setting::None:
            break;
        }
        total += weight;
        cumulative[i] = total;
    }
    // Each type has a stream of its own, seeded with seed + eoType.
    RandomSource random(fSeed + std::uint64_t(eoType));
    for (int n = 0; n < count; ++n) {
        int unit = 0;
        // After 50 refused draws the last drawn unit is used anyway, so a village can then hold
        // more than the rule allows.
        for (int attempt = 0; attempt < 50; ++attempt) {
            const double point = random.unit() * total;
            unit = int(std::upper_bound(cumulative.cbegin(), cumulative.cend(), point) -
                       cumulative.cbegin());
            // If total is 0, upper_bound returns the end of the list, and this clamps the index to
            // the last unit.
            unit = std::min(unit, int(fUnits.size()) - 1);
            if (acceptsAnother(unit, eoType))
                break;
        }
        fPlacements.push_back({unit, eoType, fScopes[std::size_t(unit)]});
        fTypesAt[std::size_t(unit)].push_back(eoType);
    }
}

SchoolList SchoolGenerator::nameAndAddress() {
    RandomSource random(fSeed ^ 0x5C400L);
    // Numbers: per city and type; general schools of a city always carry one, others only
    // when the place has several of the type; penal institutions are numbered per region.
    std::map<std::pair<int, int>, std::vector<int>> groups;
    for (std::size_t i = 0; i < fPlacements.size(); ++i)
        groups[{fPlacements[i].scope, fPlacements[i].eoType}].push_back(int(i));
    std::vector<int> numbers(fPlacements.size(), 0);
    QHash<QString, std::vector<int>> prisonNumbers;
    for (const auto& [key, members] : groups) {
        const auto [scope, eoType] = key;
        const int n = int(members.size());
        if (eoType == kPrisonType) {
            // The pool belongs to the region of the scope unit and is filled once. Popping from
            // the back gives each penal institution of a region a different number, up to 150 of
            // them.
            std::vector<int>& pool = prisonNumbers[fUnits[std::size_t(scope)].regID];
            if (pool.empty())
                pool = shuffled(kPrisonNumbers, random);
            for (int member : members) {
                numbers[std::size_t(member)] = pool.back();
                pool.pop_back();
            }
            continue;
        }
        // A lone institution of its type in a scope gets no number (0), except a type-1 school in
        // an urban unit.
        if (n == 1 && !(eoType == 1 && isUrban(fPlacements[std::size_t(members[0])].unit)))
            continue;
        // Numbers come from a shuffled 1..n + n/3, which leaves gaps: n = 6 draws six of 1..8.
        const std::vector<int> pool = shuffled(n + n / 3, random);
        for (int k = 0; k < n; ++k)
            numbers[std::size_t(members[std::size_t(k)])] = pool[std::size_t(k)];
    }

    const std::vector<int> eonids = shuffled(kMaxEonid, random);
    const SchoolAddress address(fSeed);
    QHash<int, QString> stems;
    SchoolList schools;
    schools.reserve(fPlacements.size());
    for (std::size_t i = 0; i < fPlacements.size(); ++i) {
        const Placement& p = fPlacements[i];
        const Territory& unit = fUnits[std::size_t(p.unit)];
        const Territory& scope = fUnits[std::size_t(p.scope)];
        // The stem is computed once per scope. An empty stem makes compose append the place name
        // instead.
        if (!stems.contains(p.scope))
            stems.insert(p.scope, placeAdjectiveStem(scope.baseName));
        School school;
        school.eonid = u"%1"_s.arg(eonids[i], 5, 10, QChar(u'0'));
        school.eoid = kEoidNamespace.createUuidV5(kEoidNamespace, school.eonid)
                          .toString(QUuid::WithBraces)
                          .toUpper();
        school.eoName = SchoolNames::compose(SchoolNames::choose(p.eoType, random), numbers[i],
                                             stems.value(p.scope), scope.terName);
        school.terPlace = unit.terID;
        school.terAddress = unit.terAddress;
        school.eoType = p.eoType;
        school.isPrison = p.eoType == kPrisonType ? 1 : 0;
        // A scope counts as a regional centre when its code ends in 10100000 or it is itself a
        // Region.
        const bool centre = isRegionCentreCode(scope.terID) || scope.terType == Territory::Region;
        address.fill(school, unit, isUrban(p.unit), centre, random);
        schools.push_back(std::move(school));
    }
    // Sorts by unit code, then by Ukrainian-order name. The EONID breaks ties, so the order is
    // complete.
    std::sort(schools.begin(), schools.end(), [](const School& a, const School& b) {
        if (a.terPlace != b.terPlace)
            return a.terPlace < b.terPlace;
        const int byName = UkrainianOrder::compare(a.eoName, b.eoName);
        return byName != 0 ? byName < 0 : a.eonid < b.eonid;
    });
    return schools;
}
