/*
 * While the scoped date is valid, it replaces the system's current date.
 */
#include "clock.h"

namespace {
QDate fixedToday; // invalid: the real clock
}

QDate Clock::today() {
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

Clock::FixedToday::FixedToday(QDate date) : ScopedOverride(fixedToday, date) {
}
