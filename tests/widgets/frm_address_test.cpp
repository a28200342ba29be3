// The territory picker over the shipped catalogues.
#include "common/dialog_responder.h"
#include "data/data_error.h"
#include "data/tdm.h"
#include "data/tree_model.h"
#include "pickers/frm_address.h"
#include "support/catalogue_module.h"
#include "support/data_module_hooks.h"
#include "support/picker_driver.h"
#include "support/territory_error.h"
#include "support/typing.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/tree_list.h"
#include "wizard/frm_main.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The territory filter failing for one region.
TMemTable::FilterFn failingRegion(const QString& region) {
    return [region](const TMemTable& t, int row) {
        // Only the unfiltered mode with this region throws, so other regions and the picker's
        // filtered mode keep working.
        if (DM->KOATUUFilterMode == 0 && DM->FilterRegID == region)
            throw DataError(TerritoryErrorWhileOpening::Message);
        // Other cases fall through to the data module's normal territory filter, so rows are
        // filtered as usual.
        return DM->mdKOATUUFilterRecord(t, row);
    };
}

// Makes the territory filter fail for one region while it lives.
class ScopedFailingRegion : public ScopedTerritoryFilter {
public:
    explicit ScopedFailingRegion(const QString& region)
        : ScopedTerritoryFilter(failingRegion(region)) {}
};

TfrmAddress& address(PickerDialog& picker) {
    // The cast is unchecked; it holds only because every driver in this file drives
    // TfrmAddress::GetAddress.
    return static_cast<TfrmAddress&>(picker);
}

QString focusedName(TfrmAddress& form) {
    // Reads the display text of the tree's current index, which is the unit's name.
    return form.tlKOATUU->currentIndex().data().toString();
}

QString focusedID(TfrmAddress& form) {
    const int row = form.tlKOATUU->focusedRow();
    // A negative focused row means nothing has the focus, which gives an empty ID; otherwise the
    // ID is read from the territory table, not from the tree's text.
    return row < 0 ? QString() : DM->mdKOATUU->textAt(row, DM->mdKOATUU->requireField(u"TerID"));
}

QStringList topLevelIDs(TfrmAddress& form) {
    QStringList ids;
    const TreeModel* model = form.tlKOATUU->treeModel();
    // Each top-level node is mapped through storedRow back to its catalogue row, so the IDs come
    // from the table in the tree's order.
    for (int row = 0; row < model->rowCount(); ++row)
        ids << DM->mdKOATUU->textAt(model->storedRow(model->index(row, 0)),
                                    DM->mdKOATUU->requireField(u"TerID"));
    return ids;
}

} // namespace

class FrmAddressTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { CatalogueModule(); }
    void window();
    void noRegionShowsAnEmptyTree_data();
    void noRegionShowsAnEmptyTree();
    void opensOnTheHeldUnit();
    void choiceRuleFollowsTheFocus_data();
    void choiceRuleFollowsTheFocus();
    void kyivDistrictsFormTheTopLevel();
    void changingTheRegionRefillsTheTree();
    void cancelReturnsTheValuePassedIn_data();
    void cancelReturnsTheValuePassedIn();
    void chooseReturnsTheFocusedUnit();
    void closesOnlyThroughItsButtons();
    void typingFindsAVillageInACollapsedDistrict();
    void handlerErrorIsShownAndThePickerStaysOpen();
    void errorWhileOpeningReachesTheCaller();
};

void FrmAddressTest::window() {
    // The program's own main window: borderless, for which the platform guesses a frame.
    TfrmMain main;
    main.move(0, 30);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QRect geometry;
    QString title;
    bool frameless = false;
    // Going by the results in this file, a driver built without a second argument leaves the
    // picker through Cancel once the callback has run; one built with true presses OK when it is
    // enabled and Cancel otherwise.
    PickerDriver driver([&](PickerDialog& picker) {
        geometry = picker.frameGeometry();
        title = picker.windowTitle();
        frameless = picker.windowFlags().testFlag(Qt::FramelessWindowHint);
    });
    // GetAddress takes the held unit and a region hint and returns the chosen TerID, or the value
    // passed in when the picker is cancelled.
    TfrmAddress::GetAddress(QVariant(), u"05"_s);
    QCOMPARE(title, u"Визначення розташування"_s);
    QCOMPARE(geometry.size(), QSize(337, 425));
    // The expected top-left below is checked against frameGeometry, which for a frameless window
    // is the same as its geometry.
    QVERIFY(frameless);
    // (800 - 337) / 2 and 30 + (555 - 425) / 2.
    QVERIFY2((geometry.topLeft() - QPoint(231, 95)).manhattanLength() <= 1,
             "centred on the main window");
}

