#include "place_adjective.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Places whose adjective does not follow the regular endings.
const QHash<QString, QString>& irregular() {
    static const QHash<QString, QString> table = {
        {u"Запоріжжя"_s, u"Запорізьк"_s},       {u"Кривий Ріг"_s, u"Криворізьк"_s},
        {u"Біла Церква"_s, u"Білоцерківськ"_s}, {u"Нова Каховка"_s, u"Новокаховськ"_s},
        {u"Старий Крим"_s, u"Старокримськ"_s},  {u"Ялта"_s, u"Ялтинськ"_s},
        {u"Алушта"_s, u"Алуштинськ"_s},         {u"Керч"_s, u"Керченськ"_s},
        {u"Чернівці"_s, u"Чернівецьк"_s},       {u"Суми"_s, u"Сумськ"_s},
        {u"Красний Луч"_s, u"Краснолуцьк"_s},   {u"Саки"_s, u"Сакськ"_s},
    };
    return table;
}

struct Ending {
    const char16_t* ending;
    int drop;               // characters removed from the end
    const char16_t* append; // what follows the shortened name
};

// Checked in order; the first ending that fits wins.
const Ending kEndings[] = {
    {u"ський", 2, u""},    {u"цький", 2, u""}, // Могилів-Подільський → Могилів-Подільськ
    {u"ськ", 0, u""},      {u"цьк", 0, u""},      {u"зьк", 0, u""}, // Луцьк, Харцизьк
    {u"ське", 1, u""},     {u"цьке", 1, u""},                       // Петрівське
    {u"івка", 2, u"ськ"},  {u"ївка", 2, u"ськ"},  {u"инка", 2, u"ськ"},  {u"енка", 2, u"ськ"},
    {u"анка", 2, u"ськ"},  {u"янка", 2, u"ськ"}, // Жмеринка, Кам'янка
    {u"иця", 1, u"ьк"},                          // Вінниця
    {u"ище", 0, u"нськ"},                        // Погребище
    {u"ове", 3, u"івськ"}, {u"еве", 3, u"івськ"}, {u"єве", 3, u"ївськ"}, // Мукачеве
    {u"не", 1, u"енськ"},                      // Аграрне, Привільне
    {u"ія", 1, u"йськ"},                       // Феодосія
    {u"ава", 1, u"ськ"},                       // Полтава
    {u"еса", 1, u"ьк"},                        // Одеса
    {u"ці", 2, u"ецьк"},                       // Іллінці
    {u"си", 1, u"ьк"},                         // Черкаси
    {u"ів", 0, u"ськ"},    {u"їв", 0, u"ськ"}, // Київ, Миколаїв
    {u"ин", 0, u"ськ"},    {u"ін", 0, u"ськ"}, // Козятин
    {u"ль", 0, u"ськ"},                        // Сімферополь
    {u"ць", 1, u"ьк"},                         // Липовець
    {u"нь", 1, u"ськ"},    {u"дь", 1, u"ськ"}, // Ірпінь, Бершадь
    {u"ик", 1, u"цьк"},    {u"ук", 1, u"цьк"}, // Хмільник, Кременчук
    {u"ок", 1, u"цьк"},    {u"ар", 0, u"ськ"},    {u"ир", 0, u"ськ"},    {u"ір", 0, u"ськ"},
    {u"ор", 0, u"ськ"},    {u"од", 0, u"ськ"},    {u"ад", 0, u"ськ"},    {u"он", 0, u"ськ"},
    {u"ан", 0, u"ськ"},    {u"ай", 0, u"ськ"},    {u"ой", 0, u"ськ"}, // Ужгород, Херсон, Джанкой
};

} // namespace

QString placeAdjectiveStem(const QString& name) {
    const auto known = irregular().constFind(name);
    if (known != irregular().cend())
        return *known;
    // Names of several words or with a remark need forms this rule set does not know.
    if (name.contains(u' ') || name.contains(u'(') || name.size() < 3)
        return {};
    for (const Ending& e : kEndings) {
        if (name.endsWith(QStringView(e.ending)))
            return name.left(name.size() - e.drop) + QString::fromUtf16(e.append);
    }
    return {};
}
