/*
 * Builds the school picker: a territory tree beside an institution list on a splitter. Focusing a
 * place in the tree copies its TerMask into SchoolTerMask and refilters mdSchools, which fills the
 * list. GetSchool filters the territory catalogue in mode 1 before the window exists. It then
 * positions the catalogue on the held institution's place or the region hint while the tree's
 * updates are held. After they resume, it puts the list on the held institution and expands the
 * node. An error that the focus handler kept during this is rethrown before the window is shown.
 */
#include "frm_school.h"

#include "catalogue_position.h"
#include "data/tdm.h"
#include "data/tree_model.h"
#include "data/wait_scope.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/disabled_controls.h"
#include "toolkit/grid_view.h"
#include "toolkit/pending_messages.h"
#include "toolkit/tree_list.h"

#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

TfrmSchool::TfrmSchool()
    : PickerDialog(u"frmSchool"_s, u"Визначення навчального закладу"_s, QSize(800, 555)) {
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(u"splitter"_s);
    splitter->setChildrenCollapsible(false);
    tlKOATUU = new TreeList(DM->mdKOATUU, u"TerID"_s, u"ParentID"_s, u"TerName"_s, splitter);
    tlKOATUU->setObjectName(u"tlKOATUU"_s);
    tlKOATUU->setCaption(u"Оберіть місцезнаходження навчального закладу"_s);
    viewSchools = new GridView(DM->mdSchools, {u"EOName"_s}, splitter);
    viewSchools->setObjectName(u"viewSchools"_s);
    viewSchools->setCaption(0, u"Оберіть навчальний заклад"_s);
    splitter->addWidget(tlKOATUU);
    splitter->addWidget(viewSchools);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttonRow());
    // The tree is 215 pixels wide, the list takes the rest.
    const int inner = 800 - 16 - splitter->handleWidth();
    splitter->setSizes({215, inner - 215});
    setTabOrder(tlKOATUU, viewSchools);
    setTabOrder(viewSchools, btnOk);
    setTabOrder(btnOk, btnCancel);

    connect(tlKOATUU, &TreeList::focusedNodeChanged, this, [this](const QModelIndex& node) {
        runHandler([this, node] { tlKOATUUFocusedNodeChanged(node); });
    });
}

void TfrmSchool::tlKOATUUFocusedNodeChanged(const QModelIndex& AFocusedNode) {
    if (!AFocusedNode.isValid())
        return;
    BusyCursor cursor;
    TMemTable* schools = DM->mdSchools;
    const int unit = tlKOATUU->treeModel()->storedRow(AFocusedNode);
    schools->disableControls();
    ScopeExit resumeUpdates([schools] { schools->enableControls(); });
    // The guards end in reverse order: first the views are enabled again, then the table's updates
    // resume.
    DisabledControls controls({tlKOATUU, viewSchools});
    // The place's TerMask becomes the institution filter's mask; ReapplyFilter evaluates it and
    // rewinds the list to its first row.
    DM->SchoolTerMask = DM->mdKOATUU->textAt(unit, DM->mdKOATUU->requireField(u"TerMask"));
    ReapplyFilter(*schools);
    // Pending messages run before the guards enable the views again and resume the table's
    // updates.
    LetPendingMessagesRun();
}

void TfrmSchool::enterPressed(QWidget* focused) {
    if (focused == viewSchools && viewSchools->currentIndex().isValid())
        btnOk->click();
    else if (focused == tlKOATUU)
        viewSchools->setFocus(Qt::TabFocusReason);
}

void TfrmSchool::positionTerritory(const QVariant& AValue, const QString& ARegID) {
    TMemTable* koatuu = DM->mdKOATUU;
    if (AValue.isNull()) {
        if (!ARegID.isEmpty())
            LocateExact(*koatuu, u"TerID"_s, ARegID + u"00000000"_s);
        return;
    }
    // Among all institutions, whatever the list admitted when the picker was last closed: a
    // visit cancelled on another place must not lose the institution held.
    const QVariant place =
        DM->mdSchools->lookup(u"EOID", AValue, u"TerPlace", TMemTable::Scope::AllRows);
    if (place.isValid())
        LocateExact(*koatuu, u"TerID"_s, place.toString().left(5) + u"00000"_s);
}

void TfrmSchool::finishOpening(const QVariant& AValue, const QString& ARegID) {
    TMemTable* schools = DM->mdSchools;
    // When no institution is held, or the current list filter does not admit the held one, the
    // list is left on its first row.
    if (AValue.isNull() || !LocateExact(*schools, u"EOID"_s, AValue))
        schools->first();
    const QModelIndex node = tlKOATUU->currentIndex();
    // A null value with the "00" hint positioned nothing, so the current node is not expanded.
    const bool noPositioning = AValue.isNull() && ARegID == u"00";
    if (node.isValid() && tlKOATUU->model()->hasChildren(node) && !noPositioning)
        tlKOATUU->expand(node);
}

QVariant TfrmSchool::GetSchool(const QVariant& AValue, const QString& ARegID) {
    QVariant result;
    std::unique_ptr<TfrmSchool> form;
    {
        WaitScope wait(u"Завантаження довідника"_s);
        // The units are filtered before the form is made: its tree is built once, over the
        // units it shows.
        DM->KOATUUFilterMode = 1;
        TMemTable* koatuu = DM->mdKOATUU;
        {
            // The catalogue's controls are paused only for the filtering and resumed before the
            // form's tree is made over it.
            koatuu->disableControls();
            ScopeExit resumeUpdates([koatuu] { koatuu->enableControls(); });
            ReapplyFilter(*koatuu);
        }
        form = std::make_unique<TfrmSchool>();
        // Runs after the tree's updates resume, also after an error: the tree then focuses
        // the current unit, which fills the list.
        ScopeExit finish([&] { form->finishOpening(AValue, ARegID); });
        form->tlKOATUU->beginUpdate();
        form->tlKOATUU->reportFocusAfterUpdate(); // the list is filled for the focused unit
        // This guard is declared after finish, so it runs before it: the tree resumes first and
        // finishOpening follows.
        ScopeExit resumeTree([&] { form->tlKOATUU->endUpdate(); });
        // If this throws, the update still ends and finishOpening still runs before the wait
        // notice hides and the error leaves GetSchool.
        form->positionTerritory(AValue, ARegID);
    }
    // Raises an error that the focus handler kept while the tree announced its focused node.
    form->rethrowHandlerError();
    form->tlKOATUU->setFocus();
    if (form->showModal()) {
        TMemTable* schools = DM->mdSchools;
        // An empty list has no current row, so "Обрати" then returns null.
        result = schools->isEmpty() ? QVariant() : schools->fieldValue(u"EOID");
    } else {
        result = AValue;
    }
    return result;
}