void FrmAddressTest::noRegionShowsAnEmptyTree_data() {
    QTest::addColumn<QString>("hint");
    // Hints that name no region in the combo: "99", "00" and an empty one.
    QTest::newRow("99") << u"99"_s;
    QTest::newRow("00") << u"00"_s;
    QTest::newRow("empty") << QString();
}

void FrmAddressTest::noRegionShowsAnEmptyTree() {
    QFETCH(QString, hint);
    QString shownRegion = u"?"_s;
    int unitsBefore = -1, unitsAfter = -1;
    bool okBefore = true, regionHasFocus = false;
    PickerDriver driver([&](PickerDialog& picker) {
        TfrmAddress& form = address(picker);
        shownRegion = form.lcbRegions->currentText();
        unitsBefore = form.tlKOATUU->model()->rowCount();
        okBefore = form.btnOk->isEnabled();
        regionHasFocus = form.focusWidget() == form.lcbRegions;
        // Choosing a region in the combo fills the tree and sets the data module's FilterRegID,
        // both checked after the picker closes.
        form.lcbRegions->setValue(u"05"_s); // the user picks a region
        unitsAfter = form.tlKOATUU->model()->rowCount();
    });
    // The driver cancels and the held value was null, so the result stays invalid.
    QVERIFY(!TfrmAddress::GetAddress(QVariant(), hint).isValid());
    QCOMPARE(driver.visits(), 1);
    QCOMPARE(shownRegion, QString());
    QCOMPARE(unitsBefore, 0);
    QVERIFY(!okBefore);
    QVERIFY(regionHasFocus);
    QVERIFY(unitsAfter > 0);
    QCOMPARE(DM->FilterRegID, u"05"_s);
}

void FrmAddressTest::opensOnTheHeldUnit() {
    // Simferopol's districts stand in for Vinnytsia's, which our catalogue does not hold.
    QString region, name;
    bool treeHasFocus = false;
    PickerDriver driver([&](PickerDialog& picker) {
        TfrmAddress& form = address(picker);
        region = form.lcbRegions->currentText();
        name = focusedName(form);
        treeHasFocus = form.focusWidget() == form.tlKOATUU;
    });
    // The held unit wins over the region hint: the picker opens on Crimea although the hint names
    // region 80.
    QCOMPARE(TfrmAddress::GetAddress(u"0110136300"_s, u"80"_s), QVariant(u"0110136300"_s));
    QCOMPARE(region, u"Автономна Республіка Крим"_s);
    QCOMPARE(name, u"Залізничний район міста"_s);
    QVERIFY(driver.okWasEnabled());
    QVERIFY(treeHasFocus);
}

void FrmAddressTest::choiceRuleFollowsTheFocus_data() {
    // The picker opens on a unit of the other kind, so that the button has to change.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("terID");
    QTest::addColumn<bool>("choosable");
    QTest::newRow("Simferopol, divided into districts")
        << u"0110136300"_s << u"0110100000"_s << false;
    QTest::newRow("a district of Simferopol") << u"0110100000"_s << u"0110136300"_s << true;
    // Listed among the cities with districts, but the catalogue holds none of them.
    QTest::newRow("Vinnytsia") << u"0520200000"_s << u"0510100000"_s << true;
    QTest::newRow("Zhmerynka, a city") << u"0520200000"_s << u"0510300000"_s << true;
    QTest::newRow("Bar district") << u"0510300000"_s << u"0520200000"_s << false;
    QTest::newRow("a village") << u"0520200000"_s << u"0520481606"_s << true;
}

void FrmAddressTest::choiceRuleFollowsTheFocus() {
    QFETCH(QString, start);
    QFETCH(QString, terID);
    QFETCH(bool, choosable);
    QString opened, focused;
    // okAtStart starts equal to choosable, and expanded starts false, so a callback that never
    // runs fails both checks below.
    bool okAtStart = choosable, expanded = false;
    PickerDriver driver(
        [&](PickerDialog& picker) {
            TfrmAddress& form = address(picker);
            opened = focusedID(form);
            okAtStart = form.btnOk->isEnabled();
            // FocusTerritory also reaches units under collapsed parents; the expanded check below
            // shows the focused node is opened if it has children.
            FocusTerritory(*form.tlKOATUU, terID);
            focused = focusedID(form);
            const QModelIndex node = form.tlKOATUU->currentIndex();
            expanded =
                !form.tlKOATUU->model()->hasChildren(node) || form.tlKOATUU->isExpanded(node);
        },
        true);
    const QVariant result = TfrmAddress::GetAddress(start, QString());
    QCOMPARE(opened, start);
    // Each case opens on a unit of the opposite kind, so the OK button starts in the reverse state
    // and must change.
    QCOMPARE(okAtStart, !choosable);
    QCOMPARE(focused, terID);
    QCOMPARE(driver.okWasEnabled(), choosable);
    QVERIFY(expanded);
    // Chosen, or the value passed in after "Відмовитися".
    QCOMPARE(result, QVariant(choosable ? terID : start));
}

