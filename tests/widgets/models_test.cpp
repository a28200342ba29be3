/*
 * Exercises TableModel and TreeModel over one in-memory territory table. Both models must follow
 * the table's current record, move it when their own current row or index is set, and rebuild when
 * the table's filter changes. The structure tests also run each model under
 * QAbstractItemModelTester, which fails the test on any breach of the item-model contract. init()
 * reloads the six rows with filtering off before every test.
 */
#include "data/mem_table.h"
#include "data/table_model.h"
#include "data/tree_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Territories as key/parent rows: a region, a city with two districts, a district with a
// village, and a second region.
class ModelsTest : public QObject {
    Q_OBJECT
private:
    // Column indexes used by the filters: 0 Id, 1 Parent, 2 Name, 3 Type, 4 Day.
    TMemTable table{u"units"_s,
                    {FieldDef::text(u"Id"_s, 10), FieldDef::text(u"Parent"_s, 10),
                     FieldDef::text(u"Name"_s, 50), FieldDef::integer(u"Type"_s),
                     FieldDef::date(u"Day"_s)}};

    // Replaces the table's predicate with one that keeps rows whose Type is at most maxType.
    // Filtering is switched off and back on, so the rows are then chosen by the new predicate.
    void showTypesUpTo(int maxType) {
        table.setFilter(
            [maxType](const TMemTable& t, int row) { return t.integerAt(row, 3) <= maxType; });
        table.setFiltered(false);
        table.setFiltered(true);
    }

private slots:
    void init() {
        table.close();
        const QList<QVariantList> rows = {
            {u"R1"_s, u"R1"_s, u"Region one"_s, 0, QDate(2012, 1, 2)},
            {u"C1"_s, u"R1"_s, u"City"_s, 1, QVariant()},
            {u"D1"_s, u"C1"_s, u"District a"_s, 3, QVariant()},
            {u"D2"_s, u"C1"_s, u"District b"_s, 3, QVariant()},
            {u"V1"_s, u"D1"_s, u"Village"_s, 5, QVariant()},
            {u"R2"_s, u"R2"_s, u"Region two"_s, 0, QVariant()},
        };
        for (const QVariantList& row : rows)
            table.appendLoadedRow(row);
        // Turns off any filter left by the previous test.
        table.setFiltered(false);
        table.open();
    }

    void flatModelFollowsTableBothWays() {
        TableModel model(&table, {u"Name"_s, u"Day"_s});
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.columnCount(), 2);
        // Dates are shown as day.month.year: 2 January 2012 reads "02.01.2012". A null date shows
        // as an empty string.
        QCOMPARE(model.index(0, 1).data().toString(), u"02.01.2012"_s);
        QCOMPARE(model.index(1, 1).data().toString(), QString());

        QSignalSpy moved(&model, &TableModel::currentRowChanged);
        table.setRecNo(3);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.takeFirst().at(0).toInt(), 3);
        // The model moves the table too: row 5 is "Region two".
        model.setCurrentRow(5);
        QCOMPARE(table.fieldText(u"Name"), u"Region two"_s);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        table.edit();
        table.setFieldValue(u"Name", u"Renamed"_s);
        // The model reports the edit as soon as the field is set, before post().
        QCOMPARE(changed.count(), 1);
        table.post();
        QCOMPARE(model.index(5, 0).data().toString(), u"Renamed"_s);

        showTypesUpTo(1);
        // Types up to 1 keep R1, C1 and R2.
        QCOMPARE(model.rowCount(), 3);
    }

    void treeModelBuildsFromKeyAndParent() {
        TreeModel model(&table, u"Id"_s, u"Parent"_s, {u"Name"_s});
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 2); // the two regions are their own parents: roots
        const QModelIndex region = model.index(0, 0);
        QCOMPARE(region.data().toString(), u"Region one"_s);
        const QModelIndex city = model.index(0, 0, region);
        QCOMPARE(model.rowCount(city), 2);
        const QModelIndex village = model.index(0, 0, model.index(0, 0, city));
        QCOMPARE(village.data().toString(), u"Village"_s);
        // The village's parent is D1, whose parent is the city.
        QCOMPARE(model.parent(village).parent(), city);

        // A row whose parent is hidden becomes a root.
        showTypesUpTo(3);
        table.setFilter([](const TMemTable& t, int row) { return t.textAt(row, 0) != u"C1"; });
        table.refilter();
        QCOMPARE(model.rowCount(), 4); // R1, D1, D2, R2 in table order
        QCOMPARE(model.index(1, 0).data().toString(), u"District a"_s);
        // D1 keeps its own child, V1, while R1 has no children left.
        QCOMPARE(model.rowCount(model.index(1, 0)), 1);
    }

    void treeModelFollowsTableBothWays() {
        TreeModel model(&table, u"Id"_s, u"Parent"_s, {u"Name"_s});
        QSignalSpy moved(&model, &TreeModel::currentIndexChanged);
        // Moving the table to V1 emits exactly one current-index change and selects the village's
        // node.
        QVERIFY(table.locate(u"Id", u"V1"_s));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(model.currentIndex().data().toString(), u"Village"_s);
        // Root row 1 is R2.
        model.setCurrentIndex(model.index(1, 0));
        QCOMPARE(table.fieldText(u"Id"), u"R2"_s);
    }
};

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(ModelsTest)
#include "models_test.moc"
