#pragma once

#include <QString>
#include <QStringList>

class RandomSource;

// The naming patterns of the institution types: "Жмеринська гімназія № 2",
// "Київський природничо-науковий ліцей № 145", "Загальноосвітня школа І-ІІІ ступенів
// с.Садове" (a place without a regular adjective is named after the place).
class SchoolNames {
public:
    // One pattern of a type, chosen once per institution.
    struct Pattern {
        bool masculine = false; // the adjective agrees with the head word
        QString body; // "гімназія", "природничо-науковий ліцей"
        QString tail; // after the number: " з поглибленим вивченням математики"
    };

    static Pattern choose(int eoType, RandomSource& random);
    // The full name. number 0 = none; placeStem from placeAdjectiveStem (may be empty);
    // placeName the unit's name with its kind prefix ("с.Садове").
    static QString compose(const Pattern& pattern, int number, const QString& placeStem,
                           const QString& placeName);
};