void FrmAddressTest::kyivDistrictsFormTheTopLevel() {
    QStringList top;
    QList<bool> choosable;
    PickerDriver driver([&](PickerDialog& picker) {
        TfrmAddress& form = address(picker);
        top = topLevelIDs(form);
        for (const QString& id : top) {
            FocusTerritory(*form.tlKOATUU, id);
            choosable << form.btnOk->isEnabled();
        }
    });
    // With no held unit, the region hint alone decides which region's tree is shown.
    TfrmAddress::GetAddress(QVariant(), u"80"_s);
    QCOMPARE(top, (QStringList{u"8036100000"_s, u"8036300000"_s, u"8036400000"_s, u"8036600000"_s,
                               u"8038000000"_s, u"8038200000"_s, u"8038500000"_s, u"8038600000"_s,
                               u"8038900000"_s, u"8039100000"_s}));
    // All ten top-level districts can be chosen.
    QCOMPARE(choosable, QList<bool>(10, true));
}

void FrmAddressTest::changingTheRegionRefillsTheTree() {
    RecordingNotice notice;
    ScopedWaitNotice installed(&notice);
    QStringList noticesOfChange;
    QString firstAfterChange;
    bool okBefore = false, okAfterChange = true, okOnDistrict = false;
    PickerDriver driver([&](PickerDialog& picker) {
        TfrmAddress& form = address(picker);
        okBefore = form.btnOk->isEnabled();
        // Cleared here so that only the notices raised by the region change are recorded, not
        // those from opening.
        notice.events.clear();
        form.lcbRegions->setValue(u"01"_s);
        noticesOfChange = notice.events;
        firstAfterChange = focusedID(form);
        okAfterChange = form.btnOk->isEnabled();
        FocusTerritory(*form.tlKOATUU, u"0110136300"_s);
        okOnDistrict = form.btnOk->isEnabled();
    });
    // The picker opens on a top-level Kyiv district, which can be chosen, so OK starts enabled.
    TfrmAddress::GetAddress(u"8036100000"_s, QString());
    QVERIFY(okBefore);
    QCOMPARE(noticesOfChange, (QStringList{u"show Завантаження довідника"_s, u"hide"_s}));
    QCOMPARE(firstAfterChange, u"0110100000"_s); // Simferopol: its districts are chosen instead
    // A city divided into districts cannot itself be chosen.
    QVERIFY(!okAfterChange);
    QVERIFY(okOnDistrict);
    QCOMPARE(DM->FilterRegID, u"01"_s);
}

void FrmAddressTest::cancelReturnsTheValuePassedIn_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("a unit") << QVariant(u"0510300000"_s);
    QTest::newRow("null") << QVariant();
}

void FrmAddressTest::cancelReturnsTheValuePassedIn() {
    QFETCH(QVariant, value);
    PickerDriver driver([](PickerDialog& picker) {
        TfrmAddress& form = address(picker);
        // Region and focus change, and then the driver cancels; the result must still be the value
        // passed in.
        form.lcbRegions->setValue(u"80"_s);
        FocusTerritory(*form.tlKOATUU, u"8038200000"_s);
    });
    const QVariant result = TfrmAddress::GetAddress(value, u"05"_s);
    // Checked apart from the equality below so that a null input must also come back as null.
    QCOMPARE(result.isValid(), value.isValid());
    QCOMPARE(result, value);
    QCOMPARE(driver.visits(), 1);
}

void FrmAddressTest::chooseReturnsTheFocusedUnit() {
    RecordingNotice notice;
    ScopedWaitNotice installed(&notice);
    PickerDriver driver(
        [](PickerDialog& picker) {
            TfrmAddress& form = address(picker);
            form.lcbRegions->setValue(u"80"_s);
            FocusTerritory(*form.tlKOATUU, u"8038200000"_s);
        },
        true);
    // The picker opens on a unit of another region, the user switches to region 80 and picks the
    // Pechersk district, and OK returns its ID.
    QCOMPARE(TfrmAddress::GetAddress(u"0510300000"_s, QString()), QVariant(u"8038200000"_s));
    // What the picker leaves behind for step 210 and step 200.
    QCOMPARE(DM->KOATUUFilterMode, quint8(0));
    QCOMPARE(DM->FilterRegID, u"80"_s);
    // The territory table is left on the chosen unit after the picker closes.
    QCOMPARE(DM->mdKOATUU->fieldText(u"TerName"), u"Печерський район міста"_s);
    // Every notice shown was hidden again.
    QCOMPARE(notice.events, (QStringList{u"show Завантаження довідника"_s, u"hide"_s,
                                         u"show Персоналізація довідника"_s, u"hide"_s,
                                         u"show Завантаження довідника"_s, u"hide"_s}));
}

