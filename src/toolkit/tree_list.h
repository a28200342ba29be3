#pragma once

#include "incremental_search.h"

#include <QTreeView>

class TMemTable;
class TreeModel;

// A read-only tree of a table's visible rows, built from a key and a parent column, showing
// one column. Rows grow to fit their wrapped text and an overlong word ends in an ellipsis;
// selection is by whole row; a double click does not expand a node; the header is hidden until
// a caption is set, and columns cannot be moved or resized. An empty tree shows
// "Відсутні дані".
//
// The focused node and the table's current row follow each other: the user's moves go to the
// table, and a move of the table's cursor or a reset of its rows (a filter, a reload) focuses
// the node of the current row. focusedNodeChanged is sent on every such change of the focused
// node, whoever caused it.
//
// Typing searches the whole tree, collapsed nodes included (see IncrementalSearch): the node
// found is focused and its ancestors are expanded.
class TreeList : public QTreeView {
    Q_OBJECT
public:
    // The tree does not own the table, which must outlive it.
    TreeList(TMemTable* table, const QString& keyField, const QString& parentField,
             const QString& displayField, QWidget* parent = nullptr);

    TreeModel* treeModel() const { return fModel; }
    TMemTable* table() const { return fTable; }

    // Shows the header with the caption, centred and wrapped to the column's width.
    void setCaption(const QString& caption);

    // Stored table row of the focused node, -1 when none.
    int focusedRow() const;
    // Focuses the node, expanding its ancestors and scrolling to it.
    void focusNode(const QModelIndex& index);

    // Nested suspension of the tree: no painting and no following of the table. The outermost
    // endUpdate paints again and focuses the node of the table's current row, sending
    // focusedNodeChanged when the focus moved or the rows were reset meanwhile.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return fUpdateCount > 0; }
    // While updating: the outermost endUpdate sends focusedNodeChanged even when nothing moved,
    // for a tree just made, whose first focusing went out before anyone listened.
    void reportFocusAfterUpdate() { fPendingFollow = isUpdating(); }

    const QString& searchText() const { return fSearch.text(); }

signals:
    // The focused node changed (invalid when the tree has no node).
    void focusedNodeChanged(const QModelIndex& node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followTable();
    std::vector<QModelIndex> nodesInOrder() const;

    TMemTable* fTable;
    TreeModel* fModel;
    IncrementalSearch fSearch;
    int fUpdateCount = 0;
    bool fPendingFollow = false;
    bool fFollowing = false;
};
