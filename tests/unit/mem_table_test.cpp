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
