/*
 * Turns classifier rows into territorial units. typeOf gives each row a kind or drops it, and
 * Builder makes one Territory per kept row with its name, region and regional centre. Builder then
 * sorts the units by code, indexes each code to its row, and fills every unit's parent, address
 * and mask in that order. An address is the unit's name followed by its parent's address. Unknown
 * regions, missing parents and overlong names end the build with std::runtime_error.
 */
#include "territory_builder.h"

#include "name_case.h"

#include <QSet>
#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

const QString kDistrictWord = u" РАЙОН"_s;

// True for rows that only group others, such as a name beginning with "МІСТА" or "СЕЛА"; typeOf
// keeps these out of the uncategorised cities.
bool isGroupingName(const QString& name) {
    static const QStringList kGroupWords = {u"МІСТА"_s,  u"СІЛЬРАДИ"_s,        u"СЕЛИЩА"_s,
                                            u"РАЙОНИ"_s, u"НАСЕЛЕНІ ПУНКТИ"_s, u"СЕЛА"_s};
    return std::any_of(kGroupWords.cbegin(), kGroupWords.cend(),
                       [&](const QString& word) { return name.startsWith(word); });
}

bool isRegionCode(const QString& code) {
    return QStringView(code).mid(2) == u"00000000";
}

// xx1yy00000: a city of regional rank; xx2yy00000: a district of a region.
bool isSecondLevel(const QString& code, QChar kind) {
    // For "0510100000" and kind '1': digit 2 is '1', digits 3–4 are "01" and the last five are
    // zeros, so it is true. "0510000000" fails on the "00".
    return code[2] == kind && QStringView(code).mid(5) == u"00000" &&
           QStringView(code).mid(3, 2) != u"00";
}

QString kindPrefix(int type) {
    switch (type) {
    case Territory::City:
        return u"м."_s;
    case Territory::Settlement:
        return u"смт "_s;
    case Territory::Village:
        return u"с."_s;
    case Territory::RuralSettlement:
        return u"с-ще "_s;
    default:
        return {};
    }
}

QString kindSuffix(int type) {
    switch (type) {
    case Territory::District:
        return u" район"_s;
    case Territory::CityDistrict:
        return u" район міста"_s;
    default:
        return {};
    }
}

// " РАЙОН" is chopped from a district so that kindSuffix can add " район" without doubling it.
QString baseNameOf(const KoatuuRecord& record, int type) {
    QString name = withoutSuffix(record.name);
    if (type == Territory::District && name.endsWith(kDistrictWord))
        name.chop(kDistrictWord.size());
    return ordinaryCase(name);
}

// Keeps the first digits and fills the rest of the ten with '_', e.g. ("0510100000", 5) gives
// "05101_____".
QString maskKeeping(const QString& code, int digits) {
    return code.left(digits) + QString(10 - digits, u'_');
}

// Single use: run moves the units out, and the referenced inputs must outlive it, which build
// ensures with a temporary.
class Builder {
public:
    Builder(const QList<KoatuuRecord>& records, const QHash<QString, RegionInfo>& regions)
        : fRecords(records), fRegions(regions) {}

    TerritoryList run() {
        for (const KoatuuRecord& record : fRecords) {
            const int type = TerritoryBuilder::typeOf(record);
            if (type >= 0)
                fUnits.push_back(unitOf(record, type));
        }
        std::sort(fUnits.begin(), fUnits.end(),
                  [](const Territory& a, const Territory& b) { return a.terID < b.terID; });
        // Rows are indexed only after sorting, because parentOf and completeUnit reach units
        // through these positions.
        for (std::size_t i = 0; i < fUnits.size(); ++i)
            fRowOf.insert(fUnits[i].terID, int(i));
        // A parent's code is smaller than its children's, so in code order every parent's
        // address is complete before its children need it.
        for (Territory& unit : fUnits)
            completeUnit(unit);
        return std::move(fUnits);
    }

private:
    Territory unitOf(const KoatuuRecord& record, int type) {
        Territory unit;
        unit.terID = record.code;
        unit.terType = type;
        unit.regID = record.code.left(2);
        const auto region = fRegions.constFind(unit.regID);
        if (region == fRegions.cend())
            throw std::runtime_error(
                u"the classifier's region %1 is not in mdRegions"_s.arg(unit.regID).toStdString());
        unit.rcid = region->rcid;
        if (type == Territory::Region) {
            unit.terName = region->regName;
            // A region named "М.<city>" is a city with the rank of a region. Its base name is the
            // text after that prefix, and its code joins fCityRegions for maskOf.
            unit.baseName = withoutSuffix(record.name).startsWith(u"М.")
                                ? ordinaryCase(withoutSuffix(record.name).mid(2))
                                : region->regName;
            if (withoutSuffix(record.name).startsWith(u"М."))
                fCityRegions.insert(unit.regID);
        } else {
            unit.baseName = baseNameOf(record, type);
            unit.terName = kindPrefix(type) + unit.baseName + kindSuffix(type);
        }
        return unit;
    }

