#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <vector>

class TMemTable;

// A tree item model built from a key column and a parent column over the visible rows of a
// table. A row whose parent key names no visible row, or names the row itself, is a root.
// Children keep the table's row order. The tree is rebuilt whenever the table's visible rows
// change; the model follows the table's current row both ways. It does not own the table.
class TreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TreeModel(TMemTable* table, const QString& keyField, const QString& parentField,
              const QStringList& fields, QObject* parent = nullptr);

    TMemTable* table() const { return fTable; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Stored table row of an index, -1 for an invalid one.
    int storedRow(const QModelIndex& index) const;
    // Index (column 0) of a stored row; invalid when the row is not in the tree.
    QModelIndex indexOfStoredRow(int storedRow) const;
    QModelIndex currentIndex() const;
    // Moves the table's cursor to the row of the index.
    void setCurrentIndex(const QModelIndex& index);

signals:
    void currentIndexChanged(const QModelIndex& index);

private:
    struct Node {
        int storedRow;
        int parent; // node number, -1 for a root
        int rowInParent;
        std::vector<int> children;
    };

    void rebuild();
    const std::vector<int>& childrenOf(int node) const;
    void onRowChanged(int storedRow);

    TMemTable* fTable;
    int fKeyColumn;
    int fParentColumn;
    QList<int> fColumns;
    std::vector<Node> fNodes;
    std::vector<int> fRoots;
    std::vector<int> fNodeOfStored; // stored row -> node number or -1
};
