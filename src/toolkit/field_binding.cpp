/*
 * Keeps an editor in step with one table field. bind() subscribes to the table's row, current-row,
 * layout and state signals, and each of them leads to refresh(), which emits fieldChanged only
 * when the value differs from the one last reported (fShown). post() writes through the table with
 * fPosting set, so the signals the write raises are ignored. It then reports what was stored only
 * if that differs from what the editor sent.
 */
#include "field_binding.h"

#include "data/mem_table.h"

#include <QScopeGuard>

bool SameValue(const QVariant& a, const QVariant& b) {
    // Two invalid values count as the same; one invalid and one valid never do.
    if (a.isValid() != b.isValid())
        return false;
    return !a.isValid() || a == b;
}

FieldBinding::FieldBinding(QObject* parent) : QObject(parent) {
}

void FieldBinding::bind(TMemTable* table, const QString& field) {
    unbind();
    // Looked up before any member is set, so a missing field throws with the binding left unbound
    // by the unbind() above.
    fColumn = table->requireField(field);
    fTable = table;
    fField = field;
    connect(table, &TMemTable::rowChanged, this, [this](int storedRow) {
        // Changes to rows other than the current one are ignored.
        if (storedRow == fTable->currentStoredRow())
            refresh();
    });
    connect(table, &TMemTable::currentChanged, this, &FieldBinding::refresh);
    connect(table, &TMemTable::layoutReset, this, &FieldBinding::refresh);
    connect(table, &TMemTable::stateChanged, this, &FieldBinding::refresh);
    fShown = fieldValue();
    emit fieldChanged(fShown);
}

void FieldBinding::unbind() {
    if (fTable)
        disconnect(fTable, nullptr, this, nullptr);
    fTable = nullptr;
    fField.clear();
    fColumn = -1;
    fShown = QVariant();
}

bool FieldBinding::hasRow() const {
    return fTable && fTable->isActive() && fTable->currentStoredRow() >= 0;
}

QVariant FieldBinding::fieldValue() const {
    return hasRow() ? fTable->fieldValue(fColumn) : QVariant();
}

void FieldBinding::post(const QVariant& value) {
    if (!hasRow())
        return;
    {
        // The table's own signals come back here while it is written.
        const bool wasPosting = fPosting;
        fPosting = true;
        const auto restore = qScopeGuard([&] { fPosting = wasPosting; });
        if (fTable->state() == TMemTable::State::Browse) {
            fTable->edit();
            fTable->setFieldValue(fColumn, value);
            fTable->post();
        } else {
            fTable->setFieldValue(fColumn, value);
        }
    }
    const QVariant stored = fieldValue();
    const bool differs = !SameValue(stored, value);
    fShown = stored;
    if (differs)
        emit fieldChanged(stored);
}

void FieldBinding::refresh() {
    if (fPosting)
        return;
    const QVariant value = fieldValue();
    if (SameValue(value, fShown))
        return;
    fShown = value;
    emit fieldChanged(value);
}
