/*
 * Presents a TMemTable's visible rows as a Qt table model. Each model row is a visible index,
 * translated to its stored row on every read, and each model column is a field index chosen at
 * construction. The table's signals drive the model: a layout reset becomes a full model reset,
 * and a changed stored row becomes dataChanged over that row when it is visible. A cursor move is
 * passed on as currentRowChanged.
 */
#include "table_model.h"

#include "mem_table.h"

#include <QDate>

TableModel::TableModel(TMemTable* table, const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), fTable(table) {
    // An empty list takes every field, the calculated ones included, since fieldCount counts them
    // after the stored fields.
    if (fields.isEmpty()) {
        for (int i = 0; i < table->fieldCount(); ++i)
            fColumns << i;
    } else {
        // requireField throws DataError for an unknown name, so a bad name fails the construction
        // instead of leaving a column of -1.
        for (const QString& name : fields)
            fColumns << table->requireField(name);
    }
    connect(table, &TMemTable::layoutReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(table, &TMemTable::rowChanged, this, &TableModel::onRowChanged);
    connect(table, &TMemTable::currentChanged, this,
            [this](int row) { emit currentRowChanged(row); });
}

int TableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : fTable->recordCount();
}

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fColumns.size());
}

QString TableModel::displayText(const QVariant& value) {
    if (!value.isValid())
        return {};
    // A date such as QDate(2001, 3, 9) shows as 09.03.2001; any other value uses QVariant's own
    // text conversion.
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(u"dd.MM.yyyy");
    return value.toString();
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // index.row() is a visible index, and storedRowAt maps it to the stored row, so a filtered
    // table shows only the rows the filter accepts.
    const QVariant value =
        fTable->value(fTable->storedRowAt(index.row()), fColumns[index.column()]);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(value);
    case Qt::EditRole:
        return value;
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= fColumns.size())
        return {};
    return fTable->field(fColumns[section]).name;
}

int TableModel::currentRow() const {
    return fTable->recNo();
}

void TableModel::setCurrentRow(int row) {
    if (row != fTable->recNo())
        fTable->setRecNo(row);
}

void TableModel::onRowChanged(int storedRow) {
    // A row the filter hides has visible index -1, and no signal is sent for it.
    const int row = fTable->visibleIndexOf(storedRow);
    if (row >= 0 && !fColumns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(fColumns.size()) - 1));
}
