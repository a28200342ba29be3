#pragma once

#include <QString>

// The reason of a failed system call (an errno value) in words for the user: Ukrainian for
// the failures a user can meet when saving, printing or taking the program's lock, the
// system's own text for the rest.
class SystemError {
public:
    static QString text(int errnoValue);
};
