/*
 * Stores an in-memory table column by column and builds on it a cursor, a filtered list of visible
 * rows, an edit buffer and lookup indexes made on demand. Each stored field has a Column whose
 * vectors grow by one cell per row, while a calculated field has only a function in fCalcs,
 * numbered after the stored columns. Loading appends cells through the append*Cell methods and
 * endLoadedRow; text loaded from a catalogue stays a span into fSource until first read. Edits
 * collect in fBuffer under edit or append and reach the columns only in post, and each write drops
 * the affected indexes, which indexFor and orderedIndexFor rebuild on next use. Signals to bound
 * views pass through the notify methods so disableControls can fold them into one reset.
 */
#include "mem_table.h"

#include "catalogue_format.h"
#include "data_error.h"
#include "ordered_text_index.h"

#include <QCoreApplication>
#include <optional>

namespace {

// Translated in the "Toolkit" context; used for the DataError messages of this file.
QString toolkitText(const char* text) {
    return QCoreApplication::translate("Toolkit", text);
}

// A shared empty string, so textAt can return a reference for columns that hold no texts.
const QString& emptyText() {
    static const QString empty;
    return empty;
}

} // namespace

// Only the vectors of the column's type are filled, while nulls holds one flag per stored row for
// every type; texts and spans are mutable so const readers can convert a span and cache the
// result.
struct TMemTable::Column {
    // Where a text cell loaded from a catalogue file sits in the table's source bytes. Such a
    // cell is converted to a QString when first read: most cells of the large catalogues are
    // never read, and loading stays a scan over the bytes.
    struct Utf8Span {
        quint32 offset;
        quint32 length; // kConverted once texts holds the value; kEscaped bit: has escapes
    };
    // The top bit of length flags escapes, so a span's byte length has to fit in the lower 31
    // bits.
    static constexpr quint32 kConverted = 0xFFFFFFFFu;
    static constexpr quint32 kEscaped = 0x80000000u;

    FieldType type;
    mutable std::vector<QString> texts;
    mutable std::vector<Utf8Span> spans; // parallel to texts
    std::vector<qint32> ints;
    std::vector<QDate> dates;
    std::vector<quint8> nulls;

    void clear() {
        texts.clear();
        spans.clear();
        ints.clear();
        dates.clear();
        nulls.clear();
    }
    // Reserves only the vectors this column's type uses.
    void reserve(int n) {
        nulls.reserve(n);
        if (type == FieldType::Integer) {
            ints.reserve(n);
        } else if (type == FieldType::Date) {
            dates.reserve(n);
        } else {
            texts.reserve(n);
            spans.reserve(n);
        }
    }
    // A cell appended as text is already converted, so its span never refers to the source bytes.
    void pushText(QString value) {
        texts.push_back(std::move(value));
        spans.push_back({0, kConverted});
    }
    void popText() {
        texts.pop_back();
        spans.pop_back();
    }
    // Marking the cell converted keeps text() from decoding the old source bytes over the new
    // value.
    void setText(int row, QString value) {
        texts[row] = std::move(value);
        spans[row].length = kConverted;
    }
    // Where a loaded cell's text sits in the source while it is still those bytes, unconverted
    // and without escapes; none otherwise.
    std::optional<Utf8Span> plainUtf8(int row) const {
        const Utf8Span span = spans[row];
        if (span.length == kConverted || (span.length & kEscaped))
            return std::nullopt;
        return span;
    }
    // Converts on first read and caches the result: escaped bytes are unescaped, with the result
    // unchecked because the loader admitted only fields whose escapes are valid, and plain bytes
    // are decoded as UTF-8; later reads return texts[row] directly.
    const QString& text(int row, const QByteArray& source) const {
        Utf8Span& span = spans[row];
        if (span.length != kConverted) {
            const char* begin = source.constData() + span.offset;
            const quint32 length = span.length & ~kEscaped;
            if (span.length & kEscaped)
                CatalogueFormat::unescape(QByteArrayView(begin, length), texts[row]);
            else
                texts[row] = QString::fromUtf8(begin, length);
            span.length = kConverted;
        }
        return texts[row];
    }
};

