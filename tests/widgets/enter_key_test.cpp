// Enter on the program's buttons and in the pickers' lists.
#include "data/mem_table.h"
#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "support/catalogue_module.h"
#include "support/picker_driver.h"
#include "toolkit/button_enter_key.h"
#include "toolkit/grid_lookup_combo.h"
#include "toolkit/grid_view.h"
#include "toolkit/lookup_combo.h"
#include "toolkit/tree_list.h"
#include "ui/frm_doalog.h"
#include "wizard/frm_main.h"
#include "wizard/step200_page.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString barSchool1 = u"{455F7873-BF97-5698-9029-B443A5A03D38}"_s; // in Bar, Bar district

enum class Picker { Territory, School };

// The keys that press a button; Space is the key that always did.
void addKeyRows(const char* name, const std::function<void(QTestData&)>& row) {
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"space", Qt::Key_Space, Qt::NoModifier}};
    for (const auto& key : keys) {
        QTestData& data = QTest::addRow("%s, %s", name, key.name);
        row(data);
        data << key.key << int(key.modifiers);
    }
}

} // namespace

Q_DECLARE_METATYPE(Picker)

class EnterKeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void focusedButtonAnswersTheKey_data();
    void focusedButtonAnswersTheKey();
    void aHeldEnterPressesOnce();
    void enterInAPicker_data();
    void enterInAPicker();
};

void EnterKeyTest::initTestCase() {
    CatalogueModule();
    ButtonEnterKey::install(); // as the program does at start
}

void EnterKeyTest::focusedButtonAnswersTheKey_data() {
    QTest::addColumn<int>("page"); // of the main window
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct {
        const char* name;
        int page;
        const char16_t* button;
    } buttons[] = {{"СТАРТ", 0, u"btnStart"},
                   {"Далі", 1, u"btnForward"},
                   {"Повернутись", 2, u"btnRewind"},
                   {"Вибрати, step 200", 3, u"Step200btnGetSchool"},
                   {"Вибрати, step 210", 4, u"Step210btnGetAddress"},
                   {"Друк документів (a tool button)", 6, u"Step300btnPrintCard"},
                   {"ФІНІШ", 8, u"btnFinish"}};
    for (const auto& button : buttons)
        addKeyRows(button.name, [&](QTestData& data) {
            data << button.page << QString::fromUtf16(button.button);
        });
}

void EnterKeyTest::focusedButtonAnswersTheKey() {
    QFETCH(int, page);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // What the buttons open is answered at once: pickers are left, questions answered No.
    PickerDriver leave;
    const TfrmDoalog::TestResponder answer(
        [](const QString&, int) { return int(TfrmDoalog::mrNo); });
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    while (window.pcSteps->currentIndex() < page)
        window.NavigateButtonClick(window.btnForward);
    if (window.pcSteps->currentWidget() == window.tsStep200) {
        // Institutions are a school leaver's: the type chosen afresh (the record outlives the
        // window) shows them.
        window.tsStep200->Step200edRegType->setValue(QVariant());
        window.tsStep200->Step200edRegType->setValue(SchoolLeaverRegType);
    }
    auto* pressed = window.findChild<QAbstractButton*>(button);
    QVERIFY(pressed);
    QVERIFY(pressed->isVisible() && pressed->isEnabled());
    pressed->setFocus();
    QSignalSpy clicked(pressed, &QAbstractButton::clicked);
    QTest::keyClick(pressed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicked.size(), 1);
    DM->CardPending = false;
}

void EnterKeyTest::aHeldEnterPressesOnce() {
    // The key repeats while it is held; the step must not race on by as many pages.
    TfrmMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.NavigateButtonClick(window.btnStart);
    QSignalSpy clicked(window.btnForward, &QAbstractButton::clicked);
    for (bool repeated : {false, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, repeated);
        QApplication::sendEvent(window.btnForward, &press);
    }
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(window.pcSteps->currentIndex(), 2);
}

