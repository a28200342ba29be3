/*
 * Bundles the hooks for opening a picker on a broken territory catalogue: a recording wait notice,
 * a dialog responder, a failing territory filter and a picker driver, all undone when the object
 * ends. errorOf runs the opening and returns the data error's text, and leftovers then lists each
 * side effect that remained.
 */
#include "support/territory_error.h"

#include "data/data_error.h"
#include "data/tdm.h"

#include <QApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

const QString TerritoryErrorWhileOpening::Message = u"Довідник територій пошкоджено"_s;

// Members are built in declaration order, so fNotice exists before fInstalled points the module at
// it, and they are undone in reverse, so the previous notice is restored before fNotice dies. The
// responder answers OK, and the driver presses Cancel.
TerritoryErrorWhileOpening::TerritoryErrorWhileOpening(TMemTable::FilterFn filter)
    : fInstalled(&fNotice), fFailing(std::move(filter)) {
}

QString TerritoryErrorWhileOpening::errorOf(const std::function<void()>& open) {
    try {
        open();
    } catch (const DataError& error) {
        return error.message();
    }
    // Empty when open threw nothing; exceptions of other types pass through.
    return {};
}

QStringList TerritoryErrorWhileOpening::leftovers(const char* pickerClass) const {
    QStringList left;
    if (fDriver.visits() != 0)
        left << u"the picker was shown"_s;
    if (!fResponder.messages().isEmpty())
        left << u"a message: "_s + fResponder.texts().join(u" | "_s);
    // Exactly one show with this text followed by one hide; an extra, missing or reordered event
    // is reported.
    const QStringList shown{u"show Завантаження довідника"_s, u"hide"_s};
    if (fNotice.events != shown)
        left << u"the wait notice: "_s + fNotice.events.join(u", "_s);
    if (DM->mdKOATUU->controlsDisabled())
        left << u"the territory catalogue's controls are off"_s;
    // Each remaining top-level window of the class adds its own line, so two windows give two
    // lines.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits(pickerClass))
            left << u"a picker window"_s;
    return left;
}
