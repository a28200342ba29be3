/*
 * Checks that CachedTextDelegate, which keeps laid-out cell texts between paints, draws grid and
 * tree views pixel for pixel as a plain QStyledItemDelegate would. drawBoth grabs the view with
 * its own delegate, swaps in a StyleDelegate that borrows the same size hints, grabs again and
 * then restores the original, so the two images can differ only in how text is painted.
 * CellTextLayout is also tested on its own for line counts, width limits and eliding. Other tests
 * change the width, the font or a row's text after a first grab, and compare the number of cached
 * cells with the table's rows. initTestCase fills and opens two in-memory tables that every test
 * shares, and init returns the schools cursor to the first record before each test.
 */
#include "data/mem_table.h"
#include "data/tree_model.h"
#include "toolkit/cached_text_delegate.h"
#include "toolkit/cell_text_layout.h"
#include "toolkit/grid_view.h"
#include "toolkit/tree_list.h"
#include "toolkit/wrapped_row_delegate.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Long enough to be cut on one line and to need more than two lines at the widths used below.
const QString LongName = u"Бершадський ліцей з поглибленим вивченням іноземних мов та "
                         u"інформаційних технологій імені видатного земляка"_s;

// Draws every cell through the style, text and all, as a view's default delegate does; row
// heights come from the delegate under test, so both draw the same rows.
class StyleDelegate : public QStyledItemDelegate {
public:
    // The size delegate is not owned, and it must outlive this one; drawBoth passes the view's own
    // delegate, which stays alive throughout.
    StyleDelegate(const QStyledItemDelegate* sizes, QObject* parent)
        : QStyledItemDelegate(parent), fSizes(sizes) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Row heights come from the delegate under test, so a wrapped tree row keeps the same
        // height in both drawings and only the painting can differ.
        return fSizes->sizeHint(option, index);
    }

private:
    const QStyledItemDelegate* fSizes;
};

// The view as the cached delegate draws it and as the style draws it, after the view has
// handled what is pending (a delegate change lays a tree's rows out again).
struct Drawings {
    QImage cached;
    QImage style;
};
// Precondition: the view's delegate is a QStyledItemDelegate, because StyleDelegate calls its
// sizeHint.
Drawings drawBoth(QAbstractItemView& view) {
    auto* cached = qobject_cast<QStyledItemDelegate*>(view.itemDelegate());
    // Pending relayouts are handled before each grab, so each image shows the rows as laid out for
    // the delegate that draws them.
    QCoreApplication::processEvents();
    Drawings drawings;
    drawings.cached = view.grab().toImage();
    // StyleDelegate has no parent and lives on the stack; the original delegate is set back before
    // it goes out of scope on return.
    StyleDelegate style(cached, nullptr);
    view.setItemDelegate(&style);
    QCoreApplication::processEvents();
    drawings.style = view.grab().toImage();
    view.setItemDelegate(cached);
    QCoreApplication::processEvents();
    return drawings;
}

} // namespace

// The cached drawing of the item views against the style's own: what the applicant sees must
// not change, whatever was drawn before.
class CachedTextDelegateTest : public QObject {
    Q_OBJECT
private:
    TMemTable schools{u"schools"_s, {FieldDef::text(u"Id"_s, 4), FieldDef::text(u"Name"_s, 255)}};
    TMemTable units{u"units"_s,
                    {FieldDef::text(u"Id"_s, 10), FieldDef::text(u"Parent"_s, 10),
                     FieldDef::text(u"Name"_s, 200)}};

private slots:
    void initTestCase() {
        const QStringList names = {u"Барська гімназія"_s, LongName,
                                   u"Вінницька гуманітарна гімназія № 1"_s,
                                   u"Гніванська загальноосвітня школа I-III ступенів"_s};
        // Ids run "1" to "4" in list order, and the long name is the second record.
        for (int i = 0; i < names.size(); ++i)
            schools.appendLoadedRow({QString::number(i + 1), names[i]});
        schools.open();
        // R1 names itself as its parent and is the root. D1 sits under R1, and V1 and V2 sit under
        // D1, giving the three levels of indentation that treeDrawsAsTheStyle sizes for. V1's name
        // opens with one overlong word.
        const QList<QVariantList> rows = {
            {u"R1"_s, u"R1"_s, u"Перша область"_s},
            {u"D1"_s, u"R1"_s, u"Центральний район міста з дуже довгою назвою"_s},
            {u"V1"_s, u"D1"_s, u"Найдовшеслововсьогокаталогутериторій с.Бережне"_s},
            {u"V2"_s, u"D1"_s, u"с.Бережне"_s},
        };
        for (const QVariantList& row : rows)
            units.appendLoadedRow(row);
        units.open();
    }
    // The text case of changesAreDrawnAfresh edits and moves the cursor, so each test starts again
    // on the first record.
    void init() { schools.first(); }

