/*
 * Builds and drives the territory picker. A change of region in the combo refilters the KOATUU
 * catalogue for that region. A change of focus in the tree decides whether "Обрати" is enabled.
 * GetAddress sets filter mode 0, chooses the opening region, puts the catalogue on the held unit
 * and shows the window modally. Both handlers go through runHandler, so an error raised while
 * GetAddress prepares the window is kept and rethrown there. fFilteredRegion lets GetAddress skip
 * a second filtering when the region change already did it.
 */
#include "frm_address.h"

#include "catalogue_position.h"
#include "data/tdm.h"
#include "data/territory_choice.h"
#include "data/tree_model.h"
#include "data/wait_scope.h"
#include "toolkit/disabled_controls.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/pending_messages.h"
#include "toolkit/tree_list.h"
#include "ui/accessible_names.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

TfrmAddress::TfrmAddress()
    : PickerDialog(u"frmAddress"_s, u"Визначення розташування"_s, QSize(337, 425)) {
    auto* regionPrompt = new QLabel(u"Оберіть регіон:"_s, this);
    lcbRegions = new LookupCombo(DM->mdRegions, u"RegID"_s, u"RegName"_s, this);
    lcbRegions->setObjectName(u"lcbRegions"_s);
    lcbRegions->setDropDownRows(10);
    auto* unitPrompt =
        new QLabel(u"Укажіть назву міста, району міста, району, села, селища"_s, this);
    unitPrompt->setWordWrap(true);
    tlKOATUU = new TreeList(DM->mdKOATUU, u"TerID"_s, u"ParentID"_s, u"TerName"_s, this);
    tlKOATUU->setObjectName(u"tlKOATUU"_s);
    AccessibleNames::nameFromLabel(lcbRegions, regionPrompt);
    AccessibleNames::nameFromLabel(tlKOATUU, unitPrompt);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    layout->addWidget(regionPrompt);
    layout->addWidget(lcbRegions);
    layout->addSpacing(4);
    layout->addWidget(unitPrompt);
    layout->addWidget(tlKOATUU, 1);
    layout->addSpacing(4);
    layout->addWidget(buttonRow());
    setTabOrder(lcbRegions, tlKOATUU);
    setTabOrder(tlKOATUU, btnOk);
    setTabOrder(btnOk, btnCancel);

    // "Обрати" stays off until the tree focuses a unit that TerritoryCanBeChosen admits.
    btnOk->setEnabled(false);
    // Going through runHandler keeps an error out of the Qt signal: before showModal it is stored
    // for rethrowHandlerError, afterwards it is reported.
    connect(lcbRegions, &LookupCombo::valueChanged, this,
            [this] { runHandler([this] { lcbRegionsPropertiesEditValueChanged(); }); });
    connect(tlKOATUU, &TreeList::focusedNodeChanged, this, [this](const QModelIndex& node) {
        runHandler([this, node] { tlKOATUUFocusedNodeChanged(node); });
    });
}

// Runs on every change of region, including the one GetAddress makes before the window is shown.
void TfrmAddress::lcbRegionsPropertiesEditValueChanged() {
    // Clean-ups run in reverse: controls and updates first, then the notice, then messages.
    ScopeExit letMessagesRun(&LetPendingMessagesRun);
    WaitScope wait(u"Завантаження довідника"_s);
    btnOk->setEnabled(false); // until the focus rule enables it
    TMemTable* koatuu = DM->mdKOATUU;
    koatuu->disableControls();
    ScopeExit resumeUpdates([koatuu] { koatuu->enableControls(); });
    DisabledControls controls({btnCancel, lcbRegions, tlKOATUU});
    // Pending messages run only once the button and both controls are disabled and the catalogue's
    // updates are paused.
    LetPendingMessagesRun();
    // This is cleared before filtering. If ReapplyFilter throws, treeHoldsFilteredRegion is false
    // and GetAddress filters again for a null value.
    fFilteredRegion = QString();
    DM->FilterRegID = lcbRegions->value().toString();
    ReapplyFilter(*koatuu);
    // Recorded only after the filtering succeeded.
    fFilteredRegion = DM->FilterRegID;
}

bool TfrmAddress::treeHoldsFilteredRegion() const {
    return !fFilteredRegion.isNull() && DM->KOATUUFilterMode == 0 &&
           DM->FilterRegID == fFilteredRegion && DM->mdKOATUU->isFiltered();
}

void TfrmAddress::tlKOATUUFocusedNodeChanged(const QModelIndex& AFocusedNode) {
    if (!AFocusedNode.isValid())
        return;
    // Expanding the focused unit shows its children; a node that is already expanded is left as it
    // is.
    if (!tlKOATUU->isExpanded(AFocusedNode))
        tlKOATUU->expand(AFocusedNode);
    btnOk->setEnabled(
        TerritoryCanBeChosen(*DM->mdKOATUU, tlKOATUU->treeModel()->storedRow(AFocusedNode)));
}

void TfrmAddress::enterPressed(QWidget* focused) {
    // "Обрати" is enabled exactly when the focused unit may be chosen.
    if (focused == tlKOATUU && tlKOATUU->currentIndex().isValid() && btnOk->isEnabled())
        btnOk->click();
}

QVariant TfrmAddress::GetAddress(const QVariant& AValue, const QString& ARegID) {
    QVariant result;
    // Example: ARegID "32" is a hint, while "", "99" and "00" are none.
    const bool hasHint = !(ARegID.isEmpty() || ARegID == u"99" || ARegID == u"00");
    auto form = std::make_unique<TfrmAddress>();
    DM->KOATUUFilterMode = 0;
    // Examples: AValue "3210100000" gives "32". A null AValue with hint "32" gives "32", and with
    // no hint it gives "99".
    const QString region = !AValue.isNull() ? AValue.toString().left(2)
                           : hasHint        ? ARegID.left(2)
                                            : u"99"_s;
    form->lcbRegions->setValue(region); // posted: fills the tree
    // Raises any error the region handler kept while the window was being prepared.
    form->rethrowHandlerError();
    {
        WaitScope wait(u"Персоналізація довідника"_s);
        TMemTable* koatuu = DM->mdKOATUU;
        // The filter is applied again only for a null value, and only when the region change did
        // not leave the catalogue filtered in mode 0 for the region FilterRegID names.
        if (AValue.isNull() && !form->treeHoldsFilteredRegion())
            ReapplyFilter(*koatuu);
        // A null value, or one the filtered catalogue does not hold, leaves the cursor on the
        // first row.
        if (!LocateExact(*koatuu, u"TerID"_s, AValue))
            koatuu->first();
    }
    form->rethrowHandlerError();
    // With no region known ("99"), or a region the combo could not select, the applicant starts in
    // the region list; otherwise the applicant starts in the tree.
    if (region == u"99" || form->lcbRegions->currentIndex() < 0)
        form->lcbRegions->setFocus();
    else
        form->tlKOATUU->setFocus();
    // "Обрати" returns the TerID of the catalogue's current row.
    if (form->showModal())
        result = DM->mdKOATUU->fieldValue(u"TerID");
    else
        result = AValue;
    return result;
}
