#include "clock.h"

namespace {
QDate fixedToday;
}

QDate Clock::today() {
    return fixedToday.isValid() ? fixedToday : QDate::currentDate();
}

void Clock::setFixedToday(QDate date) {
    fixedToday = date;
}
