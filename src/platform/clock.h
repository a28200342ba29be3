#pragma once

#include <QDate>

// Today's local date. Tests fix the date here instead of moving the machine's clock.
class Clock {
public:
    static QDate today();
    // A valid date makes today() return it; an invalid date goes back to the real clock.
    static void setFixedToday(QDate date);
};
