/*
 * Installs a hook that runs each time a picker is shown: it counts the visit, runs the visit,
 * notes whether OK was enabled, then closes the picker with OK or Cancel; also focuses a territory
 * node found by its TerID.
 */
#include "picker_driver.h"

#include "data/mem_table.h"
#include "data/tdm.h"
#include "data/tree_model.h"
#include "toolkit/tree_list.h"

#include <QPushButton>
#include <QTest>

PickerDriver::PickerDriver(Visit visit, bool choose)
    : fHook([this, visit = std::move(visit), choose](PickerDialog& picker) {
          ++fVisits;
          if (visit)
              visit(picker);
          // Read after the visit and before any click, so it reflects the state the visit left.
          fOkWasEnabled = picker.btnOk->isEnabled();
          if (choose && picker.isVisible())
              QTest::mouseClick(picker.btnOk, Qt::LeftButton);
          // Also reached after OK, when a disabled OK left the window open.
          if (picker.isVisible())
              QTest::mouseClick(picker.btnCancel, Qt::LeftButton);
      }) {
}

void FocusTerritory(TreeList& tree, const QString& terID) {
    const QModelIndex node =
        tree.treeModel()->indexOfStoredRow(DM->mdKOATUU->findRow(u"TerID", terID));
    // An id the catalogue lacks gives an invalid index and fails the test, naming that id.
    QVERIFY2(node.isValid(), qPrintable(terID));
    tree.focusNode(node);
}