    void layoutShowsWhatFits_data();
    void layoutShowsWhatFits();
    void gridDrawsAsTheStyle_data();
    void gridDrawsAsTheStyle();
    void changesAreDrawnAfresh_data();
    void changesAreDrawnAfresh();
    void treeDrawsAsTheStyle();
    void laidOutTextsGoWithTheRows();
};

void CachedTextDelegateTest::layoutShowsWhatFits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf"); // the room is as wide as this text
    QTest::addColumn<int>("heightInLines");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("whole"); // else the last line shown ends in "…"
    QTest::addColumn<int>("lineCount");
    // The room has a trailing space, so the name fits with slack on one line.
    QTest::newRow("fits on one line")
        << u"Барська гімназія"_s << u"Барська гімназія "_s << 1 << false << true << 1;
    QTest::newRow("cut on one line")
        << LongName << u"Бершадський ліцей"_s << 1 << false << false << 1;
    // Two lines are expected, and joining them must give back the text, so the layout keeps the
    // space at the break.
    QTest::newRow("wrapped whole") << u"Бершадський ліцей з поглибленим"_s
                                   << u"Бершадський ліцей "_s << 10 << true << true << 2;
    // The word cannot break at a space and is wider than the room, so it stays on one elided line
    // even though ten lines are allowed.
    QTest::newRow("a word wider than the room")
        << u"Найдовшеслововсьогокаталогу"_s << u"Найдовше"_s << 10 << true << false << 1;
    // Only two lines fit in the height, so the layout stops there and elides the second.
    QTest::newRow("more lines than room")
        << LongName << u"Бершадський ліцей з поглибленим"_s << 2 << true << false << 2;
}

void CachedTextDelegateTest::layoutShowsWhatFits() {
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(int, heightInLines);
    QFETCH(bool, wrap);
    QFETCH(bool, whole);
    QFETCH(int, lineCount);
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    // For example, heightInLines 2 gives a room two font heights tall and as wide as the advance
    // of widthOf.
    const QSize room(metrics.horizontalAdvance(widthOf), metrics.height() * heightInLines);
    QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
    // ManualWrap keeps the non-wrapping cases on a single line.
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    const CellTextLayout layout(text, font, room, option, Qt::ElideRight);

    const QStringList shown = layout.lines();
    QCOMPARE(shown.size(), lineCount);
    for (const QString& line : shown)
        QVERIFY2(metrics.horizontalAdvance(line.trimmed()) <= room.width(), qPrintable(line));
    if (whole)
        QCOMPARE(shown.join(QString()), text);
    else
        QVERIFY2(shown.last().endsWith(u'…'), qPrintable(shown.last()));
}

void CachedTextDelegateTest::gridDrawsAsTheStyle_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("fontScale");
    QTest::addColumn<int>("focusedRow");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("wide, first row focused") << 700 << 1.0 << 0 << true;
    QTest::newRow("narrow: long names cut") << 220 << 1.0 << 1 << true;
    QTest::newRow("large font") << 300 << 1.5 << 2 << true;
    // -1 leaves no row focused.
    QTest::newRow("no row focused") << 300 << 1.0 << -1 << true;
    QTest::newRow("disabled while a list loads") << 220 << 1.0 << 1 << false;
}

