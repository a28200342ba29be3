#pragma once

#include "common/dialog_responder.h"
#include "support/data_module_hooks.h"
#include "support/picker_driver.h"

#include <QStringList>
#include <functional>

// A picker opened while the territory catalogue is broken: its filter throws the data error
// "Довідник територій пошкоджено". The error must reach the picker's caller with nothing left
// behind: no picker shown, no message, the wait notice shown and hidden again, the catalogue's
// controls back on and no picker window left.
class TerritoryErrorWhileOpening {
public:
    static const QString Message;

    // filter: the territory filter that throws the error where it should.
    explicit TerritoryErrorWhileOpening(TMemTable::FilterFn filter);

    // Opens the picker through open; the text of the data error that came out of it, empty
    // when none did.
    static QString errorOf(const std::function<void()>& open);
    // What was left behind, one line each; empty when nothing was. pickerClass: the class name
    // of the picker's window.
    QStringList leftovers(const char* pickerClass) const;

private:
    RecordingNotice fNotice;
    ScopedWaitNotice fInstalled;
    ScopedDialogResponder fResponder;
    ScopedTerritoryFilter fFailing;
    PickerDriver fDriver;
};