// Stored rows by key text, each list in stored order.
// Rows by the key of a column (keyOf): the first stored row of each key, and the rows sharing
// a key chained in stored order. Any change to the column's rows drops the index first.
struct TMemTable::Index {
    QHash<QByteArrayView, int> firstRowPlusOne; // 0, the value a new key starts with: none yet
    std::vector<int> nextRow;         // stored row -> the next row with its key, -1 after the last
    std::vector<int> lastRow;         // first row of a key -> its last row, while building
    std::vector<QByteArray> keptKeys; // the keys keyOf made for this index

    // Chains rows of one key without lists per key. For a key in rows 2, 5 and 7: row 2 sets first
    // to 3 and lastRow[2] to 2; row 5 sets nextRow[2] to 5 and lastRow[2] to 5; row 7 sets
    // nextRow[5] to 7. Rows must arrive in ascending order, as indexFor adds them.
    void add(QByteArrayView key, int row) {
        int& first = firstRowPlusOne[key];
        if (first == 0) {
            first = row + 1;
            lastRow[row] = row;
            return;
        }
        int& last = lastRow[first - 1];
        nextRow[last] = row;
        last = row;
    }
    // The first stored row with the key, -1 when none.
    int firstRow(QByteArrayView key) const { return firstRowPlusOne.value(key) - 1; }
};

// Every field given here is stored and gets a Column; addCalculatedField later appends to fFields
// only, so the index vectors below are sized for stored columns.
TMemTable::TMemTable(const QString& name, const FieldList& fields, QObject* parent)
    : QObject(parent), fName(name), fFields(fields), fStoredFieldCount(int(fields.size())) {
    setObjectName(name);
    for (const FieldDef& def : fields) {
        auto column = std::make_unique<Column>();
        column->type = def.type;
        fColumns.push_back(std::move(column));
    }
    fIndexedColumns.assign(fields.size(), false);
    fIndexes.resize(fields.size());
    fOrderedIndexes.resize(fields.size());
}

TMemTable::~TMemTable() = default;

int TMemTable::fieldIndex(QStringView name) const {
    for (int i = 0; i < fieldCount(); ++i)
        if (fFields[i].name == name)
            return i;
    return -1;
}

int TMemTable::requireField(QStringView name) const {
    int index = fieldIndex(name);
    if (index < 0)
        throw DataError(toolkitText("%1: Field '%2' not found").arg(fName, name.toString()));
    return index;
}

// A calculated field's column is fStoredFieldCount plus its place in fCalcs: with 3 stored fields,
// the first calculated one is column 3 and runs fCalcs[0]. It has no Column, so it cannot be
// written or indexed.
void TMemTable::addCalculatedField(const FieldDef& def, CalcFn calc) {
    fFields.append(def);
    fCalcs.push_back(std::move(calc));
}

// Only marks columns; indexes are built on first lookup. A calculated field in names throws after
// any earlier names were marked.
void TMemTable::setIndexedFields(const QStringList& names) {
    for (const QString& name : names) {
        int column = requireField(name);
        if (column >= fStoredFieldCount)
            throw DataError(toolkitText("%1: a calculated field cannot be indexed").arg(fName));
        fIndexedColumns[column] = true;
    }
}

// Inactive is the closed state; the cursor, search and edit methods call this first.
void TMemTable::checkActive() const {
    if (fState == State::Inactive)
        throw DataError(
            toolkitText("%1: Cannot perform this operation on a closed dataset").arg(fName));
}

// ---- open, close, loading ------------------------------------------------------------------

void TMemTable::open() {
    // A fresh open shows rows through the current filter, with the cursor on the first visible
    // row.
    if (isActive())
        return;
    setState(State::Browse);
    rebuildVisible();
    resetCursor();
    notifyReset();
}

