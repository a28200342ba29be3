#pragma once

#include "picker_dialog.h"

#include <QVariant>

class LookupCombo;
class TreeList;

// The territory picker: the region in a drop-down list, then the settlement or city district
// in the tree of that region's territorial units (mdKOATUU, filter mode 0).
class TfrmAddress : public PickerDialog {
    Q_OBJECT
public:
    // Lets the applicant choose a territory and returns its TerID; "Відмовитися" returns AValue
    // unchanged. AValue is the territory held (ten-digit TerID) or null; ARegID the region hint
    // ("99", "00" and "" mean none). Leaves KOATUUFilterMode 0, FilterRegID on the region last
    // chosen and the territory catalogue on the chosen unit. Errors while the catalogue is
    // filtered or positioned reach the caller, with the window destroyed and the wait notice
    // hidden. Needs the data module with its catalogues loaded.
    static QVariant GetAddress(const QVariant& AValue, const QString& ARegID);

    TfrmAddress();

    LookupCombo* lcbRegions;
    TreeList* tlKOATUU;

    // Region changed: the tree is filled with that region's units.
    void lcbRegionsPropertiesEditValueChanged();
    // Focus changed in the tree: expands the unit and enables "Обрати" by the choice rule.
    void tlKOATUUFocusedNodeChanged(const QModelIndex& AFocusedNode);

protected:
    // Enter in the tree chooses the focused unit when the choice rule allows it.
    void enterPressed(QWidget* focused) override;

private:
    // True while the tree holds the units the current filter admits: the region's change
    // filtered the catalogue in mode 0 for the region FilterRegID still names. Opening on such a
    // region needs no second filtering, which would rebuild the tree for the same units.
    bool treeHoldsFilteredRegion() const;

    QString fFilteredRegion; // the region the change of region last filtered for; null: none
};
