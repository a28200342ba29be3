// The school picker over the shipped catalogues.
#include "common/dialog_responder.h"
#include "data/data_error.h"
#include "data/tdm.h"
#include "data/tree_model.h"
#include "pickers/frm_school.h"
#include "support/catalogue_module.h"
#include "support/data_module_hooks.h"
#include "support/picker_driver.h"
#include "support/territory_error.h"
#include "toolkit/grid_view.h"
#include "toolkit/tree_list.h"
#include "toolkit/wrapping_header.h"
#include "waitwindow/custom_thread_window.h"
#include "waitwindow/offscreen_surface.h"
#include "waitwindow/wait_window_notice.h"
#include "wizard/frm_main.h"

#include <QDeadlineTimer>
#include <QPushButton>
#include <QSplitter>
#include <QThread>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString barSchool1 = u"{455F7873-BF97-5698-9029-B443A5A03D38}"_s; // in Bar, Bar district
const QString vinnytsiaGymnasium = u"{043516C9-077F-5696-A0BF-6FC6CDCC6211}"_s;

// The cast is only valid for pickers opened by TfrmSchool::GetSchool, which is how every picker in
// this file is opened.
TfrmSchool& school(PickerDialog& picker) {
    return static_cast<TfrmSchool&>(picker);
}

// A negative row gives an empty string, so a tree without focus or an empty list notes "".
QString text(TMemTable* table, int row, const char16_t* field) {
    return row < 0 ? QString() : table->textAt(row, table->requireField(field));
}

// What the picker showed when the user got it.
struct Opened {
    QString unit; // TerID of the focused place
    bool expanded = false;
    QString institution; // EOID of the focused institution
    // Stays -1 if the visit never ran.
    int listed = -1;
    bool treeHasFocus = false;
};

// The returned visit captures opened by reference, so opened must outlive the driver. The
// follow-up runs only after everything has been noted, so it cannot change what was recorded.
PickerDriver::Visit noting(Opened& opened, std::function<void(TfrmSchool&)> then = {}) {
    return [&opened, then](PickerDialog& picker) {
        TfrmSchool& form = school(picker);
        opened.unit = text(DM->mdKOATUU, form.tlKOATUU->focusedRow(), u"TerID");
        opened.expanded = form.tlKOATUU->isExpanded(form.tlKOATUU->currentIndex());
        const int row = form.viewSchools->currentIndex().row();
        // The view's row is mapped to the catalogue's stored row before EOID is read.
        opened.institution =
            row < 0 ? QString() : text(DM->mdSchools, DM->mdSchools->storedRowAt(row), u"EOID");
        opened.listed = form.viewSchools->model()->rowCount();
        opened.treeHasFocus = form.focusWidget() == form.tlKOATUU;
        if (then)
            then(form);
    };
}

// Institutions of the catalogue whose place starts with the prefix, penal ones left out.
int institutionsUnder(const QString& prefix) {
    TMemTable* schools = DM->mdSchools;
    int count = 0;
    for (int row = 0; row < schools->storedRowCount(); ++row)
        count += text(schools, row, u"TerPlace").startsWith(prefix) &&
                 schools->integerAt(row, schools->requireField(u"IsPrison")) == 0;
    return count;
}

} // namespace

class FrmSchoolTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { CatalogueModule(); }
    void window();
    void opensOnARegion_data();
    void opensOnARegion();
    void opensOnTheHeldInstitution();
    void opensOnItAfterACancelledVisitElsewhere();
    void vinnytsiaListsTheCitysSchools();
    void cancelReturnsTheValuePassedIn_data();
    void cancelReturnsTheValuePassedIn();
    void chooseOnAnEmptyListReturnsNull();
    void closesOnlyThroughItsButtons();
    void slowRefilteringShowsTheWaitWindow();
    void errorWhileOpeningReachesTheCaller();
};

void FrmSchoolTest::window() {
    // The program's own main window: borderless, for which the platform guesses a frame.
    TfrmMain main;
    // Places the main window at a known position, so centring on it can be compared.
    main.move(0, 30);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QPoint centre;
    QString title;
    QSize size;
    int treeWidth = 0, headerLines = 0;
    QString treeCaption, listCaption;
    bool frameless = false;
    PickerDriver driver([&](PickerDialog& picker) {
        TfrmSchool& form = school(picker);
        title = form.windowTitle();
        size = form.size();
        centre = form.frameGeometry().center();
        frameless = form.windowFlags().testFlag(Qt::FramelessWindowHint);
        treeWidth = form.splitter->sizes().at(0);
        // The header height divided by one text line gives the number of caption lines it holds.
        headerLines = form.tlKOATUU->header()->height() / form.fontMetrics().height();
        treeCaption = static_cast<WrappingHeader*>(form.tlKOATUU->header())->caption(0);
        listCaption =
            static_cast<WrappingHeader*>(form.viewSchools->horizontalHeader())->caption(0);
    });
    TfrmSchool::GetSchool(QVariant(), u"00"_s);
    QCOMPARE(title, u"Визначення навчального закладу"_s);
    QCOMPARE(size, QSize(800, 555));
    // One pixel of slack allows for rounding when the picker is centred.
    QVERIFY2((centre - main.frameGeometry().center()).manhattanLength() <= 1,
             "centred on the main window");
    QVERIFY(frameless);
    QCOMPARE(treeWidth, 215);
    QCOMPARE(treeCaption, u"Оберіть місцезнаходження навчального закладу"_s);
    QCOMPARE(listCaption, u"Оберіть навчальний заклад"_s);
    QVERIFY2(headerLines >= 2, "the tree's caption wraps");
}

