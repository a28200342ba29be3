#pragma once

#include "field_def.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OrderedTextIndex;

// The single in-memory table behind every catalogue, the applicant record and the print
// tables: typed nullable columns, stored rows in their order, a current row, locate and
// lookup, browse/edit/insert states, an optional row filter and bound views.
//
// Rows are addressed two ways: a stored row (0..storedRowCount()-1, the order rows were
// loaded or appended) and a visible index (0..recordCount()-1, the rows the filter accepts
// in stored order). Navigation, locate and lookup work on visible rows unless told to search
// all rows. Null is an invalid QVariant; integers are int, dates QDate, texts QString.
class TMemTable : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class Scope { Visible, AllRows };

    using FilterFn = std::function<bool(const TMemTable& table, int storedRow)>;
    // A narrowing of a filter: only rows whose text in `column` (a stored text-like column)
    // starts with `prefix` can pass its predicate. An empty prefix narrows nothing.
    struct FilterRange {
        int column = -1;
        QString prefix;
    };
    // The range of the filter's present inputs, or none: then every row is tested.
    using FilterRangeFn = std::function<std::optional<FilterRange>(const TMemTable& table)>;
    using CalcFn = std::function<QVariant(const TMemTable& table, int storedRow)>;

    TMemTable(const QString& name, const FieldList& fields, QObject* parent = nullptr);
    ~TMemTable() override;

    const QString& tableName() const { return fName; }

    // Fields: the stored ones in order, then the calculated ones.
    int fieldCount() const { return int(fFields.size()); }
    int storedFieldCount() const { return fStoredFieldCount; }
    const FieldDef& field(int index) const { return fFields.at(index); }
    const FieldList& fields() const { return fFields; }
    int fieldIndex(QStringView name) const;   // -1 when absent
    int requireField(QStringView name) const; // throws DataError when absent
    void addCalculatedField(const FieldDef& def, CalcFn calc);
    // Columns whose locate and lookup go through a hash index (built on first use).
    void setIndexedFields(const QStringList& names);

    // Open: the table becomes usable with its stored rows. Close drops every row.
    bool isActive() const { return fState != State::Inactive; }
    void open();
    void close();

    // Bulk loading (the catalogue loader): the table must be closed; rows are appended
    // as they come, then open() makes them visible.
    void reserveRows(int count);
    void appendLoadedRow(const QVariantList& values); // stored fields only, already typed
    void appendTextCell(int column, QString value, bool isNull); // for text-like columns
    // Text cells kept as UTF-8 in `source` and converted when first read: the table keeps
    // `source` until it closes, so its bytes must be owned by it or live as long as the
    // program (a resource compiled in uncompressed); a cell is the bytes at offset, with the
    // catalogue file's backslash escapes when `escaped`. Never null.
    void setLoadSource(const QByteArray& source);
    void appendUtf8Cell(int column, qsizetype offset, qsizetype length, bool escaped);
    void appendIntegerCell(int column, qint32 value, bool isNull);
    void appendDateCell(int column, QDate value, bool isNull);
    void endLoadedRow(); // after one cell of every stored column

    // Stored values. A calculated column is computed on each read.
    int storedRowCount() const { return fRowCount; }
    QVariant value(int storedRow, int column) const;
    bool isNull(int storedRow, int column) const;
    // Text of a text-like stored column ("" for null) without a copy: for filters and sorting.
    const QString& textAt(int storedRow, int column) const;
    qint32 integerAt(int storedRow, int column) const; // 0 for null

    // Visible rows.
    int recordCount() const { return int(fVisible.size()); }
    int storedRowAt(int visibleIndex) const { return fVisible.at(visibleIndex); }
    int visibleIndexOf(int storedRow) const; // -1 when hidden

    // Navigation over visible rows. The cursor is a stored row: normally a visible one, but a
    // locate over all rows may put it on a row the filter hides (recNo() is then -1, and
    // next/prior continue from its place).
    int recNo() const { return fCurrent < 0 ? -1 : visibleIndexOf(fCurrent); }
    int currentStoredRow() const { return fCurrent; }
    bool isEmpty() const { return fVisible.empty(); }
    void first();
    void last();
    void next();  // at the last row sets eof
    void prior(); // at the first row sets bof
    bool eof() const { return fEof; }
    bool bof() const { return fBof; }
    void setRecNo(int visibleIndex);

    // Finds the first row whose column equals the value and makes it current; when none is
    // found the current row stays where it was. AllRows also searches the rows the filter hides.
    bool locate(QStringView field, const QVariant& value, Scope scope = Scope::Visible);
    int findRow(QStringView field, const QVariant& value, Scope scope = Scope::Visible) const;
    // Value of resultField in the first row whose keyField equals the value; null when none.
    // The current row does not move.
    QVariant lookup(QStringView keyField, const QVariant& value, QStringView resultField,
                    Scope scope = Scope::Visible) const;

    // Fields of the current row by name. In edit or insert mode reads see the pending values.
    QVariant fieldValue(QStringView name) const;
    QVariant fieldValue(int column) const;
    QString fieldText(QStringView name) const; // "" for null
    bool fieldIsNull(QStringView name) const { return !fieldValue(name).isValid(); }
    // Writes need edit or insert mode; texts longer than the field width are cut.
    void setFieldValue(QStringView name, const QVariant& value);
    void setFieldValue(int column, const QVariant& value);
    void clearField(QStringView name) { setFieldValue(name, QVariant()); }

    State state() const { return fState; }
    void edit();   // browse -> edit on the current row (an empty table starts an append)
    void append(); // insert mode on a new row at the end, every field null
    void post();
    void cancel();

    // Row filter: while filtered only rows the predicate accepts are visible. Switching it
    // on (or calling refilter) evaluates the predicate once per stored row; when the range
    // function names a range, once per row in it, found through an ordered index of the
    // range's column (built on first use, dropped with the hash indexes whenever rows change).
    // The range must hold every row the predicate can accept; the predicate alone decides
    // which of them pass. A range naming a column that is not a stored text throws DataError.
    void setFilter(FilterFn filter, FilterRangeFn range = {});
    bool isFiltered() const { return fFiltered; }
    void setFiltered(bool on);
    void refilter();

    // Nested suspension of bound views: while disabled no view signal is sent, and the
    // outermost enable sends one reset.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return fDisableCount > 0; }

