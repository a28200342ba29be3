/*
 * Drives a GridView over a five-row in-memory table of institutions. It covers keyboard search,
 * focus tracking, Tab handling, tooltip hints for cut text and the header settings. Each test
 * builds its own grid on the shared table, and init() puts the table back on its first record.
 * After every action the grid's current row, its search text and the table's record number are
 * compared.
 */
#include "data/mem_table.h"
#include "support/typing.h"
#include "toolkit/grid_view.h"
#include "toolkit/wrapping_header.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

using namespace Qt::StringLiterals;

// Institutions by name, in stored order.
class GridViewTest : public QObject {
    Q_OBJECT
private:
    // Column 0 is Id and column 1 is Name. The grids show only Name, so grid row N is table row N
    // and the full text is read from column 1.
    TMemTable table{u"schools"_s, {FieldDef::text(u"Id"_s, 4), FieldDef::text(u"Name"_s, 255)}};

private slots:
    // Ids run from "1" to "5" in list order. The fourth name is long enough not to fit a 300-pixel
    // column, and the tooltip test relies on that.
    void initTestCase() {
        const QStringList names = {
            u"Барська гімназія"_s,
            u"Вінницька гуманітарна гімназія № 1"_s,
            u"Вінницька гуманітарна гімназія № 2"_s,
            u"Бершадський ліцей з поглибленим вивченням іноземних мов та інформаційних "
            u"технологій імені видатного земляка"_s,
            u"Гніванська школа"_s,
        };
        for (int i = 0; i < names.size(); ++i)
            table.appendLoadedRow({QString::number(i + 1), names[i]});
        // Rows are appended while the table is closed and become visible when it is opened here.
        table.open();
    }
    // Every test starts with the table, and so any grid built on it, on row 0.
    void init() { table.first(); }

    void typingSearchesFromTheFocusedRow_data();
    void typingSearchesFromTheFocusedRow();
    void focusFollowsTheTableBothWays();
    void tabLeavesTheGrid();
    void cutTextShowsInFullAsAHint();
    void userCannotSortOrMoveColumns();
};

// Each row gives the focused row before typing, the keys typed, and the row and search text
// expected afterwards.
void GridViewTest::typingSearchesFromTheFocusedRow_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("keys"); // "\b" is Backspace
    QTest::addColumn<int>("focused");
    QTest::addColumn<QString>("searchText");
    QTest::newRow("letter case ignored") << 0 << u"вІННИЦЬКА"_s << 1 << u"вІННИЦЬКА"_s;
    QTest::newRow("the focused row is searched first") << 2 << u"він"_s << 2 << u"він"_s;
    // From row 4 the search wraps to row 0. "Барська" does not match "бер", so the first match is
    // row 3, "Бершадський".
    QTest::newRow("round the end") << 4 << u"бер"_s << 3 << u"бер"_s;
    // "г", "гн" and "гні" all land on row 4. "гнід" matches no row, so that key is dropped and the
    // search text stays "гні".
    QTest::newRow("a key that finds nothing is refused") << 0 << u"гнід"_s << 4 << u"гні"_s;
    // "бе" reaches row 3. After Backspace, "б" still matches row 3, which is searched first, so
    // focus stays there even though row 0 also starts with "б".
    QTest::newRow("Backspace shortens") << 0 << u"бе\b"_s << 3 << u"б"_s;
}

void GridViewTest::typingSearchesFromTheFocusedRow() {
    QFETCH(int, start);
    QFETCH(QString, keys);
    QFETCH(int, focused);
    QFETCH(QString, searchText);
    // The grid has to be shown and exposed before it receives typed keys.
    GridView grid(&table, {u"Name"_s});
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.focusRow(start);
    TypeKeys(&grid, keys);
    QCOMPARE(grid.currentIndex().row(), focused);
    QCOMPARE(grid.searchText(), searchText);
    // The search moves the table's record along with the grid's focus.
    QCOMPARE(table.recNo(), focused);
}

void GridViewTest::focusFollowsTheTableBothWays() {
    GridView grid(&table, {u"Name"_s});
    QSignalSpy focused(&grid, &GridView::focusedRowChanged);
    // The grid starts on the table's record, row 0 after init().
    QCOMPARE(grid.currentIndex().row(), 0);
    table.setRecNo(3);
    QCOMPARE(grid.currentIndex().row(), 3);
    grid.setCurrentIndex(grid.model()->index(1, 0));
    QCOMPARE(table.recNo(), 1);
    // One signal comes from the table moving to row 3, and one from the grid moving to row 1.
    QCOMPARE(focused.size(), 2);
}

// Regression: Tab moved to the next row instead of the next control, so a keyboard user could
// not reach the picker's buttons from the institution list.
void GridViewTest::tabLeavesTheGrid() {
    QWidget window;
    auto* grid = new GridView(&table, {u"Name"_s}, &window);
    auto* next = new QPushButton(u"Обрати"_s, &window);
    // The button is placed below the grid so that both are laid out and visible in the window.
    next->move(0, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
    // Tab must not also step the table to another record.
    QCOMPARE(table.recNo(), 0);
}

void GridViewTest::cutTextShowsInFullAsAHint() {
    GridView grid(&table, {u"Name"_s});
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Sends a tooltip help event to the viewport at the centre of the row's cell. It returns the
    // shown tooltip text, or an empty string when no tooltip is visible.
    auto hintAt = [&](int row) {
        const QRect cell = grid.visualRect(grid.model()->index(row, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(),
                        grid.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hintAt(0), QString()); // it fits: no hint
    // Row 3 is cut at 300 pixels wide, so its hint is the whole name from the table's Name column.
    QCOMPARE(hintAt(3), table.textAt(3, 1));
}

void GridViewTest::userCannotSortOrMoveColumns() {
    // Two columns, so that section 0 is the stretched one and the others keep their own mode.
    GridView grid(&table, {u"Name"_s, u"Id"_s});
    grid.setCaption(0, u"Оберіть навчальний заклад"_s);
    QVERIFY(!grid.isSortingEnabled());
    QVERIFY(!grid.horizontalHeader()->sectionsMovable());
    QVERIFY(!grid.horizontalHeader()->sectionsClickable());
    QCOMPARE(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    QVERIFY(grid.alternatingRowColors());
    // The cast assumes the grid installs a WrappingHeader as its horizontal header, which holds
    // the caption set above.
    QCOMPARE(static_cast<WrappingHeader*>(grid.horizontalHeader())->caption(0),
             u"Оберіть навчальний заклад"_s);
    QVERIFY(grid.horizontalHeader()->defaultAlignment() & Qt::AlignHCenter);
}

QTEST_MAIN(GridViewTest)
#include "grid_view_test.moc"
