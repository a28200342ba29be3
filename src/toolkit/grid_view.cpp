/*
 * Shows a table's rows as a read-only, single-selection grid of whole rows. The view's current row
 * and the table's current row follow each other: followTable() moves the view when the model
 * resets or reports a new current row, and currentChanged() sends user moves back, with fFollowing
 * stopping the echo. Keys go first to an incremental search over fSearchColumn. An empty model
 * gets a placeholder text, and a cell whose text does not fit shows it whole in a tooltip.
 */
#include "grid_view.h"

#include "cached_text_delegate.h"
#include "data/mem_table.h"
#include "data/table_model.h"
#include "empty_list_text.h"
#include "ui/accessible_names.h"
#include "wrapping_header.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolTip>

GridView::GridView(TMemTable* table, const QStringList& fields, QWidget* parent)
    : GridView(new TableModel(table, fields), parent) {
}

GridView::GridView(TableModel* model, QWidget* parent)
    : QTableView(parent), fTable(model->table()), fModel(model) {
    // A model the caller made without a parent becomes the view's and is freed with it; one that
    // already has an owner keeps it.
    if (!fModel->parent())
        fModel->setParent(this);
    setHorizontalHeader(new WrappingHeader(this));
    setModel(fModel);
    setItemDelegate(new CachedTextDelegate(this));
    setSortingEnabled(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list for the next control (a list of whole rows has no cells to visit):
    // a keyboard user reaches the dialog's buttons from it.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One text line plus six pixels, at a fixed height, so rows do not resize to their content.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Goes through setCaption, so column 0's empty heading also sets the view's accessible name.
    for (int column = 0; column < fModel->columnCount(); ++column)
        setCaption(column, QString());
    // Connected after the view's own handling of the reset.
    connect(fModel, &QAbstractItemModel::modelReset, this, &GridView::followTable);
    connect(fModel, &TableModel::currentRowChanged, this, &GridView::followTable);
    followTable();
}

void GridView::setCaption(int column, const QString& caption) {
    static_cast<WrappingHeader*>(horizontalHeader())->setCaption(column, caption);
    if (column == 0)
        AccessibleNames::name(this, caption); // the first heading says what the list holds
}

void GridView::focusRow(int row) {
    const QModelIndex index = row < 0 ? QModelIndex() : fModel->index(row, 0);
    setCurrentIndex(index);
    if (index.isValid())
        scrollTo(index);
}

void GridView::followTable() {
    const int row = fModel->currentRow();
    // Nothing to do when the focus already sits on the table's row, or when both have no row (-1
    // and an invalid index).
    if (row == currentIndex().row() && currentIndex().isValid() == (row >= 0))
        return;
    // Tells currentChanged not to write the row back into the model it just came from.
    fFollowing = true;
    focusRow(row);
    fFollowing = false;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    fSearch.focusMoved();
    if (!fFollowing && current.isValid())
        fModel->setCurrentRow(current.row());
    // Emits -1 for no row; a move between columns of the same row emits nothing.
    if (current.row() != previous.row() || current.isValid() != previous.isValid())
        emit focusedRowChanged(current.isValid() ? current.row() : -1);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    const IncrementalSearch::Items items{
        fModel->rowCount(),
        [this](int row) { return fModel->index(row, fSearchColumn).data().toString(); }};
    // Keys the search does not take go to the table view's usual navigation.
    if (!fSearch.handleKey(*event, items, currentIndex().row(), [this](int row) { focusRow(row); }))
        QTableView::keyPressEvent(event);
}

void GridView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    PaintEmptyListText(this);
}

bool GridView::textFits(const QModelIndex& index) const {
    const QString text = index.data().toString();
    // The cell width less the focus-frame margin plus one on each side; for example, a 100-pixel
    // cell with a margin of 2 leaves 94.
    const int room = visualRect(index).width() -
                     2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return fontMetrics().horizontalAdvance(text) <= room;
}

bool GridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // The full text of a cell that ends in an ellipsis; none for a cell that fits.
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && !textFits(index))
            QToolTip::showText(help->globalPos(), index.data().toString(), viewport(),
                               visualRect(index));
        else
            QToolTip::hideText();
        // The tooltip event is always consumed, so the table view's own tooltip handling never
        // runs.
        return true;
    }
    return QTableView::viewportEvent(event);
}