// Releasing fSource ends every loaded span along with the cells; views are notified only when the
// table was open, so a repeated close sends nothing.
void TMemTable::close() {
    bool wasActive = isActive();
    for (auto& column : fColumns)
        column->clear();
    fRowCount = 0;
    fSource.clear();
    fBuffer.clear();
    fEditRow = -1;
    dropIndexes();
    fVisible.clear();
    fVisibleOfStored.clear();
    fCurrent = -1;
    fEof = fBof = true;
    setState(State::Inactive);
    if (wasActive)
        notifyReset();
}

void TMemTable::reserveRows(int count) {
    for (auto& column : fColumns)
        column->reserve(count);
}

// A null text cell still gets an empty QString, so texts, spans and nulls keep one entry per row.
void TMemTable::appendTextCell(int column, QString value, bool isNull) {
    Column& c = *fColumns[column];
    c.pushText(isNull ? QString() : std::move(value));
    c.nulls.push_back(isNull);
}

void TMemTable::setLoadSource(const QByteArray& source) {
    fSource = source;
}

// Records a text cell as bytes of fSource; the empty QString is a placeholder that Column::text
// fills on first read. setLoadSource must already hold the buffer these offsets refer to.
void TMemTable::appendUtf8Cell(int column, qsizetype offset, qsizetype length, bool escaped) {
    Column& c = *fColumns[column];
    c.texts.emplace_back();
    c.spans.push_back({quint32(offset), quint32(length) | (escaped ? Column::kEscaped : 0u)});
    c.nulls.push_back(false);
}

void TMemTable::appendIntegerCell(int column, qint32 value, bool isNull) {
    Column& c = *fColumns[column];
    c.ints.push_back(isNull ? 0 : value);
    c.nulls.push_back(isNull);
}

void TMemTable::appendDateCell(int column, QDate value, bool isNull) {
    Column& c = *fColumns[column];
    c.dates.push_back(isNull ? QDate() : value);
    c.nulls.push_back(isNull);
}

// A row counts only once every column has its cell: each column's nulls must now hold exactly
// fRowCount flags.
void TMemTable::endLoadedRow() {
    ++fRowCount;
    for (const auto& column : fColumns)
        if (int(column->nulls.size()) != fRowCount)
            throw DataError(toolkitText("%1: a loaded row misses cells").arg(fName));
}

// Each value is coerced to its column type, cutting long text and throwing on a bad integer or
// date; indexes are dropped because the rows changed.
void TMemTable::appendLoadedRow(const QVariantList& values) {
    if (values.size() != fStoredFieldCount)
        throw DataError(toolkitText("%1: expected %2 values, got %3")
                            .arg(fName)
                            .arg(fStoredFieldCount)
                            .arg(values.size()));
    for (int i = 0; i < fStoredFieldCount; ++i) {
        QVariant v = coerce(i, values[i]);
        switch (fFields[i].type) {
        case FieldType::Integer:
            appendIntegerCell(i, v.toInt(), !v.isValid());
            break;
        case FieldType::Date:
            appendDateCell(i, v.toDate(), !v.isValid());
            break;
        default:
            appendTextCell(i, v.toString(), !v.isValid());
        }
    }
    endLoadedRow();
    dropIndexes();
}

// ---- stored values ----------------------------------------------------------------------------

QVariant TMemTable::storedValue(int storedRow, int column) const {
    // A null cell gives an invalid QVariant; a text cell is converted on demand.
    const Column& c = *fColumns[column];
    if (c.nulls[storedRow])
        return {};
    switch (c.type) {
    case FieldType::Integer:
        return c.ints[storedRow];
    case FieldType::Date:
        return c.dates[storedRow];
    default:
        return c.text(storedRow, fSource);
    }
}

QVariant TMemTable::value(int storedRow, int column) const {
    if (column >= fStoredFieldCount)
        return fCalcs[column - fStoredFieldCount](*this, storedRow);
    return storedValue(storedRow, column);
}

// For stored columns the flag is read without converting text; a calculated field is null when its
// function returns an invalid QVariant.
bool TMemTable::isNull(int storedRow, int column) const {
    if (column >= fStoredFieldCount)
        return !value(storedRow, column).isValid();
    return fColumns[column]->nulls[storedRow];
}

