/*
 * Keeps the tree view's focus and the TreeModel's current row in step, in both directions. The
 * user's moves reach currentChanged, which passes them to the model unless fFollowing marks them
 * as made by followTable. Model resets and current-index changes reach followTable, which focuses
 * the matching node. While beginUpdate calls are open, followTable only sets fPendingFollow, and
 * currentChanged holds back its signal the same way; the outermost endUpdate settles both once.
 * Key presses go first to the incremental search over all nodes in depth-first order.
 */
#include "tree_list.h"

#include "data/mem_table.h"
#include "data/tree_model.h"
#include "empty_list_text.h"
#include "ui/accessible_names.h"
#include "wrapped_row_delegate.h"
#include "wrapping_header.h"

#include <QKeyEvent>
#include <algorithm>

TreeList::TreeList(TMemTable* table, const QString& keyField, const QString& parentField,
                   const QString& displayField, QWidget* parent)
    : QTreeView(parent), fTable(table) {
    fModel = new TreeModel(table, keyField, parentField, {displayField}, this);
    setHeader(new WrappingHeader(this));
    setModel(fModel);
    header()->hide();
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setExpandsOnDoubleClick(false);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setUniformRowHeights(false); // rows grow to fit a wrapped name
    setItemDelegate(new WrappedRowDelegate(this));
    // A narrower column may need more lines.
    connect(header(), &QHeaderView::sectionResized, this, [this] { scheduleDelayedItemsLayout(); });
    setAllColumnsShowFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Connected after the view's own handling of the reset.
    connect(fModel, &QAbstractItemModel::modelReset, this, &TreeList::followTable);
    connect(fModel, &TreeModel::currentIndexChanged, this, &TreeList::followTable);
    // Takes up the table's current row at once, before any listener is connected.
    followTable();
}

void TreeList::setCaption(const QString& caption) {
    static_cast<WrappingHeader*>(header())->setCaption(0, caption);
    header()->show();
    AccessibleNames::name(this, caption); // the heading says what the tree holds
}

int TreeList::focusedRow() const {
    return fModel->storedRow(currentIndex());
}

void TreeList::focusNode(const QModelIndex& index) {
    // Expands every ancestor first, so the node is visible before it is focused and scrolled to.
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        expand(up);
    setCurrentIndex(index);
    // An invalid index clears the focus without scrolling.
    if (index.isValid())
        scrollTo(index);
}

void TreeList::beginUpdate() {
    // Only the first of nested calls turns painting off; later ones just count.
    if (fUpdateCount++ == 0)
        setUpdatesEnabled(false);
}

void TreeList::endUpdate() {
    // An unmatched call is ignored and inner calls only count down; everything below runs once, at
    // the outermost call.
    if (fUpdateCount == 0 || --fUpdateCount > 0)
        return;
    setUpdatesEnabled(true);
    // Takes and clears the pending flag in one step; if nothing was deferred, nothing is left to
    // do.
    if (!std::exchange(fPendingFollow, false))
        return;
    const QModelIndex node = fModel->currentIndex();
    // If focus and model disagree, followTable moves the focus and currentChanged sends the
    // signal; otherwise the signal held back during the update is sent here.
    if (node != currentIndex())
        followTable(); // sends the signal through currentChanged
    else
        emit focusedNodeChanged(currentIndex());
}

void TreeList::followTable() {
    if (isUpdating()) {
        fPendingFollow = true;
        return;
    }
    const QModelIndex node = fModel->currentIndex();
    if (node == currentIndex())
        return;
    // Marks the move as the model's own, so currentChanged does not write it back.
    fFollowing = true;
    focusNode(node);
    fFollowing = false;
}

void TreeList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    fSearch.focusMoved();
    // Only a move made in the view goes back to the table; one following the model does not.
    if (!fFollowing)
        fModel->setCurrentIndex(current);
    if (!isUpdating())
        emit focusedNodeChanged(current);
    else
        fPendingFollow = true;
}

std::vector<QModelIndex> TreeList::nodesInOrder() const {
    std::vector<QModelIndex> nodes;
    std::vector<QModelIndex> pending;
    const int roots = fModel->rowCount();
    // Roots, and later each node's children, are pushed in reverse so the first is popped first.
    // This gives a preorder of the whole tree with collapsed branches included: roots A and B,
    // with a child a under A, come out as A, a, B.
    for (int row = roots - 1; row >= 0; --row)
        pending.push_back(fModel->index(row, 0));
    while (!pending.empty()) {
        const QModelIndex node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        for (int row = fModel->rowCount(node) - 1; row >= 0; --row)
            pending.push_back(fModel->index(row, 0, node));
    }
    return nodes;
}

void TreeList::keyPressEvent(QKeyEvent* event) {
    const std::vector<QModelIndex> nodes = nodesInOrder();
    // Compared at column 0 because nodesInOrder holds only first-column indexes.
    const auto focused = std::find(nodes.begin(), nodes.end(), currentIndex().siblingAtColumn(0));
    const IncrementalSearch::Items items{int(nodes.size()),
                                         [&nodes](int i) { return nodes[i].data().toString(); }};
    // -1 when the focused index is not among the nodes, as when nothing is focused.
    const int focusedItem = focused == nodes.end() ? -1 : int(focused - nodes.begin());
    // Keys the search does not take go on to the tree view's own handling.
    if (!fSearch.handleKey(*event, items, focusedItem, [&](int i) { focusNode(nodes[i]); }))
        QTreeView::keyPressEvent(event);
}

void TreeList::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    // Drawn after the view's own painting so the empty-list text is not painted over.
    PaintEmptyListText(this);
}