    // The nearest enclosing city, district or city district, found by trying the code's
    // level prefixes (8 and 5 digits), else the region.
    QString parentOf(const Territory& unit) const {
        // A region is its own parent, and completeUnit reads this as the top of an address.
        if (unit.terType == Territory::Region)
            return unit.terID;
        // For "0512345678" the candidates are "0512345600", then "0512300000". A candidate is
        // passed over if it equals the unit's own code, is not a kept row, or is not a city or
        // district.
        for (int digits : {8, 5}) {
            const QString candidate = unit.terID.left(digits) + QString(10 - digits, u'0');
            if (candidate == unit.terID)
                continue;
            const auto row = fRowOf.constFind(candidate);
            if (row == fRowOf.cend())
                continue;
            const int type = fUnits[std::size_t(*row)].terType;
            if (type == Territory::City || type == Territory::District ||
                type == Territory::CityDistrict)
                return candidate;
        }
        return unit.regID + u"00000000"_s;
    }

    QString maskOf(const Territory& unit) const {
        const bool cityRegion = fCityRegions.contains(unit.regID);
        switch (unit.terType) {
        case Territory::Region:
            // A city region's mask keeps only its two region digits; any other region matches just
            // its own code.
            return cityRegion ? maskKeeping(unit.terID, 2) : unit.terID;
        case Territory::City:
            return isSecondLevel(unit.terID, u'1') ? maskKeeping(unit.terID, 5) : unit.terID;
        case Territory::District:
            return maskKeeping(unit.terID, 5);
        case Territory::CityDistrict:
            // City districts of a city region keep five digits; those of other cities keep eight.
            return maskKeeping(unit.terID, cityRegion ? 5 : 8);
        default:
            return unit.terID;
        }
    }

    void completeUnit(Territory& unit) {
        unit.parentID = parentOf(unit);
        const auto parentRow = fRowOf.constFind(unit.parentID);
        if (parentRow == fRowOf.cend())
            throw std::runtime_error(
                u"the region row %1 is missing"_s.arg(unit.parentID).toStdString());
        // A region has its name as its address. Every other unit appends its parent's address,
        // which the code order has already completed.
        unit.terAddress = unit.parentID == unit.terID
                              ? unit.terName
                              : unit.terName + u", "_s + fUnits[std::size_t(*parentRow)].terAddress;
        unit.terMask = maskOf(unit);
        // Names over 100 characters or addresses over 255 stop the build rather than being cut.
        if (unit.terName.size() > 100 || unit.terAddress.size() > 255)
            throw std::runtime_error(
                u"the name or address of %1 is too long"_s.arg(unit.terID).toStdString());
    }

    const QList<KoatuuRecord>& fRecords;
    const QHash<QString, RegionInfo>& fRegions;
    TerritoryList fUnits;
    QHash<QString, int> fRowOf;
    QSet<QString> fCityRegions; // Kyiv and Sevastopol: cities with the rank of a region
};

} // namespace

int TerritoryBuilder::typeOf(const KoatuuRecord& record) {
    if (isRegionCode(record.code))
        return Territory::Region;
    // The category letter is read only after the region test, so a region row is a region whatever
    // its letter.
    switch (record.category.unicode()) {
    case u'М':
        return Territory::City;
    case u'Р':
        return Territory::CityDistrict;
    case u'Т':
        return Territory::Settlement;
    case u'С':
        return Territory::Village;
    case u'Щ':
        return Territory::RuralSettlement;
    default:
        break;
    }
    // The large cities that have districts carry no category letter.
    if (isSecondLevel(record.code, u'1') && !isGroupingName(record.name) &&
        !record.name.contains(u'/'))
        return Territory::City;
    // A kind-'2' second-level code is a district only when its name ends in " РАЙОН". Every other
    // row yields -1 and is left out.
    if (isSecondLevel(record.code, u'2') && withoutSuffix(record.name).endsWith(kDistrictWord))
        return Territory::District;
    return -1;
}

TerritoryList TerritoryBuilder::build(const QList<KoatuuRecord>& records,
                                      const QHash<QString, RegionInfo>& regions) {
    return Builder(records, regions).run();
}