// Integer and date columns hold no texts and read as the shared empty string instead of indexing
// an empty vector.
const QString& TMemTable::textAt(int storedRow, int column) const {
    const Column& c = *fColumns[column];
    if (c.texts.empty())
        return emptyText();
    return c.text(storedRow, fSource);
}

// Non-integer columns hold no ints and read as 0.
qint32 TMemTable::integerAt(int storedRow, int column) const {
    const Column& c = *fColumns[column];
    return c.ints.empty() ? 0 : c.ints[storedRow];
}

// Invalid or null input becomes an invalid QVariant, meaning null. A date takes anything QVariant
// converts to QDate, or text as day.month.four-digit year. Text longer than the width is cut:
// width 5 turns "abcdefg" into "abcde".
QVariant TMemTable::coerce(int column, const QVariant& value) const {
    if (!value.isValid() || value.isNull())
        return {};
    const FieldDef& def = fFields[column];
    switch (def.type) {
    case FieldType::Integer: {
        bool ok = false;
        int result = value.toInt(&ok);
        if (!ok)
            throw DataError(toolkitText("'%1' is not a valid integer value for field '%2'")
                                .arg(value.toString(), def.name));
        return result;
    }
    case FieldType::Date: {
        QDate date = value.toDate();
        if (!date.isValid())
            date = QDate::fromString(value.toString(), u"dd.MM.yyyy");
        if (!date.isValid())
            throw DataError(toolkitText("'%1' is not a valid date for field '%2'")
                                .arg(value.toString(), def.name));
        return date;
    }
    default: {
        QString text = value.toString();
        if (def.width > 0 && text.size() > def.width)
            text.truncate(def.width);
        return text;
    }
    }
}

// Expects an already coerced value; only this column's indexes are dropped, since no other column
// changed.
void TMemTable::writeStored(int storedRow, int column, const QVariant& value) {
    Column& c = *fColumns[column];
    bool null = !value.isValid();
    c.nulls[storedRow] = null;
    switch (c.type) {
    case FieldType::Integer:
        c.ints[storedRow] = null ? 0 : value.toInt();
        break;
    case FieldType::Date:
        c.dates[storedRow] = null ? QDate() : value.toDate();
        break;
    default:
        c.setText(storedRow, null ? QString() : value.toString());
    }
    dropIndexes(column);
}

// ---- visible rows and cursor --------------------------------------------------------------------

int TMemTable::visibleIndexOf(int storedRow) const {
    // Negative rows and rows past fVisibleOfStored count as hidden.
    if (storedRow < 0 || storedRow >= int(fVisibleOfStored.size()))
        return -1;
    return fVisibleOfStored[storedRow];
}

// Fills fVisible in ascending stored order, from the filter's candidate rows or from every row,
// and each row still has to pass fFilter; next and prior rely on that order for their binary
// searches.
void TMemTable::rebuildVisible() {
    const bool filtering = fFiltered && fFilter;
    const auto candidates = filtering ? filterCandidates() : std::nullopt;
    clearVisible();
    fVisible.reserve(fRowCount);
    const auto admit = [&](int row) {
        if (filtering && !fFilter(*this, row))
            return;
        fVisibleOfStored[row] = int(fVisible.size());
        fVisible.push_back(row);
    };
    if (candidates) {
        for (int row : *candidates)
            admit(row);
        return;
    }
    for (int row = 0; row < fRowCount; ++row)
        admit(row);
}

// Only the rows visible so far are marked hidden again, so that a narrowed filter costs the
// rows it visits rather than the rows of the table.
void TMemTable::clearVisible() {
    const int marked = int(fVisibleOfStored.size());
    for (int row : fVisible)
        if (row < marked)
            fVisibleOfStored[row] = -1;
    // Growing adds new rows as hidden; shrinking drops the slots of rows that no longer exist.
    fVisibleOfStored.resize(fRowCount, -1);
    fVisible.clear();
}

