#pragma once

#include <QDate>
#include <QString>

// The application-wide date format: every date is shown and typed as "dd.MM.yyyy".
class DateFormat {
public:
    static QString pattern() { return QStringLiteral("dd.MM.yyyy"); }
    static QChar separator() { return QChar(u'.'); }
    static QString format(QDate date); // "" for an invalid date
    // The date typed in the format (two-digit day and month, four-digit year); invalid
    // when the text is not such a date.
    static QDate parse(const QString& text);
};
