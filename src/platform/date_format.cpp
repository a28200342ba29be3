/*
 * Formats and parses dates with the shared pattern; parsing ignores surrounding whitespace.
 */
#include "date_format.h"

QString DateFormat::format(QDate date) {
    return date.isValid() ? date.toString(pattern()) : QString();
}

QDate DateFormat::parse(const QString& text) {
    return QDate::fromString(text.trimmed(), pattern());
}