// The rows in the filter's range, in stored order; none when it names no range (then every
// row is a candidate).
std::optional<std::vector<int>> TMemTable::filterCandidates() const {
    if (!fFilterRange)
        return std::nullopt;
    const std::optional<FilterRange> range = fFilterRange(*this);
    // An empty prefix would match every row, so it counts as no range.
    if (!range || range->prefix.isEmpty())
        return std::nullopt;
    // The prefix becomes UTF-8 because the ordered index compares keyOf's UTF-8 bytes.
    return orderedIndexFor(range->column).rowsStartingWith(range->prefix.toUtf8());
}

// BOF is set even when rows are visible; EOF only when none are.
void TMemTable::resetCursor() {
    fCurrent = fVisible.empty() ? -1 : fVisible.front();
    fBof = true;
    fEof = fVisible.empty();
}

// A pending edit or insert is posted first, so leaving a row commits its changes; currentChanged
// fires only when the row differs, and BOF and EOF are left to the caller.
void TMemTable::moveCursor(int storedRow) {
    if (fState == State::Edit || fState == State::Insert)
        post();
    bool moved = storedRow != fCurrent;
    fCurrent = storedRow;
    if (moved)
        notifyCurrent();
}

void TMemTable::first() {
    checkActive();
    moveCursor(fVisible.empty() ? -1 : fVisible.front());
    fBof = true;
    fEof = fVisible.empty();
}

void TMemTable::last() {
    checkActive();
    moveCursor(fVisible.empty() ? -1 : fVisible.back());
    fEof = true;
    fBof = fVisible.empty();
}

void TMemTable::next() {
    checkActive();
    fBof = false;
    if (fVisible.empty()) {
        fEof = true;
        return;
    }
    int index = recNo();
    if (index < 0) { // on a hidden row: continue with the next visible one after it
        // fVisible is sorted by stored row, so upper_bound finds the first visible row after the
        // hidden current one.
        auto it = std::upper_bound(fVisible.begin(), fVisible.end(), fCurrent);
        if (it == fVisible.end()) {
            fEof = true;
            return;
        }
        moveCursor(*it);
        fEof = false;
        return;
    }
    if (index + 1 >= int(fVisible.size())) {
        fEof = true;
        return;
    }
    moveCursor(fVisible[index + 1]);
    fEof = false;
}

void TMemTable::prior() {
    checkActive();
    fEof = false;
    if (fVisible.empty()) {
        fBof = true;
        return;
    }
    int index = recNo();
    if (index < 0) {
        // lower_bound gives the first visible row not before the current one; the entry before it
        // is the previous visible row.
        auto it = std::lower_bound(fVisible.begin(), fVisible.end(), fCurrent);
        if (it == fVisible.begin()) {
            fBof = true;
            return;
        }
        moveCursor(*std::prev(it));
        fBof = false;
        return;
    }
    if (index == 0) {
        fBof = true;
        return;
    }
    moveCursor(fVisible[index - 1]);
    fBof = false;
}

// An out-of-range index leaves the cursor where it is and sends nothing.
void TMemTable::setRecNo(int visibleIndex) {
    checkActive();
    if (visibleIndex < 0 || visibleIndex >= int(fVisible.size()))
        return;
    moveCursor(fVisible[visibleIndex]);
    fBof = fEof = false;
}

// ---- locate and lookup ------------------------------------------------------------------------

const TMemTable::Index* TMemTable::indexFor(int column) const {
    // Calculated and unindexed columns get nullptr, and findRow scans them instead. Only non-null
    // cells are added, so a null never matches a key; lastRow is needed only while building and is
    // released afterwards.
    if (column >= fStoredFieldCount || !fIndexedColumns[column])
        return nullptr;
    if (!fIndexes[column]) {
        auto index = std::make_unique<Index>();
        const Column& c = *fColumns[column];
        index->firstRowPlusOne.reserve(fRowCount);
        index->nextRow.assign(fRowCount, -1);
        index->lastRow.assign(fRowCount, -1);
        for (int row = 0; row < fRowCount; ++row)
            if (!c.nulls[row])
                index->add(keyOf(row, column, index->keptKeys), row);
        index->lastRow = {};
        fIndexes[column] = std::move(index);
    }
    return fIndexes[column].get();
}