// The system's close command is refused; Escape is "Відмовитися" (a search being typed is
// dropped by the first Escape), so the keyboard is never shut in the picker.
void FrmAddressTest::closesOnlyThroughItsButtons() {
    // openAfterEscape starts true and the others start false, so a callback that never runs fails
    // every check below.
    bool openAfterClose = false, openAfterSearchEscape = false, openAfterEscape = true;
    PickerDriver driver([&](PickerDialog& picker) {
        picker.close(); // the system's close command (Alt+F4)
        openAfterClose = picker.isVisible();
        TreeList* tree = address(picker).tlKOATUU;
        // Typing starts the tree's incremental search; the first Escape only drops it, and the
        // second one cancels.
        TypeKeys(tree, u"м.ж"_s);
        QTest::keyClick(tree, Qt::Key_Escape);
        openAfterSearchEscape = picker.isVisible();
        QTest::keyClick(tree, Qt::Key_Escape);
        openAfterEscape = picker.isVisible();
    });
    // Leaving through Escape is a cancel, so the held value comes back unchanged.
    QCOMPARE(TfrmAddress::GetAddress(u"0510300000"_s, QString()), QVariant(u"0510300000"_s));
    QVERIFY(openAfterClose);
    QVERIFY(openAfterSearchEscape);
    QVERIFY(!openAfterEscape);
}

void FrmAddressTest::typingFindsAVillageInACollapsedDistrict() {
    QString found, searchText, district;
    bool districtExpanded = false;
    PickerDriver driver([&](PickerDialog& picker) {
        TfrmAddress& form = address(picker);
        TreeList* tree = form.tlKOATUU;
        // With every district collapsed, the match has to be found inside a collapsed district,
        // which then has to be expanded.
        tree->collapseAll();
        // The search is typed in lower case and still finds the capitalised name, while searchText
        // keeps the text exactly as it was typed.
        TypeKeys(tree, u"с.бер"_s);
        found = focusedName(form);
        searchText = tree->searchText();
        const QModelIndex parent = tree->currentIndex().parent();
        district = parent.data().toString();
        districtExpanded = tree->isExpanded(parent);
    });
    TfrmAddress::GetAddress(QVariant(), u"05"_s);
    QCOMPARE(found, u"с.Берізки-Бершадські"_s);
    QCOMPARE(searchText, u"с.бер"_s);
    QCOMPARE(district, u"Бершадський район"_s);
    QVERIFY(districtExpanded);
}

void FrmAddressTest::handlerErrorIsShownAndThePickerStaysOpen() {
    // Collects the message dialogs so that the shown error can be checked.
    ScopedDialogResponder responder;
    ScopedFailingRegion failing(u"07"_s);
    bool open = false, controlsBack = false;
    PickerDriver driver([&](PickerDialog& picker) {
        TfrmAddress& form = address(picker);
        // Choosing region 07 makes the filter throw while the tree is refilled; the error is shown
        // from inside the handler, and the picker stays open.
        form.lcbRegions->setValue(u"07"_s);
        open = picker.isVisible();
        // Every control must be enabled again after the failed refill.
        controlsBack = form.lcbRegions->isEnabled() && form.tlKOATUU->isEnabled() &&
                       form.btnCancel->isEnabled();
    });
    TfrmAddress::GetAddress(u"0510300000"_s, QString());
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(responder.messages().at(0).text, u"Довідник територій пошкоджено"_s);
    QVERIFY(open);
    QVERIFY(controlsBack);
}

void FrmAddressTest::errorWhileOpeningReachesTheCaller() {
    // The filter fails for region 07, and the picker is opened on a unit of that region, so the
    // error comes up while opening instead of inside a handler and reaches GetAddress's caller.
    TerritoryErrorWhileOpening broken(failingRegion(u"07"_s));
    QCOMPARE(broken.errorOf([] { TfrmAddress::GetAddress(u"0710100000"_s, QString()); }),
             TerritoryErrorWhileOpening::Message);
    // An empty list of leftovers for TfrmAddress is the expected state after the failed opening.
    QCOMPARE(broken.leftovers("TfrmAddress"), QStringList());
}

QTEST_MAIN(FrmAddressTest)
#include "frm_address_test.moc"
