/*
 * Maps each EOType to its name patterns; a pattern holds the adjective gender, the body and a
 * tail. choose draws one pattern uniformly from the caller's stream. compose joins it with a
 * number and either a place adjective stem or the place name. A pattern listed twice is drawn
 * twice as often: for type 8 a plain "гімназія" comes up 2 times in 4, and for type 35 "виправна
 * колонія" 3 times in 4.
 */
#include "school_names.h"

#include "random_source.h"

using namespace Qt::StringLiterals;

namespace {

using Pattern = SchoolNames::Pattern;

const QStringList& studyTails() {
    static const QStringList tails = {
        u" з поглибленим вивченням англійської мови"_s,
        u" з поглибленим вивченням німецької мови"_s,
        u" з поглибленим вивченням французької мови"_s,
        u" з поглибленим вивченням іноземних мов"_s,
        u" з поглибленим вивченням математики"_s,
        u" з поглибленим вивченням інформатики"_s,
        u" з поглибленим вивченням української мови"_s,
        u" з поглибленим вивченням природничих дисциплін"_s,
        u" з поглибленим вивченням предметів фізико-математичного циклу"_s,
    };
    return tails;
}

// The list is rebuilt on each call. An EOType not listed falls back to the plain general school
// pattern.
QList<Pattern> patternsOf(int eoType) {
    const QString full = u" І-ІІІ ступенів"_s;
    switch (eoType) {
    case 1:
        return {{false, u"загальноосвітня школа"_s + full, {}}};
    case 2:
        return {{false, u"загальноосвітня школа-інтернат"_s + full, {}}};
    case 3: {
        QList<Pattern> list;
        for (const QString& tail : studyTails())
            list.append({false, u"спеціалізована школа"_s + full, tail});
        return list;
    }
    case 4:
        return {{false, u"спеціалізована школа-інтернат"_s + full,
                 u" з поглибленим вивченням іноземних мов"_s},
                {false, u"спеціалізована школа-інтернат"_s + full, u" спортивного профілю"_s},
                {false, u"спеціалізована школа-інтернат"_s + full,
                 u" з поглибленим вивченням математики"_s}};
    case 5:
        return {{false, u"спеціальна загальноосвітня школа"_s, {}}};
    case 6:
        return {{false, u"спеціальна загальноосвітня школа-інтернат"_s, {}}};
    case 7:
        return {{false, u"загальноосвітня санаторна школа"_s + full, {}}};
    case 8:
        return {{false, u"гімназія"_s, {}},
                {false, u"гімназія"_s, {}},
                {false, u"гуманітарна гімназія"_s, {}},
                {false, u"класична гімназія"_s, {}}};
    case 9:
        // masculine = true selects the "ий" ending for the stem, as in "…ий ліцей". false selects
        // "а".
        return {{true, u"ліцей"_s, {}},
                {true, u"природничо-науковий ліцей"_s, {}},
                {true, u"фізико-математичний ліцей"_s, {}},
                {true, u"технічний ліцей"_s, {}},
                {true, u"економіко-правовий ліцей"_s, {}},
                {true, u"гуманітарний ліцей"_s, {}}};
    case 10:
        return {{true, u"колегіум"_s, {}}, {true, u"гуманітарний колегіум"_s, {}}};
    case 11: {
        const QString body = u"навчально-виховний комплекс"_s;
        // "комплекс" takes the masculine ending, and the quoted kind follows as the tail.
        return {{true, body,
                 u" «Загальноосвітня школа І-ІІІ ступенів — дошкільний навчальний заклад»"_s},
                {true, body,
                 u" «Дошкільний навчальний заклад — загальноосвітня школа І-ІІІ ступенів»"_s},
                {true, body, u" «Загальноосвітня школа І-ІІІ ступенів — гімназія»"_s},
                {true, body, u" «Загальноосвітня школа І-ІІІ ступенів — ліцей»"_s}};
    }
    case 12:
        return {{false, u"школа соціальної реабілітації"_s, {}}};
    case 13:
        return {{false, u"вечірня (змінна) школа ІІ-ІІІ ступенів"_s, {}}};
    case 15:
        return {{true, u"колеж"_s, {}}};
    case 35:
        return {{false, u"виправна колонія"_s, {}},
                {false, u"виправна колонія"_s, {}},
                {false, u"виправна колонія"_s, {}},
                {false, u"виховна колонія"_s, {}}};
    default:
        return {{false, u"загальноосвітня школа"_s, {}}};
    }
}

QString capitalised(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

SchoolNames::Pattern SchoolNames::choose(int eoType, RandomSource& random) {
    const QList<Pattern> patterns = patternsOf(eoType);
    // below(1) still consumes one value, so each call advances the stream by exactly one draw
    // whatever the type.
    return patterns[random.below(int(patterns.size()))];
}

QString SchoolNames::compose(const Pattern& pattern, int number, const QString& placeStem,
                             const QString& placeName) {
    // With stem "Вінницьк", number 3 and the pattern {false, "гімназія"}, the result is "Вінницька
    // гімназія № 3". With an empty stem and place "Велика Білозерка", it is "Гімназія № 3 Велика
    // Білозерка".
    QString name = placeStem.isEmpty()
                       ? capitalised(pattern.body)
                       : placeStem + (pattern.masculine ? u"ий "_s : u"а "_s) + pattern.body;
    // Number 0 means the institution carries no number.
    if (number > 0)
        name += u" № "_s + QString::number(number);
    // The tail sits after the number and before any place name, e.g. "… № 5 з поглибленим
    // вивченням математики".
    name += pattern.tail;
    if (placeStem.isEmpty())
        name += u' ' + placeName;
    return name;
}