void FrmSchoolTest::opensOnARegion_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("listed");
    // A region's own mask names no institution.
    QTest::newRow("Vinnytsia region") << u"05"_s << u"0500000000"_s << true << 0;
    // Kyiv has region status: its mask admits every institution of the city.
    QTest::newRow("Kyiv") << u"80"_s << u"8000000000"_s << true << institutionsUnder(u"80"_s);
    // Without a region, the first node, 0100000000, is focused and not expanded.
    QTest::newRow("no region") << u"00"_s << u"0100000000"_s << false << 0;
    QTest::newRow("a territory code positions nothing")
        << u"0510100000"_s << u"0100000000"_s << true << 0;
}

void FrmSchoolTest::opensOnARegion() {
    QFETCH(QString, region);
    QFETCH(QString, unit);
    QFETCH(bool, expanded);
    QFETCH(int, listed);
    Opened opened;
    PickerDriver driver(noting(opened));
    // Nothing is held, so the result is null whatever the region.
    QVERIFY(!TfrmSchool::GetSchool(QVariant(), region).isValid());
    QCOMPARE(opened.unit, unit);
    QCOMPARE(opened.expanded, expanded);
    QCOMPARE(opened.listed, listed);
    // When the list has rows, the first of them is the focused institution.
    QVERIFY(listed == 0 || !opened.institution.isEmpty()); // on the first row
    QVERIFY(opened.treeHasFocus);
    // Opening leaves the territory filter mode at 1.
    QCOMPARE(DM->KOATUUFilterMode, quint8(1));
}

void FrmSchoolTest::opensOnTheHeldInstitution() {
    Opened opened;
    PickerDriver driver(noting(opened), true);
    QCOMPARE(TfrmSchool::GetSchool(barSchool1, u"80"_s), QVariant(barSchool1));
    QCOMPARE(opened.unit, u"0520200000"_s); // Bar district, which contains the town of Bar
    QVERIFY(opened.expanded);
    QCOMPARE(opened.institution, barSchool1);
    QCOMPARE(opened.listed, institutionsUnder(u"05202"_s));
    // After "Обрати" the catalogue stands on the chosen institution.
    QCOMPARE(DM->mdSchools->fieldText(u"EOID"), barSchool1);
    // The five-digit prefix of the Bar district is padded with "_" to ten characters, the same
    // prefix institutionsUnder counts with.
    QCOMPARE(DM->SchoolTerMask, u"05202_____"_s);
}

void FrmSchoolTest::opensOnItAfterACancelledVisitElsewhere() {
    // Regression: a cancelled visit that focused another place left the held institution
    // outside the admitted rows, and the next visit opened on the first node, so that
    // "Обрати" dropped the institution.
    Opened first;
    PickerDriver elsewhere(
        noting(first, [](TfrmSchool& form) { FocusTerritory(*form.tlKOATUU, u"8038200000"_s); }));
    QCOMPARE(TfrmSchool::GetSchool(barSchool1, QString()), QVariant(barSchool1));
    Opened opened;
    PickerDriver again(noting(opened), true);
    // The second visit must still open on the Bar district and its institution.
    QCOMPARE(TfrmSchool::GetSchool(barSchool1, QString()), QVariant(barSchool1));
    QCOMPARE(opened.unit, u"0520200000"_s);
    QCOMPARE(opened.institution, barSchool1);
}

void FrmSchoolTest::vinnytsiaListsTheCitysSchools() {
    Opened opened;
    PickerDriver driver(noting(opened), true);
    QCOMPARE(TfrmSchool::GetSchool(vinnytsiaGymnasium, QString()), QVariant(vinnytsiaGymnasium));
    QCOMPARE(opened.unit, u"0510100000"_s);
    QCOMPARE(opened.listed, institutionsUnder(u"05101"_s));
    // More than one institution is listed for the city, not just the one held.
    QVERIFY(opened.listed > 1);
}

