#include "grid_lookup_combo.h"

#include "data/table_model.h"
#include "grid_view.h"
#include "preview_line_delegate.h"

#include <QHeaderView>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int keyColumn = 1;
constexpr int previewColumn = 2;
} // namespace

GridLookupCombo::GridLookupCombo(TMemTable* table, const QString& keyField,
                                 const QString& listField, const QString& previewField,
                                 QWidget* parent)
    : LookupCombo(new TableModel(table, {listField, keyField, previewField}), keyColumn, parent) {
    fGrid = new GridView(tableModel());
    setView(fGrid);
    // After the box has taken the grid over, which sets up its own list drawing.
    setItemDelegate(new PreviewLineDelegate(previewColumn, fGrid));
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->horizontalHeader()->hide();
    fGrid->horizontalHeader()->setStretchLastSection(true);
    fGrid->setColumnHidden(keyColumn, true);
    fGrid->setColumnHidden(previewColumn, true);
    fGrid->setWordWrap(true);
    fGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fGrid->setAlternatingRowColors(false);
    connect(this, &LookupCombo::valueChanged, this, &GridLookupCombo::moveTableToValue);
}

void GridLookupCombo::moveTableToValue() {
    const int row = rowOfKey(value());
    if (row >= 0)
        tableModel()->setCurrentRow(row);
}

void GridLookupCombo::showPopup() {
    emit initPopup();
    LookupCombo::showPopup();
    QWidget* popup = fGrid->window();
    if (popup == window() || !popup->isVisible())
        return;
    // As wide as the box, the set height, below the box (above it when the screen ends).
    QRect area(mapToGlobal(QPoint(0, height())), QSize(width(), fPopupHeight));
    if (const QScreen* screen = this->screen()) {
        if (area.bottom() > screen->availableGeometry().bottom())
            area.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1);
    }
    popup->setGeometry(area);
    fGrid->resizeRowsToContents();
}

void GridLookupCombo::hidePopup() {
    LookupCombo::hidePopup();
    // The list closes before a row chosen in it is taken (Enter, a click): back on the row of
    // the value once that is over, so that the choice is not turned back to the old row.
    QTimer::singleShot(0, this, &GridLookupCombo::moveTableToValue);
}