// Built on first use over every stored row; null cells hold empty text and so index under the
// empty key. Only textual columns qualify.
const OrderedTextIndex& TMemTable::orderedIndexFor(int column) const {
    if (column < 0 || column >= fStoredFieldCount || !fFields[column].isTextual())
        throw DataError(toolkitText("%1: a filter range needs a stored text field").arg(fName));
    std::unique_ptr<OrderedTextIndex>& index = fOrderedIndexes[column];
    if (!index) {
        std::vector<QByteArrayView> keys(fRowCount);
        std::vector<QByteArray> kept;
        for (int row = 0; row < fRowCount; ++row)
            keys[row] = keyOf(row, column, kept);
        index = std::make_unique<OrderedTextIndex>(keys);
    }
    return *index;
}

// A cell as the indexes compare it, in UTF-8: the catalogue file's own bytes while the cell
// is held as them without escapes, so that indexing converts no cell; else the bytes of its
// number or text, kept in `kept` (their data does not move when the vector grows).
QByteArrayView TMemTable::keyOf(int storedRow, int column, std::vector<QByteArray>& kept) const {
    // Integer 42 becomes "42", the same text findRow builds from a searched integer, so both sides
    // compare equal.
    const Column& c = *fColumns[column];
    if (c.type == FieldType::Integer)
        return kept.emplace_back(QByteArray::number(c.ints[storedRow]));
    // This path neither converts nor copies: the view points into fSource, which stays until
    // close.
    if (const auto bytes = c.plainUtf8(storedRow))
        return QByteArrayView(fSource.constData() + bytes->offset, bytes->length);
    // Escaped or already converted cells are compared by their text, converted here if still
    // needed.
    return kept.emplace_back(c.text(storedRow, fSource).toUtf8());
}

// The one way indexes go: whenever a stored value, a row or the rows change.
void TMemTable::dropIndexes() {
    // Dropped indexes are rebuilt on next use by indexFor and orderedIndexFor.
    for (int column = 0; column < fStoredFieldCount; ++column)
        dropIndexes(column);
}

void TMemTable::dropIndexes(int column) {
    fIndexes[column].reset();
    fOrderedIndexes[column].reset();
}

// Gives the value a matching cell would hold, or an invalid QVariant when no cell can match, so
// findRow stops at once. An integer key must be decimal text within qint32, so "3000000000" gives
// none; text longer than the width gives none, since stored text never exceeds it; a bad date
// gives none instead of throwing.
QVariant TMemTable::searchKey(int column, const QVariant& key) const {
    if (!key.isValid() || key.isNull())
        return {};
    const FieldDef& def = fFields[column];
    switch (def.type) {
    case FieldType::Integer: {
        bool ok = false;
        const qlonglong number = key.toString().toLongLong(&ok);
        if (!ok || number != qint32(number))
            return {};
        return int(number);
    }
    case FieldType::Date:
        try {
            return coerce(column, key);
        } catch (const DataError&) {
            return {};
        }
    default: {
        const QString text = key.toString();
        if (def.width > 0 && text.size() > def.width)
            return {};
        return text;
    }
    }
}

// Returns the lowest stored row whose value equals the key, among visible rows unless scope is
// AllRows; the index chains rows in stored order, so both paths find the same row.
int TMemTable::findRow(QStringView field, const QVariant& key, Scope scope) const {
    checkActive();
    const int column = requireField(field);
    const QVariant wanted = searchKey(column, key);
    if (!wanted.isValid())
        return -1;
    auto accept = [&](int row) { return scope == Scope::AllRows || fVisibleOfStored[row] >= 0; };
    if (const Index* index = indexFor(column)) {
        // Integer keys become decimal text because keyOf indexes integers that way.
        QString text = fFields[column].type == FieldType::Integer ? QString::number(wanted.toInt())
                                                                  : wanted.toString();
        for (int row = index->firstRow(text.toUtf8()); row >= 0; row = index->nextRow[row])
            if (accept(row))
                return row;
        return -1;
    }
    // Without an index every row's value is compared, converting text cells on the way.
    for (int row = 0; row < fRowCount; ++row)
        if (accept(row) && value(row, column) == wanted)
            return row;
    return -1;
}

