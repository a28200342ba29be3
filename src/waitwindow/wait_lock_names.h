#pragma once

#include "platform/scoped_override.h"

#include <QString>

// The names of the two process-wide locks that every running copy of the program shares: one
// serialises the making of wait windows, the other the routing of their events.
class WaitLockNames {
public:
    struct Names {
        QString allocate = QStringLiteral("EventAllocateTThreadWindow");
        QString make = QStringLiteral("EventMakeTThreadWindow");
    };
    static QString Allocate();
    static QString Make();
    // Other names for the guard's lifetime (tests).
    class Override : public ScopedOverride<Names> {
    public:
        explicit Override(Names names);
    };
};
