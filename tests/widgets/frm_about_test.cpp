/*
 * Checks the about box against the shipped territory catalogue: where its controls sit, its texts,
 * the version line taken from the version resource, and the regional-centre link chosen from the
 * student's TerPlace. It also covers link clicks, the application-wide hand cursor as focus moves
 * between controls, which ways of closing the box work, and opening it from the main window.
 * initTestCase loads the catalogue once into a data module shared by every test and leaves the
 * picker's filter on. init clears TerPlace and puts the regional-centre table on its first row, so
 * each box starts with no place chosen. Tests swap the version source, the address opener and the
 * menu height through scoped objects declared before the box or window is built.
 */
#include "data/catalogue_loader.h"
#include "data/tdm.h"
#include "game/ui/frm_tetris.h"
#include "platform/file_viewer.h"
#include "platform/version_info.h"
#include "platform/window_metrics.h"
#include "toolkit/hyperlink_edit.h"
#include "wizard/frm_about.h"
#include "wizard/frm_main.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Lets QtTest carry an optional version resource in a data column; an empty optional stands for a
// resource that cannot be read.
Q_DECLARE_METATYPE(std::optional<VersionResource>)

namespace {

// Expected both as the portal link's text and as the only address a click on that link passes to
// the opener.
const QString portal = u"http://ormis.example.org"_s;

// The shape of the application's cursor: the hand, or none when no override is set.
QString appCursor() {
    // overrideCursor returns null when no override is set, so a box that leaves no override reads
    // as "default" and a leftover hand reads as "hand".
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return u"default"_s;
    // Any override shape other than the hand is reported as "other", so the tests only tell the
    // hand apart from the rest.
    return cursor->shape() == Qt::PointingHandCursor ? u"hand"_s : u"other"_s;
}

} // namespace

class FrmAboutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void controls_data();
    void controls();
    void texts();
    void version_data();
    void version();
    void regCenterLink_data();
    void regCenterLink();
    void linksOpenWithOneClick();
    void handCursorFollowsTheFocusAndNeverOutlivesTheBox();
    void closing_data();
    void closing();
    void appearsFromTheMenuOverTheMainWindowAndOpensTheGame();

private:
    void setTerPlace(const QString& terPlace);
    std::unique_ptr<TDM> fDM;
};

void FrmAboutTest::initTestCase() {
    fDM = std::make_unique<TDM>();
    // The fixtures folder comes from ORMIS_FIXTURES; if that variable is unset the path begins
    // with "/catalogues", the open fails, and QVERIFY2 prints the path it tried.
    const QString path = qEnvironmentVariable("ORMIS_FIXTURES") + u"/catalogues/mdKOATUU.tsv"_s;
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    CatalogueLoader::loadBytes(*fDM->mdKOATUU, file.readAll(), path);
    fDM->loadOtherCatalogues();
    // The filter a picker leaves on: only regions, cities and districts are visible.
    fDM->KOATUUFilterMode = 1;
    // The filter stays on for the whole run, so regCenterLink can show that the box still finds a
    // village the filter hides.
    fDM->mdKOATUU->setFiltered(true);
}

void FrmAboutTest::init() {
    setTerPlace(QString());
    // Every regCenterLink case expects RCID 1 whenever no site is found, which holds only because
    // each test starts on this first row.
    fDM->mdRegCenters->first();
}

void FrmAboutTest::setTerPlace(const QString& terPlace) {
    // An empty place is stored as a null value rather than an empty string, the state of a record
    // with no place chosen yet.
    fDM->mdStudent->setFieldValue(u"TerPlace", terPlace.isEmpty() ? QVariant() : terPlace);
}

void FrmAboutTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // within its parent
    QTest::newRow("Shape1") << u"Shape1"_s << QRect(0, 0, 337, 197);
    QTest::newRow("Shape2") << u"Shape2"_s << QRect(8, 8, 68, 181);
    QTest::newRow("imInfo") << u"imInfo"_s << QRect(24, 24, 32, 32);
    QTest::newRow("cxGroupBox1") << u"cxGroupBox1"_s << QRect(84, 3, 245, 149);
    QTest::newRow("cxLabel2") << u"cxLabel2"_s << QRect(5, 11, 235, 61);
    QTest::newRow("lbvi") << u"lbvi"_s << QRect(5, 78, 235, 17);
    QTest::newRow("cxLabel1") << u"cxLabel1"_s << QRect(5, 101, 235, 38);
    QTest::newRow("cxButton1") << u"cxButton1"_s << QRect(256, 164, 73, 25);
    QTest::newRow("hlPortal") << u"hlPortal"_s << QRect(82, 153, 143, 17);
    QTest::newRow("hlRegCenter") << u"hlRegCenter"_s << QRect(82, 171, 168, 17);
}

// findChild searches recursively by object name, so controls inside the group box are found too;
// their geometry is relative to that box, e.g. cxLabel2 at (5, 11) inside cxGroupBox1 at (84, 3).
void FrmAboutTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TfrmAbout box;
    auto* control = box.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
}