signals:
    // The visible rows changed as a whole (open, close, filter, append, cancel of an insert).
    void layoutReset();
    // The values of one stored row changed (post, or a write in edit mode).
    void rowChanged(int storedRow);
    // The current row moved (visible index, -1 when none).
    void currentChanged(int recNo);
    void stateChanged(TMemTable::State state);

private:
    struct Column;
    struct Index;

    void checkActive() const;
    QVariant storedValue(int storedRow, int column) const;
    void writeStored(int storedRow, int column, const QVariant& value);
    QVariant coerce(int column, const QVariant& value) const;
    // The stored value a search key stands for, or null when no stored value can equal it.
    // Unlike a write nothing is cut or rounded: a text longer than the column, a number that
    // is not a whole 32-bit integer or a text that is not a date matches no row.
    QVariant searchKey(int column, const QVariant& key) const;
    void rebuildVisible();
    void clearVisible();
    std::optional<std::vector<int>> filterCandidates() const;
    void resetCursor();
    void moveCursor(int storedRow);
    const Index* indexFor(int column) const;
    const OrderedTextIndex& orderedIndexFor(int column) const;
    QByteArrayView keyOf(int storedRow, int column, std::vector<QByteArray>& kept) const;
    void dropIndexes();
    void dropIndexes(int column);
    void notifyReset();
    void notifyRow(int storedRow);
    void notifyCurrent();
    void setState(State state);
    void removeLastStoredRow();

    QString fName;
    FieldList fFields;
    int fStoredFieldCount = 0;
    std::vector<CalcFn> fCalcs;
    std::vector<std::unique_ptr<Column>> fColumns;
    int fRowCount = 0;
    QByteArray fSource; // bytes of the loaded catalogue file behind the UTF-8 cells
    std::vector<bool> fIndexedColumns;
    mutable std::vector<std::unique_ptr<Index>> fIndexes;
    mutable std::vector<std::unique_ptr<OrderedTextIndex>> fOrderedIndexes;

    std::vector<int> fVisible;
    std::vector<int> fVisibleOfStored; // stored row -> visible index or -1
    FilterFn fFilter;
    FilterRangeFn fFilterRange;
    bool fFiltered = false;

    State fState = State::Inactive;
    int fCurrent = -1; // stored row under the cursor, -1 when none
    bool fEof = true;
    bool fBof = true;
    QVariantList fBuffer; // pending values in edit/insert mode
    int fEditRow = -1;    // stored row being edited or inserted

    int fDisableCount = 0;
    bool fPendingReset = false;
};