// With no match the cursor stays and false is returned; with a match moveCursor first posts any
// pending edit.
bool TMemTable::locate(QStringView field, const QVariant& value, Scope scope) {
    int row = findRow(field, value, scope);
    if (row < 0)
        return false;
    moveCursor(row);
    fBof = fEof = false;
    return true;
}

QVariant TMemTable::lookup(QStringView keyField, const QVariant& value, QStringView resultField,
                           Scope scope) const {
    // The cursor never moves here; an unknown result field throws before the search runs.
    int resultColumn = requireField(resultField);
    int row = findRow(keyField, value, scope);
    if (row < 0)
        return {};
    return this->value(row, resultColumn);
}

// ---- current row fields -------------------------------------------------------------------------

QVariant TMemTable::fieldValue(int column) const {
    // While editing, the edit row's stored fields come from fBuffer, so unposted changes are seen;
    // calculated fields still read the stored row.
    checkActive();
    if ((fState == State::Edit || fState == State::Insert) && column < fStoredFieldCount &&
        fCurrent == fEditRow)
        return fBuffer[column];
    if (fCurrent < 0)
        return {};
    return value(fCurrent, column);
}

QVariant TMemTable::fieldValue(QStringView name) const {
    return fieldValue(requireField(name));
}

QString TMemTable::fieldText(QStringView name) const {
    return fieldValue(name).toString();
}

void TMemTable::setFieldValue(QStringView name, const QVariant& value) {
    setFieldValue(requireField(name), value);
}

// Allowed only in edit or insert state and only for stored fields. Coercion comes first, so a bad
// integer or date throws and leaves the buffer as it was; a value equal in content and nullness
// sends no signal.
void TMemTable::setFieldValue(int column, const QVariant& value) {
    checkActive();
    if (fState != State::Edit && fState != State::Insert)
        throw DataError(toolkitText("%1: Dataset not in edit or insert mode").arg(fName));
    if (column >= fStoredFieldCount)
        throw DataError(
            toolkitText("%1: Field '%2' cannot be modified").arg(fName, fFields[column].name));
    QVariant typed = coerce(column, value);
    if (fBuffer[column] == typed && fBuffer[column].isValid() == typed.isValid())
        return;
    fBuffer[column] = typed;
    notifyRow(fEditRow);
}

// ---- states
// --------------------------------------------------------------------------------------

void TMemTable::setState(State state) {
    // stateChanged fires only on a real change.
    if (fState == state)
        return;
    fState = state;
    emit stateChanged(state);
}

// With no current row, edit falls back to append. The buffer is a snapshot of the stored row,
// converting its text cells; nothing reaches the columns until post.
void TMemTable::edit() {
    checkActive();
    if (fState == State::Edit || fState == State::Insert)
        return;
    if (fCurrent < 0) {
        append();
        return;
    }
    fEditRow = fCurrent;
    fBuffer.clear();
    for (int i = 0; i < fStoredFieldCount; ++i)
        fBuffer.append(storedValue(fCurrent, i));
    setState(State::Edit);
}

// A pending edit is posted first. The new row is stored at once with every cell null, which is why
// cancel can drop it from the end; the buffer starts all null.
void TMemTable::append() {
    checkActive();
    if (fState == State::Edit || fState == State::Insert)
        post();
    for (auto& column : fColumns) {
        column->nulls.push_back(true);
        if (column->type == FieldType::Integer)
            column->ints.push_back(0);
        else if (column->type == FieldType::Date)
            column->dates.push_back(QDate());
        else
            column->pushText(QString());
    }
    int row = fRowCount++;
    dropIndexes();
    // A new row is visible until the filter is evaluated again.
    fVisibleOfStored.push_back(int(fVisible.size()));
    fVisible.push_back(row);
    fEditRow = row;
    fBuffer.clear();
    for (int i = 0; i < fStoredFieldCount; ++i)
        fBuffer.append(QVariant());
    fCurrent = row;
    fBof = fEof = false;
    setState(State::Insert);
    notifyReset();
    notifyCurrent();
}

