#include "data/data_error.h"
#include "data/mem_table.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Three rows: (1, "alpha", 2012-01-05), (2, "beta", null), (3, "gamma", 2012-03-01).
class MemTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.appendLoadedRow({1, u"alpha"_s, QDate(2012, 1, 5)});
        table.appendLoadedRow({2, u"beta"_s, QVariant()});
        table.appendLoadedRow({3, u"gamma"_s, QDate(2012, 3, 1)});
        table.setIndexedFields({u"Name"_s});
        table.open();
    }
    void filterOddIds() {
        table.setFilter([this](const TMemTable& t, int row) {
            ++filterCalls;
            return t.integerAt(row, 0) % 2 == 1;
        });
        table.setFiltered(true);
    }
    TMemTable table{
        u"t"_s,
        {FieldDef::integer(u"Id"_s), FieldDef::text(u"Name"_s, 5), FieldDef::date(u"Day"_s)}};
    int filterCalls = 0;
};

TEST_F(MemTableTest, NavigatesVisibleRowsWithBofAndEof) {
    EXPECT_EQ(table.recNo(), 0);
    EXPECT_TRUE(table.bof());
    table.next();
    table.next();
    EXPECT_EQ(table.fieldValue(u"Id").toInt(), 3);
    EXPECT_FALSE(table.eof());
    table.next();
    EXPECT_TRUE(table.eof());
    EXPECT_EQ(table.fieldValue(u"Id").toInt(), 3); // stays on the last row
    table.first();
    table.prior();
    EXPECT_TRUE(table.bof());
    EXPECT_EQ(table.recNo(), 0);
}

TEST_F(MemTableTest, LocateMovesOnlyWhenFound) {
    EXPECT_TRUE(table.locate(u"Name", u"gamma"_s));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_FALSE(table.locate(u"Name", u"delta"_s));
    EXPECT_FALSE(table.locate(u"Id", u"not a number"_s));
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_TRUE(table.locate(u"Id", u"2"_s)); // a text that holds an integer finds it
    EXPECT_EQ(table.recNo(), 1);
}

TEST_F(MemTableTest, LookupLeavesCursorAndAnswersNullWhenAbsent) {
    EXPECT_EQ(table.lookup(u"Id", 3, u"Name").toString(), u"gamma"_s);
    EXPECT_FALSE(table.lookup(u"Id", 7, u"Name").isValid());
    EXPECT_FALSE(table.lookup(u"Id", 2, u"Day").isValid()); // a null value
    EXPECT_EQ(table.recNo(), 0);
}