void FrmSchoolTest::cancelReturnsTheValuePassedIn_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("an institution") << QVariant(barSchool1);
    QTest::newRow("null") << QVariant();
}

void FrmSchoolTest::cancelReturnsTheValuePassedIn() {
    QFETCH(QVariant, value);
    PickerDriver driver(
        [](PickerDialog& picker) { FocusTerritory(*school(picker).tlKOATUU, u"8038200000"_s); });
    const QVariant result = TfrmSchool::GetSchool(value, u"05"_s);
    // A null value stays null and is not turned into an empty string.
    QCOMPARE(result.isValid(), value.isValid());
    QCOMPARE(result, value);
    // Exactly one visit, so the picker was not opened again.
    QCOMPARE(driver.visits(), 1);
}

void FrmSchoolTest::chooseOnAnEmptyListReturnsNull() {
    Opened opened;
    PickerDriver driver(noting(opened), true);
    // The region node lists nothing.
    QVERIFY(!TfrmSchool::GetSchool(QVariant(), u"05"_s).isValid());
    QCOMPARE(opened.listed, 0);
    // OK stays enabled on an empty list, and choosing there returns null.
    QVERIFY(driver.okWasEnabled());
}

// The system's close command is refused; Escape is "Відмовитися": the institution passed in
// comes back.
void FrmSchoolTest::closesOnlyThroughItsButtons() {
    // openAfterEscape starts true, so a visit that never reaches the Escape key fails the check.
    bool openAfterClose = false, openAfterEscape = true;
    PickerDriver driver([&](PickerDialog& picker) {
        picker.close(); // the system's close command (Alt+F4)
        openAfterClose = picker.isVisible();
        // Moving in the list first shows that Escape still returns the institution passed in, not
        // the row under the cursor.
        QTest::keyClick(school(picker).viewSchools, Qt::Key_Down);
        QTest::keyClick(school(picker).viewSchools, Qt::Key_Escape);
        openAfterEscape = picker.isVisible();
    });
    QCOMPARE(TfrmSchool::GetSchool(barSchool1, QString()), QVariant(barSchool1));
    QVERIFY(openAfterClose);
    QVERIFY(!openAfterEscape);
}

void FrmSchoolTest::slowRefilteringShowsTheWaitWindow() {
    // The real wait window (offscreen here), with the territory filter slowed down until the
    // window has appeared: the interface thread is busy meanwhile, so only the window's own
    // thread can show it.
    WaitWindowNotice notice;
    ScopedWaitNotice installed(&notice);
    bool seen = false;
    QString shownText;
    // On the first row only, the filter blocks the interface thread, polling every 5 ms for up to
    // 20 s until the wait window's offscreen surface is shown and presented at least once. Every
    // row then goes to the data module's own filter, so the rows admitted stay unchanged.
    ScopedTerritoryFilter slow([&](const TMemTable& t, int row) {
        // seen limits the wait to the first pass over row 0.
        if (row == 0 && !seen) {
            const QDeadlineTimer deadline(20000);
            while (!deadline.hasExpired()) {
                TCustomThreadWindow* window = notice.wtWait.Window();
                if (window && window->offscreenSurface() && window->offscreenSurface()->isShown() &&
                    window->offscreenSurface()->presentCount() > 0) {
                    seen = true;
                    shownText = window->Text();
                    break;
                }
                QThread::msleep(5);
            }
        }
        return DM->mdKOATUUFilterRecord(t, row);
    });
    PickerDriver driver;
    TfrmSchool::GetSchool(QVariant(), u"05"_s);
    QVERIFY(seen);
    QCOMPARE(shownText, u"Завантаження довідника"_s);
    // The wait window must be hidden again once filtering has finished.
    QVERIFY(!notice.wtWait.Visible()); // hidden again before the picker was shown
    QCOMPARE(driver.visits(), 1);
}

void FrmSchoolTest::errorWhileOpeningReachesTheCaller() {
    // The filter throws on every row, so opening the picker fails while filtering.
    TerritoryErrorWhileOpening broken([](const TMemTable&, int) -> bool {
        throw DataError(TerritoryErrorWhileOpening::Message);
    });
    // The error raised inside GetSchool must reach the caller with its message intact.
    QCOMPARE(broken.errorOf([] { TfrmSchool::GetSchool(barSchool1, u"05"_s); }),
             TerritoryErrorWhileOpening::Message);
    // No window of TfrmSchool is reported left behind after the error.
    QCOMPARE(broken.leftovers("TfrmSchool"), QStringList());
    // The school table's controls are enabled again after the failed opening.
    QVERIFY(!DM->mdSchools->controlsDisabled());
}

QTEST_MAIN(FrmSchoolTest)
#include "frm_school_test.moc"
