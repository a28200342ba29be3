/*
 * Tests TreeList, a tree view built over a filtered in-memory table of key/parent rows. Every test
 * builds its own TreeList on the one shared table, and init puts the table back to all rows shown
 * with its cursor on the first row. The tests cover typing to search, the focus and the table's
 * cursor following each other, nested update suspension, row heights for wrapped names, double
 * clicks and the empty-tree text.
 */
#include "data/mem_table.h"
#include "data/tree_model.h"
#include "support/typing.h"
#include "toolkit/empty_list_text.h"
#include "toolkit/tree_list.h"
#include "ui/interface_texts.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

// Territories as key/parent rows: a region with a city (one district of two villages) and a
// rural district with a village, and a second region with a village.
class TreeListTest : public QObject {
    Q_OBJECT
private:
    // Column order matters: focusedId reads column 0 (Id) and the filter reads column 3 (Type).
    TMemTable table{u"units"_s,
                    {FieldDef::text(u"Id"_s, 10), FieldDef::text(u"Parent"_s, 10),
                     FieldDef::text(u"Name"_s, 100), FieldDef::integer(u"Type"_s)}};
    // Rows pass the filter when their Type is at most this; 9 passes all of them (the largest Type
    // is 5), 3 drops the villages and -1 drops everything.
    int maxType = 9;

    QString focusedId(const TreeList& tree) const {
        const int row = tree.focusedRow();
        // An empty string stands for "no focused row".
        return row < 0 ? QString() : table.textAt(row, 0);
    }
    QModelIndex nodeOf(const TreeList& tree, const QString& id) const {
        // Goes from the key to the table's stored row, then to that row's node in the tree model.
        return tree.treeModel()->indexOfStoredRow(table.findRow(u"Id", id));
    }
private slots:
    void initTestCase() {
        LocalizeInterfaceTexts();
        // The filter captures this, so a test changes maxType and then calls refilter to apply it.
        table.setFilter(
            [this](const TMemTable& t, int row) { return t.integerAt(row, 3) <= maxType; });
        // The two regions name themselves as their own parent; every other row points at a row
        // above it.
        const QList<QVariantList> rows = {
            {u"R1"_s, u"R1"_s, u"Перша область"_s, 0},
            {u"C1"_s, u"R1"_s, u"м.Перше"_s, 1},
            {u"D1"_s, u"C1"_s, u"Центральний район міста"_s, 3},
            {u"V1"_s, u"D1"_s, u"с.Березівка"_s, 5},
            {u"V2"_s, u"D1"_s, u"с.Бережне"_s, 5},
            {u"D2"_s, u"R1"_s, u"Барський район"_s, 2},
            {u"V3"_s, u"D2"_s, u"с.Берізки"_s, 5},
            {u"R2"_s, u"R2"_s, u"Друга область"_s, 0},
            {u"V4"_s, u"R2"_s, u"с.Антонівка"_s, 5},
        };
        for (const QVariantList& row : rows)
            table.appendLoadedRow(row);
        table.open();
    }
    void init() {
        // Tests lower maxType and move the cursor, so each test starts again with every row shown
        // and the cursor on R1.
        maxType = 9;
        table.setFiltered(true);
        table.first();
    }

    void typingSearchesTheWholeTree_data();
    void typingSearchesTheWholeTree();
    void focusFollowsTheTableBothWays();
    void updatesAreSuspendedUntilTheLastEnd();
    void rowsGrowToFitAWrappedName();
    void doubleClickDoesNotExpand();
    void emptyTreeSaysSo();
};

void TreeListTest::typingSearchesTheWholeTree_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys"); // "\b" is Backspace
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("searchText");
    // From R1, "с.бер" matches V1, V2 and V3; V1 comes first. From V2, V2 itself still matches and
    // keeps the focus. From V3, "с.бережн" matches only V2, which is reached by wrapping past the
    // end. In "с.бех" the "х" matches nothing, so the text stays "с.бе" on V1. "с.бері" matches
    // only V3, and Backspace leaves "с.бер" while the focus stays on V3.
    QTest::newRow("a village in a collapsed district")
        << u"R1"_s << u"с.бер"_s << u"V1"_s << u"с.бер"_s;
    QTest::newRow("letter case ignored") << u"R1"_s << u"С.БЕР"_s << u"V1"_s << u"С.БЕР"_s;
    QTest::newRow("the focused node is searched first")
        << u"V2"_s << u"с.бер"_s << u"V2"_s << u"с.бер"_s;
    QTest::newRow("forward from the focus, round the end")
        << u"V3"_s << u"с.бережн"_s << u"V2"_s << u"с.бережн"_s;
    QTest::newRow("a key that finds nothing is refused")
        << u"R1"_s << u"с.бех"_s << u"V1"_s << u"с.бе"_s;
    QTest::newRow("Backspace shortens the text")
        << u"R1"_s << u"с.бері\b"_s << u"V3"_s << u"с.бер"_s;
}

void TreeListTest::typingSearchesTheWholeTree() {
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, focused);
    QFETCH(QString, searchText);
    TreeList tree(&table, u"Id"_s, u"Parent"_s, u"Name"_s);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.focusNode(nodeOf(tree, start));
    // Collapsing after focusing means a match must be found inside closed nodes, and the loop
    // below checks that its ancestors were opened.
    tree.collapseAll();
    TypeKeys(&tree, keys);
    QCOMPARE(focusedId(tree), focused);
    QCOMPARE(tree.searchText(), searchText);
    QCOMPARE(table.fieldText(u"Id"), focused); // the table follows
    for (QModelIndex up = tree.currentIndex().parent(); up.isValid(); up = up.parent())
        QVERIFY(tree.isExpanded(up));
    // Moving by other means forgets the typed text.
    QTest::keyClick(&tree, Qt::Key_Home);
    QCOMPARE(tree.searchText(), QString());
}

