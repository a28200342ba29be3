#pragma once

#include <QStringView>

// Alphabetical order of texts by the Ukrainian alphabet (а б в г ґ д е є ж з и і ї й к л м н
// о п р с т у ф х ц ч ш щ ь ю я). It is fixed here rather than taken from the machine's
// locale, so that sorted catalogues come out the same on every machine.
//
// Characters order as: space and punctuation, digits, Latin letters, Ukrainian letters, then
// any other character by its code. With letter case ignored a capital equals its small letter.
class UkrainianOrder {
public:
    // Negative, zero or positive as a sorts before, with or after b.
    static int compare(QStringView a, QStringView b, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    static bool lessIgnoringCase(QStringView a, QStringView b) { return compare(a, b) < 0; }
    // The sort weight of one character (exposed for tests).
    static int weight(QChar ch, Qt::CaseSensitivity cs);
};