// Every stored column of the edit row is written, changed or not, so each column's indexes are
// dropped; the row is not filtered again and stays visible until the next refilter.
void TMemTable::post() {
    checkActive();
    if (fState != State::Edit && fState != State::Insert)
        return;
    int row = fEditRow;
    for (int i = 0; i < fStoredFieldCount; ++i)
        writeStored(row, i, fBuffer[i]);
    fBuffer.clear();
    fEditRow = -1;
    setState(State::Browse);
    notifyRow(row);
}

// Undoes append's cells: the inserted row is the last stored row, since append posts a pending
// insert before adding another.
void TMemTable::removeLastStoredRow() {
    for (auto& column : fColumns) {
        column->nulls.pop_back();
        if (column->type == FieldType::Integer)
            column->ints.pop_back();
        else if (column->type == FieldType::Date)
            column->dates.pop_back();
        else
            column->popText();
    }
    --fRowCount;
    dropIndexes();
}

void TMemTable::cancel() {
    checkActive();
    // fVisible still lists the removed row, so it is rebuilt and the cursor goes to the last
    // visible row.
    if (fState == State::Insert) {
        removeLastStoredRow();
        fBuffer.clear();
        fEditRow = -1;
        setState(State::Browse);
        rebuildVisible();
        fCurrent = fVisible.empty() ? -1 : fVisible.back();
        fEof = fBof = fVisible.empty();
        notifyReset();
        notifyCurrent();
        return;
    }
    // The stored row never changed, so dropping the buffer is enough; views are asked to reread
    // the row.
    if (fState == State::Edit) {
        int row = fEditRow;
        fBuffer.clear();
        fEditRow = -1;
        setState(State::Browse);
        notifyRow(row);
    }
}

// ---- filter
// ---------------------------------------------------------------------------------------

void TMemTable::setFilter(FilterFn filter, FilterRangeFn range) {
    // Only stores the functions; they take effect at the next setFiltered or refilter.
    fFilter = std::move(filter);
    fFilterRange = std::move(range);
}

void TMemTable::setFiltered(bool on) {
    // On a closed table only the flag is recorded; open applies it when building the visible rows.
    fFiltered = on;
    if (isActive())
        refilter();
}

// Keeps the current row if it is still visible, otherwise moves to the first visible row;
// currentChanged follows only when the row changed.
void TMemTable::refilter() {
    checkActive();
    if (fState == State::Edit || fState == State::Insert)
        post();
    int previous = fCurrent;
    rebuildVisible();
    if (previous < 0 || visibleIndexOf(previous) < 0)
        resetCursor();
    notifyReset();
    if (fCurrent != previous)
        notifyCurrent();
}

// ---- bound views -------------------------------------------------------------------------------

void TMemTable::disableControls() {
    // Calls nest: views stay disabled until each disableControls has its matching enableControls.
    ++fDisableCount;
}

void TMemTable::enableControls() {
    // An enable with no matching disable is ignored.
    if (fDisableCount == 0)
        return;
    // Everything suppressed meanwhile is replaced by one layoutReset and one currentChanged.
    if (--fDisableCount == 0 && fPendingReset) {
        fPendingReset = false;
        emit layoutReset();
        emit currentChanged(recNo());
    }
}

void TMemTable::notifyReset() {
    if (fDisableCount > 0) {
        fPendingReset = true;
        return;
    }
    emit layoutReset();
}

void TMemTable::notifyRow(int storedRow) {
    // While disabled, even a change to one row is folded into the pending full reset.
    if (fDisableCount > 0) {
        fPendingReset = true;
        return;
    }
    emit rowChanged(storedRow);
}

void TMemTable::notifyCurrent() {
    if (fDisableCount > 0) {
        fPendingReset = true;
        return;
    }
    emit currentChanged(recNo());
}
