#pragma once

#include "scoped_override.h"

#include <QDate>

// Today's local date. Tests and the program's --date option fix the date here instead of
// moving the machine's clock.
class Clock {
public:
    static QDate today();

    // today() returns the date for the guard's lifetime (an invalid date: the real clock); the
    // date fixed before (or the real clock) comes back when it ends, also after a failed check.
    class FixedToday : public ScopedOverride<QDate> {
    public:
        explicit FixedToday(QDate date);
    };
};
