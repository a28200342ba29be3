#pragma once

#include <QStringList>
#include <optional>

// The printers installed on the computer (the print system's queue names). Only the
// installed list is examined: a printer that is present but offline is still listed.
class Printers {
public:
    static QStringList installed();
    // Tests give the list the program sees; std::nullopt goes back to the real one.
    static void setTestList(std::optional<QStringList> names);
};