struct KeyCase {
    const char* name;
    const char* field;
    QVariant key;
    int row; // stored row found, -1 for none
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class MemTableKeys : public MemTableTest, public ::testing::WithParamInterface<KeyCase> {};

// Regression: keys were cut or rounded to the column before comparing, so a key that cannot
// be stored found the row holding what was left of it ("alphabet" found "alpha").
TEST_P(MemTableKeys, LocateAndLookupFindOnlyAnEqualValue) {
    const KeyCase& c = GetParam();
    const QString field = QString::fromLatin1(c.field);
    table.last();
    const QVariant name = table.lookup(field, c.key, u"Name");
    EXPECT_EQ(table.locate(field, c.key), c.row >= 0);
    EXPECT_EQ(table.currentStoredRow(), c.row >= 0 ? c.row : 2);
    if (c.row >= 0)
        EXPECT_EQ(name, table.value(c.row, 1));
    else
        EXPECT_FALSE(name.isValid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MemTableKeys,
    ::testing::Values(KeyCase{"TextOfTheFullWidth", "Name", u"alpha"_s, 0},
                      KeyCase{"TextLongerThanTheColumn", "Name", u"alphabet"_s, -1},
                      KeyCase{"Integer", "Id", 2, 1}, KeyCase{"TextOfAnInteger", "Id", u"2"_s, 1},
                      KeyCase{"WholeDouble", "Id", 2.0, 1}, KeyCase{"Fraction", "Id", 1.5, -1},
                      KeyCase{"BeyondThirtyTwoBits", "Id", qint64(4294967298LL), -1},
                      KeyCase{"TextBeyondThirtyTwoBits", "Id", u"4294967297"_s, -1},
                      KeyCase{"NotANumber", "Id", u"two"_s, -1},
                      KeyCase{"Date", "Day", QDate(2012, 3, 1), 2},
                      KeyCase{"TextOfADate", "Day", u"05.01.2012"_s, 0},
                      KeyCase{"NotADate", "Day", u"32.01.2012"_s, -1},
                      KeyCase{"Null", "Name", QVariant(), -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemTableTest, EditPostCancelAndWidthCut) {
    EXPECT_THROW(table.setFieldValue(u"Name", u"x"_s), DataError);
    table.edit();
    table.setFieldValue(u"Name", u"abcdefgh"_s);
    EXPECT_EQ(table.fieldText(u"Name"), u"abcde"_s);     // cut to the width
    EXPECT_EQ(table.value(0, 1).toString(), u"alpha"_s); // not stored before post
    table.cancel();
    EXPECT_EQ(table.fieldText(u"Name"), u"alpha"_s);
    table.edit();
    table.setFieldValue(u"Day", QVariant());
    table.post();
    EXPECT_EQ(table.state(), TMemTable::State::Browse);
    EXPECT_TRUE(table.isNull(0, 2));
    EXPECT_THROW(table.setFieldValue(u"Missing", 1), DataError);
}

TEST_F(MemTableTest, CancelledInsertRemovesTheRow) {
    table.append();
    EXPECT_EQ(table.storedRowCount(), 4);
    EXPECT_TRUE(table.fieldIsNull(u"Id"));
    table.setFieldValue(u"Id", 4);
    table.cancel();
    EXPECT_EQ(table.storedRowCount(), 3);
    EXPECT_EQ(table.recordCount(), 3);
    table.append();
    table.setFieldValue(u"Id", 4);
    table.post();
    EXPECT_EQ(table.lookup(u"Id", 4, u"Id").toInt(), 4);
}

TEST_F(MemTableTest, FilterEvaluatesOncePerSwitchAndHidesRows) {
    filterOddIds();
    EXPECT_EQ(filterCalls, 3);
    EXPECT_EQ(table.recordCount(), 2);
    EXPECT_FALSE(table.locate(u"Name", u"beta"_s));
    EXPECT_FALSE(table.lookup(u"Id", 2, u"Name").isValid());
    EXPECT_EQ(table.lookup(u"Id", 2, u"Name", TMemTable::Scope::AllRows).toString(), u"beta"_s);
    table.refilter();
    EXPECT_EQ(filterCalls, 6);
    table.setFiltered(false);
    EXPECT_EQ(table.recordCount(), 3);
}

TEST_F(MemTableTest, LocateOverAllRowsCanRestOnAHiddenRow) {
    filterOddIds();
    ASSERT_TRUE(table.locate(u"Name", u"beta"_s, TMemTable::Scope::AllRows));
    EXPECT_EQ(table.recNo(), -1);
    EXPECT_EQ(table.fieldText(u"Name"), u"beta"_s);
    table.next(); // continues with the next visible row after it
    EXPECT_EQ(table.fieldText(u"Name"), u"gamma"_s);
}

TEST_F(MemTableTest, IndexedLocateFindsFirstVisibleDuplicate) {
    table.setFiltered(false);
    table.append();
    table.setFieldValue(u"Id", 5);
    table.setFieldValue(u"Name", u"alpha"_s);
    table.post();
    table.setFilter([](const TMemTable& t, int row) { return t.integerAt(row, 0) != 1; });
    table.setFiltered(true);
    ASSERT_TRUE(table.locate(u"Name", u"alpha"_s));
    EXPECT_EQ(table.fieldValue(u"Id").toInt(), 5);
}

// The index chains the rows of a key in stored order: the first visible one is found past
// any number of hidden ones, in a text column and in an integer one, and a posted edit moves a
// row from its old key to its new one.
TEST_F(MemTableTest, IndexedKeysFollowDuplicatesAndEdits) {
    table.setIndexedFields({u"Id"_s, u"Name"_s});
    table.setFiltered(false);
    for (const int id : {1, 1, 2}) { // rows 3, 4, 5: Id 11, 11, 12, all named "alpha"
        table.append();
        table.setFieldValue(u"Id", 10 + id);
        table.setFieldValue(u"Name", u"alpha"_s);
        table.post();
    }
    table.setFilter([](const TMemTable&, int row) { return row == 0 || row >= 4; });
    table.setFiltered(true);
    EXPECT_EQ(table.findRow(u"Name", u"alpha"_s), 0);
    EXPECT_EQ(table.findRow(u"Id", 11), 4); // row 3 is hidden
    table.setFilter([](const TMemTable&, int row) { return row == 5; });
    table.refilter();
    EXPECT_EQ(table.findRow(u"Name", u"alpha"_s), 5);
    EXPECT_EQ(table.findRow(u"Name", u"alpha"_s, TMemTable::Scope::AllRows), 0);
    EXPECT_EQ(table.findRow(u"Id", 11, TMemTable::Scope::AllRows), 3);

    table.setFiltered(false);
    ASSERT_TRUE(table.locate(u"Id", 11));
    table.edit();
    table.setFieldValue(u"Id", 3);
    table.setFieldValue(u"Name", u"omega"_s);
    table.post();
    EXPECT_EQ(table.findRow(u"Id", 11), 4);
    EXPECT_EQ(table.findRow(u"Id", 3), 2); // the first row with the key
    EXPECT_EQ(table.findRow(u"Name", u"omega"_s), 3);
    EXPECT_EQ(table.findRow(u"Name", u"alpha"_s), 0);
}

TEST_F(MemTableTest, NestedDisableControlsResetsViewsOnce) {
    QSignalSpy resets(&table, &TMemTable::layoutReset);
    QSignalSpy moves(&table, &TMemTable::currentChanged);
    table.disableControls();
    table.disableControls();
    filterOddIds();
    table.last();
    table.enableControls();
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(moves.count(), 0);
    table.enableControls();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    table.enableControls(); // unbalanced: ignored
    EXPECT_FALSE(table.controlsDisabled());
}

TEST_F(MemTableTest, ClosedTableRefusesWork) {
    table.close();
    EXPECT_EQ(table.storedRowCount(), 0);
    EXPECT_THROW(table.first(), DataError);
    EXPECT_THROW(table.locate(u"Id", 1), DataError);
}

} // namespace

// ---- filter narrowed by a text prefix ------------------------------------------------------

// Ten rows, their codes neither ordered nor unique: (1 "ba"), (2 "ab"), (3 null), (4 "abc"),
// (5 "b"), (6 "ab"), (7 ""), (8 "abd"), (9 "a"), (10 "c"). The filter admits the rows whose
// code starts with `prefix` and whose Id is not a multiple of 4; its range names that prefix.
class NarrowedFilter : public ::testing::Test {
protected:
    void SetUp() override {
        const QList<QPair<int, QVariant>> rows = {
            {1, u"ba"_s}, {2, u"ab"_s}, {3, QVariant()}, {4, u"abc"_s}, {5, u"b"_s},
            {6, u"ab"_s}, {7, u""_s},   {8, u"abd"_s},   {9, u"a"_s},   {10, u"c"_s}};
        for (const auto& [id, code] : rows)
            table.appendLoadedRow({id, code});
        table.open();
    }
    void filterBy(const QString& start, bool narrow = true) {
        prefix = start;
        table.setFilter(
            [this](const TMemTable& t, int row) {
                ++filterCalls;
                return admits(t, row);
            },
            [this, narrow](const TMemTable&) -> std::optional<TMemTable::FilterRange> {
                if (!narrow)
                    return std::nullopt;
                return TMemTable::FilterRange{1, prefix};
            });
        filterCalls = 0;
        if (table.isFiltered())
            table.refilter();
        else
            table.setFiltered(true);
    }
    bool admits(const TMemTable& t, int row) const {
        return t.textAt(row, 1).startsWith(prefix) && t.integerAt(row, 0) % 4 != 0;
    }
    // Ids of the visible rows, in visible order.
    QList<int> visibleIds() const {
        QList<int> ids;
        for (int i = 0; i < table.recordCount(); ++i)
            ids << table.integerAt(table.storedRowAt(i), 0);
        return ids;
    }
    // Ids of the rows the predicate admits, over every stored row.
    QList<int> admittedIds() const {
        QList<int> ids;
        for (int row = 0; row < table.storedRowCount(); ++row)
            if (admits(table, row))
                ids << table.integerAt(row, 0);
        return ids;
    }
    void moveTo(int id) { ASSERT_TRUE(table.locate(u"Id", id, TMemTable::Scope::AllRows)); }

    TMemTable table{u"t"_s, {FieldDef::integer(u"Id"_s), FieldDef::text(u"Code"_s, 6)}};
    QString prefix;
    int filterCalls = 0;
};

struct PrefixCase {
    const char* name;
    const char16_t* prefix;
    bool narrow;
    QList<int> ids; // visible, in stored order
    int calls;      // predicate calls: the rows whose code starts with the prefix
};

void PrintTo(const PrefixCase& c, std::ostream* os) {
    *os << c.name;
}

class NarrowedFilterPrefixes : public NarrowedFilter,
                               public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(NarrowedFilterPrefixes, AdmitTheRowsOfAFullScanTestingOnlyTheRange) {
    const PrefixCase& c = GetParam();
    filterBy(QString::fromUtf16(c.prefix), c.narrow);
    EXPECT_EQ(visibleIds(), c.ids);
    EXPECT_EQ(visibleIds(), admittedIds());
    EXPECT_EQ(filterCalls, c.calls);
    for (int i = 0; i < table.recordCount(); ++i)
        EXPECT_EQ(table.visibleIndexOf(table.storedRowAt(i)), i);
}

INSTANTIATE_TEST_SUITE_P(Cases, NarrowedFilterPrefixes,
                         ::testing::Values(
                             // Rows of one code lie apart in stored order and come back in it.
                             PrefixCase{"codes_repeated_apart", u"ab", true, {2, 6}, 4},
                             PrefixCase{"one_letter", u"a", true, {2, 6, 9}, 5},
                             PrefixCase{"whole_code_rejected_by_predicate", u"abc", true, {}, 1},
                             PrefixCase{"second_letter", u"ba", true, {1}, 1},
                             PrefixCase{"code_and_its_extension", u"b", true, {1, 5}, 2},
                             PrefixCase{"absent_between_codes", u"bb", true, {}, 0},
                             PrefixCase{"absent_above_all", u"z", true, {}, 0},
                             PrefixCase{"absent_below_all", u"0", true, {}, 0},
                             // "abc" is a start of it, not the other way round.
                             PrefixCase{"longer_than_every_code", u"abcd", true, {}, 0},
                             PrefixCase{"upper_case_is_another_code", u"AB", true, {}, 0},
                             // An empty prefix narrows nothing: every row is tested (the null code
                             // is not seen as starting with the empty text, the empty code is).
                             PrefixCase{"empty_prefix", u"", true, {1, 2, 5, 6, 7, 9, 10}, 10},
                             PrefixCase{"no_range", u"ab", false, {2, 6}, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChangeCase {
    const char* name;
    void (*change)(TMemTable& table);
    QList<int> ids; // visible under the prefix "ab" after the change
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class NarrowedFilterChanges : public NarrowedFilter,
                              public ::testing::WithParamInterface<ChangeCase> {};

// Regression guard: the ordered index is built when the filter first runs; a row changed after
// that must move into or out of the range at the next evaluation.
TEST_P(NarrowedFilterChanges, RowsChangedAfterTheFirstEvaluationAreSeen) {
    const ChangeCase& c = GetParam();
    filterBy(u"ab"_s);
    ASSERT_EQ(visibleIds(), (QList<int>{2, 6}));
    c.change(table);
    table.refilter();
    EXPECT_EQ(visibleIds(), c.ids);
    EXPECT_EQ(visibleIds(), admittedIds());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NarrowedFilterChanges,
    ::testing::Values(ChangeCase{"edited_row_moves_in",
                                 [](TMemTable& t) {
                                     EXPECT_TRUE(t.locate(u"Id", 9, TMemTable::Scope::AllRows));
                                     t.edit();
                                     t.setFieldValue(u"Code", u"abz"_s);
                                     t.post();
                                 },
                                 {2, 6, 9}},
                      ChangeCase{"edited_row_moves_out",
                                 [](TMemTable& t) {
                                     t.first(); // Id 2
                                     t.edit();
                                     t.setFieldValue(u"Code", u"ca"_s);
                                     t.post();
                                 },
                                 {6}},
                      ChangeCase{"edit_left_pending_is_posted_first",
                                 [](TMemTable& t) {
                                     EXPECT_TRUE(t.locate(u"Id", 10, TMemTable::Scope::AllRows));
                                     t.edit();
                                     t.setFieldValue(u"Code", u"ab"_s);
                                 },
                                 {2, 6, 10}},
                      ChangeCase{"appended_row_in_range",
                                 [](TMemTable& t) {
                                     t.append();
                                     t.setFieldValue(u"Id", 11);
                                     t.setFieldValue(u"Code", u"abx"_s);
                                     t.post();
                                 },
                                 {2, 6, 11}},
                      ChangeCase{"cancelled_insert",
                                 [](TMemTable& t) {
                                     t.append();
                                     t.setFieldValue(u"Id", 11);
                                     t.setFieldValue(u"Code", u"abx"_s);
                                     t.cancel();
                                 },
                                 {2, 6}},
                      ChangeCase{"rows_loaded_again",
                                 [](TMemTable& t) {
                                     t.close();
                                     t.appendLoadedRow({21, u"c"_s});
                                     t.appendLoadedRow({22, u"ab"_s});
                                     t.appendLoadedRow({23, u"aa"_s});
                                     t.open();
                                 },
                                 {22}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NarrowedFilter, RefilterKeepsTheCursorWhileItsRowStaysVisible) {
    filterBy(u"a"_s);
    moveTo(6);
    QSignalSpy moves(&table, &TMemTable::currentChanged);
    filterBy(u"ab"_s);
    EXPECT_EQ(table.fieldValue(u"Id").toInt(), 6);
    EXPECT_EQ(table.recNo(), 1);
    EXPECT_EQ(moves.count(), 0);
    filterBy(u"b"_s); // its row is hidden: the cursor goes to the first visible row
    EXPECT_EQ(table.fieldValue(u"Id").toInt(), 1);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.takeFirst().at(0).toInt(), 0);
    EXPECT_TRUE(table.bof());
    filterBy(u"zz"_s);
    EXPECT_EQ(table.currentStoredRow(), -1);
    EXPECT_TRUE(table.eof());
    EXPECT_FALSE(table.locate(u"Id", 1));
}

TEST_F(NarrowedFilter, RangeOverANumberColumnIsRefused) {
    filterBy(u"ab"_s);
    table.setFilter([](const TMemTable&, int) { return true; },
                    [](const TMemTable&) {
                        return TMemTable::FilterRange{0, u"1"_s};
                    });
    EXPECT_THROW(table.refilter(), DataError);
    EXPECT_EQ(visibleIds(), (QList<int>{2, 6})); // the rows shown before stay
}
