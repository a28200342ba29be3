/*
 * Moves the in-memory table's cursor. ReapplyFilter refreshes the filter, or turns it on, and then
 * rewinds; LocateExact compares a row's stored text before it moves the cursor.
 */
#include "catalogue_position.h"

#include "data/mem_table.h"

void ReapplyFilter(TMemTable& table) {
    if (table.isFiltered())
        table.refilter();
    else
        table.setFiltered(true);
    table.first();
}

bool LocateExact(TMemTable& table, const QString& field, const QVariant& value) {
    if (value.isNull())
        return false;
    const QString text = value.toString();
    const int row = table.findRow(field, text);
    // The row that was found must hold exactly the value's text; only then does locate move the
    // cursor.
    if (row < 0 || table.textAt(row, table.requireField(field)) != text)
        return false;
    return table.locate(field, text);
}
