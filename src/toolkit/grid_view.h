#pragma once

#include "incremental_search.h"

#include <QTableView>

class TableModel;
class TMemTable;

// A read-only grid of a table's visible rows (the institution list): the given fields as
// columns (usually one), a header with centred captions, alternating row colours, selection by
// whole row, text that does not fit ending in an ellipsis and shown in full as a hint. The user
// cannot sort, group, filter, move or resize columns. An empty grid shows "Відсутні дані".
//
// The focused row and the table's current row follow each other: the user's moves go to the
// table, and a move of the table's cursor or a reset of its rows focuses the current row.
// Typing searches the rows of the search column (the first by default) forward from the focused
// row, ignoring letter case (see IncrementalSearch). Tab moves on to the next control.
class GridView : public QTableView {
    Q_OBJECT
public:
    // The grid does not own the table, which must outlive it.
    GridView(TMemTable* table, const QStringList& fields, QWidget* parent = nullptr);
    // A grid over a model of the table made elsewhere (a drop-down list's); the grid takes
    // ownership of the model when it has no parent.
    explicit GridView(TableModel* model, QWidget* parent = nullptr);

    TableModel* tableModel() const { return fModel; }
    TMemTable* table() const { return fTable; }

    void setCaption(int column, const QString& caption);
    void setSearchColumn(int column) { fSearchColumn = column; }
    const QString& searchText() const { return fSearch.text(); }

    // Focuses a row (-1: none) and scrolls to it.
    void focusRow(int row);

signals:
    // The focused row changed (-1 when the grid has no row).
    void focusedRowChanged(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followTable();
    bool textFits(const QModelIndex& index) const;

    TMemTable* fTable;
    TableModel* fModel;
    IncrementalSearch fSearch;
    int fSearchColumn = 0;
    bool fFollowing = false;
};
