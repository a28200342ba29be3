#pragma once

#include <QString>
#include <QVariant>

class TMemTable;

// Evaluates the table's filter again (switching it on when it is off) and puts the cursor on
// the first row the filter admits.
void ReapplyFilter(TMemTable& table);

// Moves the cursor to the first admitted row whose text field equals the value exactly (the
// whole text, letter case included; a value longer than the field finds nothing). False, and
// the cursor stays, when there is none or the value is null.
bool LocateExact(TMemTable& table, const QString& field, const QVariant& value);
