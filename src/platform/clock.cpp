#include "clock.h"

namespace {
QDate fixedToday; // invalid: the real clock
}

QDate Clock::today() {
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

Clock::FixedToday::FixedToday(QDate date) : fPrevious(fixedToday) {
    fixedToday = date;
}

Clock::FixedToday::~FixedToday() {
    fixedToday = fPrevious;
}
