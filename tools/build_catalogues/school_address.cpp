/*
 * Builds the postal code and street address of one generated institution. The postal code comes
 * from the region's range of first two digits plus a RandomSource keyed on the generator seed and
 * the unit code, so every institution of a unit gets the same base code. The street kind is drawn
 * by per-mille shares that differ in and outside cities, then a name from that kind's list and a
 * house number. All other draws come from the caller's shared stream in a fixed order: urban
 * spread, prison chance, kind, name, number. Changing that order shifts every later row.
 */
#include "school_address.h"

#include "random_source.h"

#include <QStringList>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The first two digits of the postal codes of each region (first, last).
struct PostRange {
    // Both bounds are inclusive: {21, 24} allows codes 21000 to 24999.
    int first;
    int last;
};

const QHash<QString, PostRange>& postRanges() {
    static const QHash<QString, PostRange> ranges = {
        {u"80"_s, {1, 4}},   {u"32"_s, {7, 9}},   {u"18"_s, {10, 13}}, {u"74"_s, {14, 17}},
        {u"71"_s, {18, 20}}, {u"05"_s, {21, 24}}, {u"35"_s, {25, 28}}, {u"68"_s, {29, 32}},
        {u"56"_s, {33, 35}}, {u"53"_s, {36, 39}}, {u"59"_s, {40, 42}}, {u"07"_s, {43, 45}},
        {u"61"_s, {46, 48}}, {u"12"_s, {49, 53}}, {u"48"_s, {54, 57}}, {u"73"_s, {58, 60}},
        {u"63"_s, {61, 64}}, {u"51"_s, {65, 68}}, {u"23"_s, {69, 72}}, {u"65"_s, {73, 75}},
        {u"26"_s, {76, 78}}, {u"46"_s, {79, 82}}, {u"14"_s, {83, 87}}, {u"21"_s, {88, 90}},
        {u"44"_s, {91, 94}}, {u"01"_s, {95, 98}}, {u"85"_s, {99, 99}},
    };
    return ranges;
}

struct StreetKind {
    int type;       // mdStreetTypes code
    // The urban shares of all kinds add up to 1000, and so do the rural ones. Kinds with a rural
    // share of 0 never appear outside a city.
    int urbanShare; // per mille, in a city
    int ruralShare; // per mille, elsewhere
    QStringList names;
};

const QList<StreetKind>& streetKinds() {
    static const QList<StreetKind> kinds = {
        {1,
         700,
         880,
         {u"Шкільна"_s,       u"Центральна"_s,   u"Миру"_s,        u"Садова"_s,
          u"Молодіжна"_s,     u"Польова"_s,      u"Лісова"_s,      u"Набережна"_s,
          u"Зелена"_s,        u"Незалежності"_s, u"Соборна"_s,     u"Козацька"_s,
          u"Перемоги"_s,      u"Весняна"_s,      u"Квітнева"_s,    u"Заводська"_s,
          u"Ставкова"_s,      u"Вишнева"_s,      u"Підгірна"_s,    u"Степова"_s,
          u"Нова"_s,          u"Травнева"_s,     u"Широка"_s,      u"Київська"_s,
          u"Дружби"_s,        u"Освіти"_s,       u"Вчительська"_s, u"Джерельна"_s,
          u"Сонячна"_s,       u"Паркова"_s,      u"Театральна"_s,  u"Університетська"_s,
          u"Будівельників"_s, u"Промислова"_s,   u"Космічна"_s,    u"Привокзальна"_s,
          u"Європейська"_s,   u"Українська"_s,   u"Слобідська"_s,  u"Гранітна"_s}},
        {4,
         60,
         80,
         {u"Шкільний"_s, u"Садовий"_s, u"Тихий"_s, u"Зелений"_s, u"Польовий"_s, u"Лісовий"_s,
          u"Весняний"_s, u"Вишневий"_s, u"Ставковий"_s, u"Кооперативний"_s}},
        {3,
         30,
         40,
         {u"Центральна"_s, u"Соборна"_s, u"Ринкова"_s, u"Перемоги"_s, u"Незалежності"_s,
          u"Шкільна"_s}},
        {5,
         80,
         0,
         {u"Миру"_s, u"Перемоги"_s, u"Незалежності"_s, u"Свободи"_s, u"Науки"_s, u"Металургів"_s,
          u"Будівельників"_s, u"Центральний"_s, u"Соборний"_s}},
        {2,
         60,
         0,
         {u"Шкільний"_s, u"Молодіжний"_s, u"Центральний"_s, u"Приморський"_s, u"Зелений"_s,
          u"Дружби Народів"_s, u"Незалежності"_s}},
        {8,
         40,
         0,
         {u"Сонячний"_s, u"Південний"_s, u"Північний"_s, u"Східний"_s, u"Західний"_s,
          u"Молодіжний"_s}},
        {6, 30, 0, {u"Східний"_s, u"Молодіжний"_s, u"Шкільний"_s, u"Центральний"_s}},
    };
    return kinds;
}

