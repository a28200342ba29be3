#pragma once

#include "report_rules.h"

#include <QList>
#include <QStringList>

// One line of the postal inventory on the control-information sheet: its top in the band (mm),
// its height and whether it prints.
struct InventoryLine {
    double top = 0;
    double height = 0;
    bool visible = true;

    bool operator==(const InventoryLine&) const = default;
};

// Lays the seven inventory lines out by the length of their names: a name longer than 84
// characters asks for one and a half lines; when the factors add up to a fraction they are all
// rounded half up; line 7 is hidden when the lines need more than seven; lines 1 and 2 keep
// their designed place and height. `names` are the seven line names (missing ones are empty).
QList<InventoryLine> layOutInventoryLines(const QStringList& names);

// Rules of the control-information sheet: the inventory lines laid out as above, in both copies.
ReportRules controlSheetRules();
