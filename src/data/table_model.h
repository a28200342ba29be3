#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class TMemTable;

// A flat item model over the visible rows of a table, for lists, lookup boxes and grids.
// Columns are the given fields (all fields when none are given). The model follows the
// table's current row (currentRowChanged) and moves it (setCurrentRow). It does not own the
// table, which must outlive it.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableModel(TMemTable* table, const QStringList& fields = {},
                        QObject* parent = nullptr);

    TMemTable* table() const { return fTable; }
    int fieldColumn(int modelColumn) const { return fColumns.at(modelColumn); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table's current visible row, -1 when there is none or it is hidden.
    int currentRow() const;
    void setCurrentRow(int row);

    // Display text of a value: dates as dd.MM.yyyy, null as "".
    static QString displayText(const QVariant& value);

signals:
    void currentRowChanged(int row);

private:
    void onRowChanged(int storedRow);

    TMemTable* fTable;
    QList<int> fColumns;
};