// Walks the shares, subtracting each from a roll in [0, 999] until it goes negative. Example,
// urban roll 750: 750 − 700 = 50 and 50 − 60 = −10, so kind 4 is chosen.
const StreetKind& chooseKind(bool urban, RandomSource& random) {
    int roll = random.below(1000);
    for (const StreetKind& kind : streetKinds()) {
        roll -= urban ? kind.urbanShare : kind.ruralShare;
        if (roll < 0)
            return kind;
    }
    return streetKinds().front();
}

QString houseNumber(int streetType, bool urban, RandomSource& random) {
    // Kind 3 gets low numbers up to 12. Other kinds go up to 180 in a city and up to 60 elsewhere.
    const int top = streetType == 3 ? 12 : urban ? 180 : 60;
    QString number = QString::number(random.between(1, top));
    // A roll of 0–11 (12%) adds one of the letters а, б or в. A roll of 12–15 (4%) adds "/1" to
    // "/3". Any other roll leaves the plain number.
    const int roll = random.below(100);
    if (roll < 12)
        number += QStringView(u"абв").mid(random.below(3), 1);
    else if (roll < 16)
        number += u"/"_s + QString::number(random.between(1, 3));
    return number;
}

} // namespace

void SchoolAddress::fill(School& school, const Territory& unit, bool urban, bool regionCentre,
                         RandomSource& random) const {
    school.postIndex = postIndex(unit, urban, regionCentre, random);
    // Penal institutions often have no street address of their own.
    if (school.isPrison && random.chance(0.3)) {
        school.streetType = 0;
        school.streetName = QString();
        school.houseNum = QString();
        return;
    }
    const StreetKind& kind = chooseKind(urban, random);
    school.streetType = kind.type;
    school.streetName = random.pick(kind.names);
    school.houseNum = houseNumber(kind.type, urban, random);
}

QString SchoolAddress::postIndex(const Territory& unit, bool urban, bool regionCentre,
                                 RandomSource& random) const {
    const auto range = postRanges().constFind(unit.regID);
    if (range == postRanges().cend())
        throw std::runtime_error(
            u"no postal codes are known for region %1"_s.arg(unit.regID).toStdString());
    // The regional centre takes the region's first hundreds; other places the rest.
    const bool wholeRange = range->first == range->last || unit.regID == u"80";
    const bool ownHundreds = regionCentre || wholeRange;
    const int low = range->first * 1000 + (ownHundreds ? 1 : 1000);
    const int high = (regionCentre && !wholeRange ? range->first : range->last) * 1000 + 999;
    // This stream depends only on the seed and the unit code, not on draw order, so repeated calls
    // for one unit give the same base code. Only urban units then add 0–39 from the shared stream,
    // capped at high.
    RandomSource own(fSeed, unit.terID);
    int code = own.between(low, high);
    if (urban)
        code = std::min(code + random.below(40), high);
    // Zero-padded to five digits: 1500 becomes "01500".
    return u"%1"_s.arg(code, 5, 10, QChar(u'0'));
}
