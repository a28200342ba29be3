/*
 * Decides which units of the territory catalogue an applicant may pick as an address place.
 * TerritoryCanBeChosen admits a unit by its TerType; for a city it first tests membership in
 * CitiesWithDistricts by text occurrence, then asks HasCityDistricts, which scans every stored row
 * whatever the table's filter admits.
 */
#include "territory_choice.h"

#include "mem_table.h"
#include "wild_match.h"

using namespace Qt::StringLiterals;

// The codes are joined into one text with no separator, and only the occurrence test in
// TerritoryCanBeChosen reads it.
const QString CitiesWithDistricts = u"0110100000"    // м.Сімферополь
                                    u"0510100000"    // м.Вінниця
                                    u"1210100000"    // м.Дніпропетровськ
                                    u"1210400000"    // м.Дніпродзержинськ
                                    u"1211000000"    // м.Кривий Ріг
                                    u"1410100000"    // м.Донецьк
                                    u"1410600000"    // м.Горлівка
                                    u"1412300000"    // м.Маріуполь
                                    u"1413500000"    // м.Макіївка
                                    u"1810100000"    // м.Житомир
                                    u"2310100000"    // м.Запоріжжя
                                    u"3510100000"    // м.Кіровоград
                                    u"4410100000"    // м.Луганськ
                                    u"4610100000"    // м.Львів
                                    u"4810100000"    // м.Миколаїв
                                    u"5110100000"    // м.Одеса
                                    u"5310100000"    // м.Полтава
                                    u"5310400000"    // м.Кременчук
                                    u"5910100000"    // м.Суми
                                    u"6310100000"    // м.Харків
                                    u"6510100000"    // м.Херсон
                                    u"7110100000"    // м.Черкаси
                                    u"7310100000"    // м.Чернівці
                                    u"7410100000"_s; // м.Чернігів

namespace {

// Values of the TerType column; any value not named here falls to the default case and is refused.
enum TerType { City = 1, CityDistrict = 3, UrbanSettlement = 4, Village = 5, Settlement = 6 };

} // namespace

bool HasCityDistricts(const TMemTable& koatuu, const QString& terID) {
    const int typeColumn = koatuu.requireField(u"TerType");
    const int parentColumn = koatuu.requireField(u"ParentID");
    // Loops over stored rows, not visible ones, so a city district hidden by the current filter
    // still counts; the first match ends the search.
    for (int row = 0; row < koatuu.storedRowCount(); ++row)
        if (koatuu.integerAt(row, typeColumn) == CityDistrict && !koatuu.isNull(row, typeColumn) &&
            koatuu.textAt(row, parentColumn) == terID)
            return true;
    return false;
}

bool TerritoryCanBeChosen(const TMemTable& koatuu, int storedRow) {
    const int typeColumn = koatuu.requireField(u"TerType");
    // An out-of-range row or a null type is refused before the switch reads the type.
    if (storedRow < 0 || storedRow >= koatuu.storedRowCount() ||
        koatuu.isNull(storedRow, typeColumn))
        return false;
    switch (koatuu.integerAt(storedRow, typeColumn)) {
    case CityDistrict:
    case UrbanSettlement:
    case Village:
    case Settlement:
        return true;
    case City: {
        const QString terID = koatuu.textAt(storedRow, koatuu.requireField(u"TerID"));
        // The mask wraps the code in stars, so code 1210100000 gives *1210100000* and counts as
        // listed when it occurs anywhere in the joined text; letter case is ignored.
        const bool listed = WildMatch(CitiesWithDistricts, u"*"_s + terID + u"*"_s, true);
        return !listed || !HasCityDistricts(koatuu, terID);
    }
    default:
        return false;
    }
}
