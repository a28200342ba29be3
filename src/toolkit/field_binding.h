#pragma once

#include "data/mem_table.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

// Ties an editor to one field of a table's current row: the editor shows what
// the field holds (null included) and every value the editor takes is written
// into the field at once. A table in edit or insert mode (the applicant record)
// takes the value into its open row; a table in browse mode is put into edit
// mode, written and posted. The binding does not own the table.
class FieldBinding : public QObject {
    Q_OBJECT
public:
    explicit FieldBinding(QObject* parent = nullptr);

    // Attaches to the field and emits fieldChanged with its value; throws
    // DataError when the table has no such field.
    void bind(TMemTable* table, const QString& field);
    // Detaches: later values stay in the editor only.
    void unbind();
    bool isBound() const { return fTable != nullptr; }
    TMemTable* table() const { return fTable; }
    const QString& field() const { return fField; }

    // The field's value in the current row; null when unbound or the table has no
    // row.
    QVariant fieldValue() const;
    // Writes the value into the field; nothing when unbound or the table has no
    // row.
    void post(const QVariant& value);

signals:
    // The field's value as the table now holds it, when it differs from the value
    // last reported: after bind() (always), a write by someone else, a move of
    // the current row or a reset of the rows. A write into another field of the
    // row reports nothing. A value posted through the binding is reported only
    // when the table stored something else (a text cut to the field's width).
    void fieldChanged(const QVariant& value);

private:
    bool hasRow() const;
    void refresh();

    QPointer<TMemTable> fTable;
    QString fField;
    int fColumn = -1;
    QVariant fShown; // the value last reported
    bool fPosting = false;
};

// Null and a value differ; two values are compared as values.
bool SameValue(const QVariant& a, const QVariant& b);
