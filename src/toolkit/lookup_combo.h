#pragma once

#include <QComboBox>
#include <QVariant>

class FieldBinding;
class QLabel;
class TableModel;
class TMemTable;

// A fixed drop-down list of one column of a table, keyed by another (the region selector):
// the list shows listField of the table's visible rows, and the value is the keyField of the
// chosen row. It does not move the table's current row and does not own the table.
//
// The value is what was last set or chosen. A key that names no row of the list is kept as it
// is: the box then shows nothing and value() still reports that key, not null. When the
// table's rows change (a filter) the box shows the row of the kept key again, if any.
//
// The open list shows exactly dropDownRows() rows (fewer only when the list is shorter), with
// a scroll bar beyond them, whatever the platform style does with menu-like pop-ups. An empty
// list opens on "Відсутні дані".
//
// Bound to a field of another table (the applicant record), the box shows the field's value,
// null included, and the user's choice is written into the field at once.
//
// With the list closed, the arrow keys step from the row last chosen, also when a handler
// refused that choice and emptied the box: every row can be reached by stepping on.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    LookupCombo(TMemTable* table, const QString& keyField, const QString& listField,
                QWidget* parent = nullptr);
    ~LookupCombo() override;

    // Binds the value to a field (the box shows the field's value at once) or detaches it.
    void bind(TMemTable* table, const QString& field);
    void unbind();
    bool isBound() const;

    TMemTable* table() const { return fTable; }

    // The key held; null when none was set or chosen.
    QVariant value() const { return fValue; }
    // Holds the key (null clears the box) and emits valueChanged when it differs from the key
    // held before, so code that sets a value runs the same handler as the user's choice.
    void setValue(const QVariant& key);

    int dropDownRows() const { return maxVisibleItems(); }
    void setDropDownRows(int rows);

    // The key of a list row; null outside the list.
    QVariant keyAt(int row) const;
    // The list row of a key; -1 when the key names no row.
    int rowOfKey(const QVariant& key) const;

    void showPopup() override;
    void hidePopup() override;

signals:
    // The key held changed, by the user's choice (posted at once), by setValue or by a change
    // of the bound field.
    void valueChanged(const QVariant& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    // A list over the model's rows (the box takes it over), whose column keyColumn holds the
    // keys and column 0 the texts shown.
    LookupCombo(TableModel* model, int keyColumn, QWidget* parent);
    TableModel* tableModel() const { return fModel; }

private:
    void onActivated(int row);
    void showHeldValue();

    TMemTable* fTable;
    TableModel* fModel;
    int fKeyColumn;
    QVariant fValue;
    int fChosenRow = -1; // the row last chosen by the user, kept when the choice was refused
    QLabel* fEmptyPopup = nullptr;
    FieldBinding* fBinding;
    bool fShowingField = false; // the value comes from the bound field
};