void FrmAboutTest::texts() {
    TfrmAbout box;
    QCOMPARE(box.size(), QSize(337, 197));
    QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(box.font().family(), u"Tahoma"_s);
    QCOMPARE(box.font().pixelSize(), 11);
    // The runs of padding spaces, 22 before the heading and 20 after it, are part of the expected
    // text, so changing them fails this check.
    QCOMPARE(box.cxLabel2->text(),
             QString(22, u' ') + u"ПРОГРАМА"_s + QString(20, u' ') +
                 u"створення заяви-реєстраційної картки особи,яка бажає пройти ОРМІС в 2012 "
                 u"році"_s);
    QVERIFY(box.cxLabel2->wordWrap());
    QCOMPARE(box.lbvi->text(), u"Версія 2.0.0.1"_s);
    QVERIFY(box.cxLabel1->text().endsWith(u"2012"_s));
    QCOMPARE(box.cxLabel1->alignment(), Qt::AlignCenter);
    QCOMPARE(box.cxButton1->text(), u"Закрити"_s);
    QVERIFY(box.cxButton1->isDefault());
    QCOMPARE(box.cxButton1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box.imInfo->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box.imInfo->pixmap().size(), QSize(32, 32));
    QCOMPARE(box.hlPortal->text(), portal);
    QVERIFY(box.hlPortal->isReadOnly());
    QVERIFY(box.hlRegCenter->isReadOnly());
}

void FrmAboutTest::version_data() {
    QTest::addColumn<std::optional<VersionResource>>("resource");
    QTest::addColumn<QString>("line");
    QTest::newRow("file_version_text")
        << std::optional(VersionResource{u"2.0.0.1"_s, {2, 0, 0, 1}}) << u"Версія 2.0.0.1"_s;
    // Without the text, the four numbers of the fixed version.
    QTest::newRow("fixed_numbers")
        << std::optional(VersionResource{QString(), {3, 1, 0, 17}}) << u"Версія 3.1.0.17"_s;
    // An unreadable resource gives an empty version line, and the box is still shown below to
    // prove it opens without one.
    QTest::newRow("unreadable") << std::optional<VersionResource>() << QString();
}

void FrmAboutTest::version() {
    QFETCH(std::optional<VersionResource>, resource);
    QFETCH(QString, line);
    // The test resource replaces the version source only while this object lives, so it must exist
    // before the box is built; the line is compared right after construction, before show.
    VersionInfo::TestResource file(resource);
    TfrmAbout box;
    QCOMPARE(box.lbvi->text(), line);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
}

void FrmAboutTest::regCenterLink_data() {
    QTest::addColumn<QString>("terPlace");
    QTest::addColumn<QString>("site"); // empty: the link stays hidden
    QTest::addColumn<int>("currentRCID");
    QTest::newRow("no_place_yet") << QString() << QString() << 1;
    // A city found in the catalogue shows its centre's site and leaves the regional-centre table
    // on RCID 9.
    QTest::newRow("city") << u"0110100000"_s << u"http://simferopol.rct.example.org"_s << 9;
    // A village the picker's filter hides is found all the same.
    QTest::newRow("village_under_filter")
        << u"5320481001"_s << u"http://kharkiv.rct.example.org"_s << 4;
    // A place missing from the catalogue hides the link and leaves the table on the row init
    // chose.
    QTest::newRow("unknown_place") << u"9999999999"_s << QString() << 1;
}

void FrmAboutTest::regCenterLink() {
    QFETCH(QString, terPlace);
    QFETCH(QString, site);
    QFETCH(int, currentRCID);
    setTerPlace(terPlace);
    // Guards the precondition for every row: if the filter stopped hiding this village, the
    // village case would no longer test a lookup past the filter.
    QVERIFY(fDM->mdKOATUU->findRow(u"TerID", u"5320481001"_s) < 0); // hidden by the filter
    TfrmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Checked after show, because isVisible is false for any child of a window that has not been
    // shown.
    QCOMPARE(box.hlRegCenter->isVisible(), !site.isEmpty());
    QCOMPARE(box.hlPortal->isVisible(), true);
    if (!site.isEmpty())
        QCOMPARE(box.hlRegCenter->text(), site);
    // The box moves the regional-centre table's current row as it looks up the site, and any other
    // reader of that table sees the move.
    QCOMPARE(fDM->mdRegCenters->fieldValue(u"RCID").toInt(), currentRCID);
}

void FrmAboutTest::linksOpenWithOneClick() {
    QStringList opened;
    // The test opener records each address instead of opening it, and returning true reports the
    // opening as done.
    FileViewer::TestOpener viewer([&](const QString& address) {
        opened << address;
        return true;
    });
    setTerPlace(u"0110100000"_s);
    TfrmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // (20, 8) lies inside both links, which are 143 and 168 pixels wide and 17 high.
    QTest::mouseClick(box.hlPortal, Qt::LeftButton, {}, QPoint(20, 8));
    QCOMPARE(opened, QStringList{portal});
    QTest::mouseClick(box.hlRegCenter, Qt::LeftButton, {}, QPoint(20, 8));
    // The second address is Simferopol's centre, chosen from the TerPlace set before the box was
    // built.
    QCOMPARE(opened, (QStringList{portal, u"http://simferopol.rct.example.org"_s}));
    // The right button opens nothing.
    QTest::mouseClick(box.hlPortal, Qt::RightButton, {}, QPoint(20, 8));
    QCOMPARE(opened.size(), 2);
}

