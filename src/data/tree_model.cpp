/*
 * Presents the visible rows of a TMemTable as a Qt tree. rebuild turns the key and parent columns
 * into a vector of nodes with child lists, and each index carries its node number plus one as its
 * internal id. Stored-row lookups go through fNodeOfStored, so the table's signals (layout reset,
 * row change, cursor move) map back to indexes. setCurrentIndex moves the table's cursor by
 * visible position.
 */
#include "tree_model.h"

#include "mem_table.h"
#include "table_model.h"

#include <QHash>

TreeModel::TreeModel(TMemTable* table, const QString& keyField, const QString& parentField,
                     const QStringList& fields, QObject* parent)
    : QAbstractItemModel(parent), fTable(table), fKeyColumn(table->requireField(keyField)),
      fParentColumn(table->requireField(parentField)) {
    for (const QString& name : fields)
        fColumns << table->requireField(name);
    // With no display fields the key column alone is shown, so the model never has zero columns.
    if (fColumns.isEmpty())
        fColumns << fKeyColumn;
    rebuild();
    // A layout reset may change which rows are visible, so the tree is rebuilt inside a full model
    // reset.
    connect(table, &TMemTable::layoutReset, this, [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(table, &TMemTable::rowChanged, this, &TreeModel::onRowChanged);
    connect(table, &TMemTable::currentChanged, this,
            [this] { emit currentIndexChanged(currentIndex()); });
}

void TreeModel::rebuild() {
    fNodes.clear();
    fRoots.clear();
    // Rows hidden by the filter stay -1 here, which makes indexOfStoredRow return an invalid index
    // for them.
    fNodeOfStored.assign(fTable->storedRowCount(), -1);
    const int count = fTable->recordCount();
    fNodes.reserve(count);
    QHash<QStringView, int> nodeOfKey;
    nodeOfKey.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int row = fTable->storedRowAt(i);
        fNodes.push_back({row, -1, 0, {}});
        fNodeOfStored[row] = i;
        const QStringView key = fTable->textAt(row, fKeyColumn);
        if (!nodeOfKey.contains(key)) // the first row with a key wins
            nodeOfKey.insert(key, i);
    }
    for (int i = 0; i < count; ++i) {
        Node& node = fNodes[i];
        // This second pass runs after every key is known, so a parent that comes later in the
        // visible order is still found. Example: row A keyed 1 with parent 0 becomes a root when
        // no row has key 0, and row B keyed 2 with parent 1 becomes A's child with rowInParent 0.
        auto it = nodeOfKey.constFind(QStringView(fTable->textAt(node.storedRow, fParentColumn)));
        const int parent = it == nodeOfKey.cend() ? -1 : it.value();
        std::vector<int>& siblings = parent < 0 || parent == i ? fRoots : fNodes[parent].children;
        node.parent = parent == i ? -1 : parent;
        node.rowInParent = int(siblings.size());
        siblings.push_back(i);
    }
}

const std::vector<int>& TreeModel::childrenOf(int node) const {
    return node < 0 ? fRoots : fNodes[node].children;
}

QModelIndex TreeModel::index(int row, int column, const QModelIndex& parent) const {
    if (column < 0 || column >= fColumns.size())
        return {};
    // Internal ids are node number plus one, so subtracting one gives -1 for the root level.
    const int parentNode = parent.isValid() ? int(parent.internalId()) - 1 : -1;
    const std::vector<int>& children = childrenOf(parentNode);
    if (row < 0 || row >= int(children.size()))
        return {};
    return createIndex(row, column, quintptr(children[row] + 1));
}

QModelIndex TreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    const int parentNode = fNodes[child.internalId() - 1].parent;
    if (parentNode < 0)
        return {};
    return createIndex(fNodes[parentNode].rowInParent, 0, quintptr(parentNode + 1));
}

int TreeModel::rowCount(const QModelIndex& parent) const {
    // Only items in column 0 have children.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return int(childrenOf(parent.isValid() ? int(parent.internalId()) - 1 : -1).size());
}

int TreeModel::columnCount(const QModelIndex&) const {
    return int(fColumns.size());
}

QVariant TreeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant value = fTable->value(storedRow(index), fColumns[index.column()]);
    // The display role shows the text formatted by TableModel::displayText; the edit role returns
    // the raw value.
    return role == Qt::DisplayRole ? QVariant(TableModel::displayText(value)) : value;
}

QVariant TreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= fColumns.size())
        return {};
    return fTable->field(fColumns[section]).name;
}

int TreeModel::storedRow(const QModelIndex& index) const {
    return index.isValid() ? fNodes[index.internalId() - 1].storedRow : -1;
}

QModelIndex TreeModel::indexOfStoredRow(int storedRow) const {
    if (storedRow < 0 || storedRow >= int(fNodeOfStored.size()) || fNodeOfStored[storedRow] < 0)
        return {};
    const int node = fNodeOfStored[storedRow];
    return createIndex(fNodes[node].rowInParent, 0, quintptr(node + 1));
}

QModelIndex TreeModel::currentIndex() const {
    return indexOfStoredRow(fTable->currentStoredRow());
}

void TreeModel::setCurrentIndex(const QModelIndex& index) {
    const int row = storedRow(index);
    // The table's cursor is set by visible position, so the stored row is converted first; an
    // unchanged row is skipped.
    if (row >= 0 && row != fTable->currentStoredRow())
        fTable->setRecNo(fTable->visibleIndexOf(row));
}

void TreeModel::onRowChanged(int storedRow) {
    const QModelIndex first = indexOfStoredRow(storedRow);
    // Emits for every column of the row; rows outside the tree are ignored.
    if (first.isValid())
        emit dataChanged(first, first.siblingAtColumn(int(fColumns.size()) - 1));
}