void CachedTextDelegateTest::gridDrawsAsTheStyle() {
    QFETCH(int, width);
    QFETCH(qreal, fontScale);
    QFETCH(int, focusedRow);
    QFETCH(bool, enabled);
    GridView grid(&schools, {u"Name"_s});
    QFont font = grid.font();
    font.setPointSizeF(font.pointSizeF() * fontScale);
    grid.setFont(font);
    grid.resize(width, 200);
    grid.show();
    // The test waits for activation so that the focus frame and the active palette are what both
    // delegates draw.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    grid.focusRow(focusedRow);
    // Disabling after focusing draws the focused row in the disabled colours.
    grid.setEnabled(enabled);
    const Drawings drawings = drawBoth(grid);
    QCOMPARE(drawings.cached, drawings.style);
}

void CachedTextDelegateTest::changesAreDrawnAfresh_data() {
    QTest::addColumn<QString>("change");
    QTest::newRow("the column narrower") << u"width"_s;
    QTest::newRow("a larger font") << u"font"_s;
    QTest::newRow("a row's text") << u"text"_s;
}

// A text laid out for one width, font or text is not drawn for another.
void CachedTextDelegateTest::changesAreDrawnAfresh() {
    QFETCH(QString, change);
    GridView grid(&schools, {u"Name"_s});
    grid.resize(700, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Without this first paint there would be no cached layout to go stale.
    grid.grab(); // lays the texts out at the first width, font and text
    if (change == u"width") {
        grid.resize(220, 200);
    } else if (change == u"font") {
        QFont font = grid.font();
        font.setPointSizeF(font.pointSizeF() * 2);
        grid.setFont(font);
    } else {
        // This edits the shared table. The name is restored before the comparison, because a
        // failing QCOMPARE returns at once and would otherwise leave the edited row for later
        // tests.
        schools.first();
        schools.edit();
        schools.setFieldValue(u"Name", u"Барська гімназія імені Героїв Небесної Сотні"_s);
        schools.post();
    }
    const Drawings drawings = drawBoth(grid);
    if (change == u"text") {
        schools.edit();
        schools.setFieldValue(u"Name", u"Барська гімназія"_s);
        schools.post();
    }
    QCOMPARE(drawings.cached, drawings.style);
}

void CachedTextDelegateTest::treeDrawsAsTheStyle() {
    TreeList tree(&units, u"Id"_s, u"Parent"_s, u"Name"_s);
    // Narrow enough to wrap the district and to cut the village name's overlong first word.
    tree.resize(
        tree.indentation() * 3 + tree.fontMetrics().horizontalAdvance(u"Центральний"_s) + 30, 300);
    tree.show();
    QVERIFY(QTest::qWaitForWindowActive(&tree));
    tree.expandAll();
    tree.setFocus();
    // Stored row 1 is the second appended row, D1.
    tree.focusNode(tree.treeModel()->indexOfStoredRow(1));
    const QModelIndex district = tree.currentIndex();
    // The test waits until the tree has laid the district out at least two lines tall, so a
    // wrapped row is really compared.
    QTRY_VERIFY(tree.visualRect(district).height() >= 2 * tree.fontMetrics().height());
    const Drawings drawings = drawBoth(tree);
    QCOMPARE(drawings.cached, drawings.style);
}

void CachedTextDelegateTest::laidOutTextsGoWithTheRows() {
    GridView grid(&schools, {u"Name"_s});
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto* delegate = qobject_cast<CachedTextDelegate*>(grid.itemDelegate());
    QVERIFY(delegate);
    grid.grab();
    // With the single Name column, there is one cached cell per row after a paint.
    QCOMPARE(delegate->cachedCells(), schools.recordCount());
    grid.grab(); // drawn again from the same texts
    // Repainting unchanged rows reuses their entries and adds none.
    QCOMPARE(delegate->cachedCells(), schools.recordCount());
    schools.setFiltered(false); // the table's rows are reset
    QCOMPARE(delegate->cachedCells(), 0);
}

QTEST_MAIN(CachedTextDelegateTest)
#include "cached_text_delegate_test.moc"