void FrmAboutTest::handCursorFollowsTheFocusAndNeverOutlivesTheBox() {
    // Regression: the hand stayed the application's cursor when the box closed while a link
    // had the focus.
    setTerPlace(u"0110100000"_s);
    // Held by a unique_ptr so the box can be destroyed halfway through, to check the cursor once
    // it is gone.
    auto box = std::make_unique<TfrmAbout>();
    box->show();
    QVERIFY(QTest::qWaitForWindowActive(box.get()));
    // The default Close button takes the focus when the box opens.
    QCOMPARE(QApplication::focusWidget(), box->cxButton1);
    QCOMPARE(appCursor(), u"default"_s);
    // Tab order runs Close, portal link, regional-centre link, then back to Close; the hand is the
    // override only while a link has the focus.
    QTest::keyClick(box->cxButton1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box->hlPortal);
    QCOMPARE(appCursor(), u"hand"_s);
    QTest::keyClick(box->hlPortal, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box->hlRegCenter);
    QCOMPARE(appCursor(), u"hand"_s);
    QTest::keyClick(box->hlRegCenter, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box->cxButton1);
    QCOMPARE(appCursor(), u"default"_s);
    // Backtab from Close lands on the regional-centre link, the last control in the order.
    QTest::keyClick(box->cxButton1, Qt::Key_Backtab);
    QCOMPARE(appCursor(), u"hand"_s);
    // Return on a focused link closes the box, as in the enter_on_link case of closing, and the
    // hand must not outlive it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QCOMPARE(appCursor(), u"default"_s);
    box.reset();
    QCOMPARE(appCursor(), u"default"_s);
}

void FrmAboutTest::closing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    // Escape and the system's close command are both refused, so the box stays visible.
    QTest::newRow("escape") << u"escape"_s << false;
    QTest::newRow("system_close") << u"system_close"_s << false;
    QTest::newRow("enter_on_button") << u"enter_on_button"_s << true;
    QTest::newRow("enter_on_link") << u"enter_on_link"_s << true;
    QTest::newRow("click_close") << u"click_close"_s << true;
}

void FrmAboutTest::closing() {
    QFETCH(QString, how);
    QFETCH(bool, closes);
    TfrmAbout box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    if (how == u"escape") {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == u"system_close") {
        box.close();
    } else if (how == u"enter_on_button") {
        QTest::keyClick(box.cxButton1, Qt::Key_Return);
    } else if (how == u"enter_on_link") {
        box.hlPortal->setFocus();
        QTest::keyClick(box.hlPortal, Qt::Key_Return);
    } else {
        QTest::mouseClick(box.cxButton1, Qt::LeftButton);
    }
    // Every way of closing that works, button or link, leaves result 1.
    QCOMPARE(!box.isVisible(), closes);
    if (closes)
        QCOMPARE(box.result(), 1);
    // The cursor must be back to default on every path, including enter_on_link, where a link held
    // the focus as the box closed.
    QCOMPARE(appCursor(), u"default"_s);
}

void FrmAboutTest::appearsFromTheMenuOverTheMainWindowAndOpensTheGame() {
    // Replaces the menu height reading for this test; it must exist before the main window is
    // built and laid out.
    WindowMetrics::TestMenuHeight menuHeight(u"-285"_s);
    TfrmMain main;
    main.move(120, 60);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(main.btnAbout->isEnabled());
    QPoint boxCentre;
    QString boxFocus; // the focused control's name: the box is gone when it is checked
    QString gameSeen;
    // trigger() does not return until the box closes, so these checks run from a zero timer that
    // fires inside the box's modal loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        boxCentre = box->geometry().center();
        if (QWidget* focused = QApplication::focusWidget())
            boxFocus = focused->objectName();
        // Queued before the double click so it fires inside the game's own modal loop; it records
        // the game's title and closes the game, letting the double click return.
        QTimer::singleShot(0, [&] {
            auto* game = qobject_cast<TfrmTetris*>(QApplication::activeModalWidget());
            gameSeen = game ? game->windowTitle() : u"none"_s;
            if (game)
                game->mnuExitClick();
        });
        QTest::mouseDClick(box->imInfo, Qt::LeftButton);
        // Only after the game has closed does the click on Close end the box, which lets trigger()
        // return.
        QTest::mouseClick(box->cxButton1, Qt::LeftButton);
    });
    main.btnAbout->trigger();
    QCOMPARE(gameSeen, u"Демотиватор"_s);
    QCOMPARE(boxFocus, u"cxButton1"_s);
    // Allows two pixels for rounding when the box is centred on the main window.
    QVERIFY((boxCentre - main.geometry().center()).manhattanLength() <= 2);
    // Checks that neither the box nor the game is left open as a modal window.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(FrmAboutTest)
#include "frm_about_test.moc"