void EnterKeyTest::enterInAPicker_data() {
    QTest::addColumn<Picker>("picker");
    QTest::addColumn<QString>("region");  // the picker opens on
    QTest::addColumn<QString>("control"); // the control with the focus
    QTest::addColumn<QString>("item");    // focused in the tree (TerID) or the list (EOID)
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariant>("result"); // of the picker; null also when left by the test
    QTest::addColumn<bool>("stays");      // the picker is still open after the key
    QTest::addColumn<QString>("focused"); // after the key, where the picker stays
    const QVariant none;
    const auto territory = [](const char* name) -> QTestData& {
        return QTest::addRow("territory picker: %s", name) << Picker::Territory << u"05"_s;
    };
    const auto school = [](const char* name) -> QTestData& {
        return QTest::addRow("school picker: %s", name) << Picker::School << u"05"_s;
    };
    // A unit that may be chosen is chosen, as "Обрати" does; any other leaves the picker as
    // it is, with "Відмовитися" untouched.
    territory("a town in the tree") << u"tlKOATUU"_s << u"0510300000"_s << int(Qt::Key_Return)
                                    << QVariant(u"0510300000"_s) << false << QString();
    territory("a town, keypad Enter") << u"tlKOATUU"_s << u"0510300000"_s << int(Qt::Key_Enter)
                                      << QVariant(u"0510300000"_s) << false << QString();
    QTest::addRow("territory picker: a city divided into districts")
        << Picker::Territory << u"01"_s << u"tlKOATUU"_s << u"0110100000"_s << int(Qt::Key_Return)
        << none << true << u"tlKOATUU"_s;
    territory("a district") << u"tlKOATUU"_s << u"0520200000"_s << int(Qt::Key_Return) << none
                            << true << u"tlKOATUU"_s;
    territory("the region selector") << u"lcbRegions"_s << u"0510300000"_s << int(Qt::Key_Return)
                                     << none << true << u"lcbRegions"_s;
    territory("Обрати") << u"btnOk"_s << u"0510300000"_s << int(Qt::Key_Return)
                        << QVariant(u"0510300000"_s) << false << QString();
    territory("Відмовитися") << u"btnCancel"_s << u"0510300000"_s << int(Qt::Key_Return) << none
                             << false << QString();
    // An institution in the list is chosen; Enter in the tree, whose places are not chosen
    // themselves, moves on to the list of the place.
    school("an institution in the list") << u"viewSchools"_s << barSchool1 << int(Qt::Key_Return)
                                         << QVariant(barSchool1) << false << QString();
    school("an institution, keypad Enter") << u"viewSchools"_s << barSchool1 << int(Qt::Key_Enter)
                                           << QVariant(barSchool1) << false << QString();
    school("an empty list") << u"viewSchools"_s << QString() << int(Qt::Key_Return) << none << true
                            << u"viewSchools"_s;
    school("a place in the tree") << u"tlKOATUU"_s << barSchool1 << int(Qt::Key_Return) << none
                                  << true << u"viewSchools"_s;
    school("Обрати") << u"btnOk"_s << barSchool1 << int(Qt::Key_Return) << QVariant(barSchool1)
                     << false << QString();
    school("Відмовитися") << u"btnCancel"_s << barSchool1 << int(Qt::Key_Return) << none << false
                          << QString();
}

void EnterKeyTest::enterInAPicker() {
    QFETCH(Picker, picker);
    QFETCH(QString, region);
    QFETCH(QString, control);
    QFETCH(QString, item);
    QFETCH(int, key);
    QFETCH(QVariant, result);
    QFETCH(bool, stays);
    QFETCH(QString, focused);
    bool stayed = true;
    QString focusAfter;
    PickerDriver driver([&](PickerDialog& form) {
        if (picker == Picker::Territory) {
            FocusTerritory(*static_cast<TfrmAddress&>(form).tlKOATUU, item);
        } else if (item.isEmpty()) {
            // The region itself: its own mask lists no institution.
            FocusTerritory(*static_cast<TfrmSchool&>(form).tlKOATUU, u"0500000000"_s);
        } else {
            FocusTerritory(*static_cast<TfrmSchool&>(form).tlKOATUU, u"0520200000"_s);
            QVERIFY(DM->mdSchools->locate(u"EOID", item));
        }
        auto* target = form.findChild<QWidget*>(control);
        QVERIFY(target);
        target->setFocus();
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyClick(target, Qt::Key(key), modifiers);
        stayed = form.isVisible();
        focusAfter = form.focusWidget() ? form.focusWidget()->objectName() : QString();
    });
    const QVariant chosen = picker == Picker::Territory
                                ? TfrmAddress::GetAddress(QVariant(), region)
                                : TfrmSchool::GetSchool(QVariant(), region);
    QCOMPARE(driver.visits(), 1);
    QCOMPARE(stayed, stays);
    if (stays)
        QCOMPARE(focusAfter, focused);
    QCOMPARE(chosen, result);
}

QTEST_MAIN(EnterKeyTest)
#include "enter_key_test.moc"
