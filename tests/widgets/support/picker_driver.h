#pragma once

#include "pickers/picker_dialog.h"

#include <QString>
#include <functional>

class TreeList;

// Stands in for the user of the next pickers while it lives: once a picker is shown it runs
// the visit, which looks at the window and may work its controls, then presses "Обрати"
// (choose) or "Відмовитися". When "Обрати" cannot close the window (disabled) "Відмовитися"
// does, so that a failed expectation never leaves a modal window open. Counts the visits.
class PickerDriver {
public:
    using Visit = std::function<void(PickerDialog& picker)>;

    explicit PickerDriver(Visit visit = {}, bool choose = false);

    int visits() const { return fVisits; }
    // Whether "Обрати" was enabled when the visit ended.
    bool okWasEnabled() const { return fOkWasEnabled; }

private:
    PickerDialog::ScopedShownHook fHook;
    int fVisits = 0;
    bool fOkWasEnabled = false;
};

// Focuses the territorial unit in a picker's territory tree, as the user would reach it.
// Fails the test when the tree does not hold it.
void FocusTerritory(TreeList& tree, const QString& terID);