void TreeListTest::focusFollowsTheTableBothWays() {
    TreeList tree(&table, u"Id"_s, u"Parent"_s, u"Name"_s);
    // The tree is never shown, so the focus follows the table without a visible window.
    QSignalSpy focused(&tree, &TreeList::focusedNodeChanged);
    QCOMPARE(focusedId(tree), u"R1"_s);

    table.locate(u"Id", u"V3"_s); // the table's cursor moves the focus, ancestors open
    QCOMPARE(focusedId(tree), u"V3"_s);
    QVERIFY(tree.isExpanded(nodeOf(tree, u"D2"_s)));
    QCOMPARE(focused.size(), 1);

    tree.setCurrentIndex(nodeOf(tree, u"C1"_s)); // the user's move goes to the table
    QCOMPARE(table.fieldText(u"Id"), u"C1"_s);
    QCOMPARE(focused.size(), 2);

    // Re-filtering resets the rows: the node of the current row is focused again, and
    // handlers hear of it even though the row stayed the same.
    maxType = 3;
    table.refilter();
    // With maxType 3 the row C1 (Type 1) survives the refilter.
    QCOMPARE(focusedId(tree), u"C1"_s);
    QCOMPARE(focused.size(), 3);
    QCOMPARE(focused.last().at(0).toModelIndex(), tree.currentIndex());

    maxType = -1; // nothing left: no node, and no signal for it
    table.refilter();
    QVERIFY(!tree.currentIndex().isValid());
    QCOMPARE(focused.size(), 3);
}

void TreeListTest::updatesAreSuspendedUntilTheLastEnd() {
    TreeList tree(&table, u"Id"_s, u"Parent"_s, u"Name"_s);
    QSignalSpy focused(&tree, &TreeList::focusedNodeChanged);
    // The two begins need two ends; the table's own disable/enable pair in between does not end
    // the suspension.
    tree.beginUpdate();
    tree.beginUpdate();
    table.disableControls();
    maxType = 3;
    table.refilter();
    table.locate(u"Id", u"D2"_s);
    table.enableControls();
    tree.endUpdate();
    // After the refilter and the locate, the first end still reports nothing, and the last end
    // reports a single change for the final position, D2.
    QCOMPARE(focused.size(), 0);
    QVERIFY(!tree.updatesEnabled());
    tree.endUpdate();
    QVERIFY(tree.updatesEnabled());
    QCOMPARE(focused.size(), 1);
    QCOMPARE(focusedId(tree), u"D2"_s);

    // Nothing happened meanwhile: nothing to tell.
    tree.beginUpdate();
    tree.endUpdate();
    QCOMPARE(focused.size(), 1);
}

void TreeListTest::rowsGrowToFitAWrappedName() {
    TreeList tree(&table, u"Id"_s, u"Parent"_s, u"Name"_s);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.expandAll();
    auto height = [&](const QString& id) { return tree.visualRect(nodeOf(tree, id)).height(); };
    const int line = tree.fontMetrics().height();
    // "Центральний район міста" on the third level needs more than one line in a narrow tree.
    tree.resize(
        tree.indentation() * 3 + tree.fontMetrics().horizontalAdvance(u"Центральний"_s) + 30, 300);
    // QTRY because row heights are recomputed after the resize, not at once.
    QTRY_VERIFY(height(u"D1"_s) >= 2 * line);
    QVERIFY(height(u"R1"_s) < 2 * line);
    // Wide enough again: one line.
    tree.resize(600, 300);
    QTRY_VERIFY(height(u"D1"_s) < 2 * line);
}

void TreeListTest::doubleClickDoesNotExpand() {
    TreeList tree(&table, u"Id"_s, u"Parent"_s, u"Name"_s);
    tree.resize(300, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    tree.collapseAll();
    const QModelIndex region = nodeOf(tree, u"R1"_s);
    const QPoint at = tree.visualRect(region).center();
    // R1 was the focused row before the click, so the focus check shows the click changed nothing.
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    QVERIFY(!tree.isExpanded(region));
    QCOMPARE(focusedId(tree), u"R1"_s);
}

void TreeListTest::emptyTreeSaysSo() {
    maxType = -1;
    // Filtering before the tree is built makes it start empty.
    table.refilter();
    TreeList tree(&table, u"Id"_s, u"Parent"_s, u"Name"_s);
    tree.resize(300, 200);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QCOMPARE(EmptyListText(), u"Відсутні дані"_s);
    // Some text is painted in the top band of the empty viewport, nothing below it.
    const QImage image = tree.viewport()->grab().toImage();
    // A pixel two in from the bottom-right corner is taken as the background, since no text is
    // painted there.
    const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
    auto inked = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != background)
                    return true;
        return false;
    };
    // Two line heights: the band where the empty-list text may appear.
    const int band = tree.fontMetrics().height() * 2;
    QVERIFY(inked(0, band));
    QVERIFY(!inked(band, image.height()));
}

QTEST_MAIN(TreeListTest)
#include "tree_list_test.moc"
