// The pickers over the program's main window on a display of their own, every key through the
// X server: names typed with their capitals as a person types them (xdotool presses Shift for
// each), Enter choosing in a list and pressing the focused button.
#include "data/tdm.h"
#include "pickers/frm_address.h"
#include "pickers/frm_school.h"
#include "platform/keyboard_layout.h"
#include "support/x11_keys.h"
#include "toolkit/button_enter_key.h"
#include "toolkit/grid_view.h"
#include "toolkit/tree_list.h"
#include "ui/frm_doalog.h"
#include "ui/interface_fonts.h"
#include "ui/interface_texts.h"
#include "wizard/frm_main.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int ceilingMs = 10000;

QString text(TMemTable* table, int row, const char16_t* field) {
    return row < 0 ? QString() : table->textAt(row, table->requireField(field));
}

// Counts the presses of keys that type nothing on their own (Shift before a capital, the
// layout switch) that reached the watched lists, so that a test cannot pass on keys that
// never came.
class SilentKeys : public QObject {
public:
    int shiftPresses = 0;
    int layoutSwitches = 0;

    void watch(QWidget* list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            shiftPresses += key->key() == Qt::Key_Shift;
            layoutSwitches += key->key() == 0 && key->text().isEmpty(); // no key code of Qt's
        }
        return false;
    }
};

} // namespace

class PickerKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void enterOnTheStartButton();
    void territoryTypedWithCapitalsAndChosenByEnter();
    void institutionTypedWithCapitalsAndChosenByEnterOnItsButton();

private:
    // Waits for the picker to have the keyboard in the given control.
    bool pickerReady(PickerDialog& picker, QWidget* control) const;
    // Whether the picker sits on the middle of the main window.
    bool centredOnTheMainWindow(const PickerDialog& picker) const;

    std::unique_ptr<TDM> fDM;
    std::unique_ptr<TfrmMain> fWindow;
    std::optional<TfrmDoalog::TestResponder> fNoMessages;
    QStringList fMessages;
};

void PickerKeyboardTest::initTestCase() {
    // The keyboard as start-up leaves it: the Ukrainian layout beside the Latin one.
    QVERIFY(QProcess::execute(u"setxkbmap"_s, {u"-layout"_s, u"us,ua"_s}) == 0);
    RegisterInterfaceFonts();
    fDM = std::make_unique<TDM>();
    fDM->loadSchools();
    fDM->loadTerritories();
    fDM->loadOtherCatalogues();
    LocalizeInterfaceTexts();
    ButtonEnterKey::install(); // as the program does at start
    QVERIFY(KeyboardLayout::activate(u"00000422"_s));
    // A loaded machine may hold a key down long enough for the server to repeat it.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    const std::uint32_t repeat = XCB_AUTO_REPEAT_MODE_OFF;
    xcb_change_keyboard_control(x11->connection(), XCB_KB_AUTO_REPEAT_MODE, &repeat);
    xcb_flush(x11->connection());
}

void PickerKeyboardTest::cleanupTestCase() {
    KeyboardLayout::restore();
    fDM.reset();
}

void PickerKeyboardTest::init() {
    fMessages.clear();
    fNoMessages.emplace([this](const QString& message, int) {
        fMessages << message;
        return int(TfrmDoalog::mrOk);
    });
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
}

void PickerKeyboardTest::cleanup() {
    fDM->CardPending = false;
    fWindow.reset();
    fNoMessages.reset();
    QVERIFY2(fMessages.isEmpty(), qPrintable(fMessages.join(u'\n')));
}

bool PickerKeyboardTest::pickerReady(PickerDialog& picker, QWidget* control) const {
    return QTest::qWaitFor([&] { return picker.isActiveWindow() && control->hasFocus(); },
                           ceilingMs);
}

bool PickerKeyboardTest::centredOnTheMainWindow(const PickerDialog& picker) const {
    return (picker.frameGeometry().center() - fWindow->frameGeometry().center())
               .manhattanLength() <= 1;
}

void PickerKeyboardTest::enterOnTheStartButton() {
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), fWindow->btnStart, ceilingMs);
    QVERIFY(X11Keys::press({u"Return"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(fWindow->pcSteps->currentIndex(), 1, ceilingMs);
    // On the next page "Далі" has the focus, and the keypad's Enter presses it as well.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), fWindow->btnForward, ceilingMs);
    QVERIFY(X11Keys::press({u"KP_Enter"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(fWindow->pcSteps->currentIndex(), 2, ceilingMs);
}

void PickerKeyboardTest::territoryTypedWithCapitalsAndChosenByEnter() {
    // In the region's tree "с.Іване-П" is Іване-Пусте of the Borshchiv district; the district
    // that follows it is Підволочиський район, where a search that ended on Shift landed.
    SilentKeys silent;
    QString found;
    bool centred = false;
    const PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
        TreeList* tree = static_cast<TfrmAddress&>(picker).tlKOATUU;
        silent.watch(tree);
        centred = centredOnTheMainWindow(picker);
        if (pickerReady(picker, tree) && X11Keys::type(u"с.Іване-"_s) &&
            // The layout switched to Latin and back between two letters.
            X11Keys::press({u"ISO_Next_Group"_s, u"ISO_Next_Group"_s}) && X11Keys::type(u"П"_s) &&
            QTest::qWaitFor([&] { return tree->searchText() == u"с.Іване-П"; }, ceilingMs)) {
            found = text(DM->mdKOATUU, tree->focusedRow(), u"TerID");
            X11Keys::snapshot(fWindow->frameGeometry(), u"territory_picker_typed"_s);
            X11Keys::press({u"Return"_s});
        }
        if (!QTest::qWaitFor([&] { return !picker.isVisible(); }, ceilingMs))
            picker.btnCancelClick(); // never leave a modal window open
    });
    const QVariant chosen = TfrmAddress::GetAddress(QVariant(), u"61"_s);
    QVERIFY2(silent.shiftPresses >= 2, "Shift was pressed for the capitals");
    QVERIFY2(silent.layoutSwitches >= 2, "the layout switch reached the tree");
    QVERIFY(centred);
    QCOMPARE(found, u"6120883201"_s);
    QCOMPARE(chosen, QVariant(u"6120883201"_s)); // Enter in the tree chose it
}

void PickerKeyboardTest::institutionTypedWithCapitalsAndChosenByEnterOnItsButton() {
    // Among the Borshchiv district's institutions the typed name ends on "… с.Вигода"; a search
    // that ended on Shift landed on "Вербівська …".
    const QString vyhoda = u"{9BC310E1-6B7D-5F1D-8201-D6F69818C462}"_s;
    SilentKeys silent;
    QString place, found;
    bool centred = false;
    const PickerDialog::ScopedShownHook hook([&](PickerDialog& picker) {
        auto& form = static_cast<TfrmSchool&>(picker);
        silent.watch(form.tlKOATUU);
        silent.watch(form.viewSchools);
        centred = centredOnTheMainWindow(picker);
        if (pickerReady(picker, form.tlKOATUU) && X11Keys::type(u"Борщівський"_s) &&
            QTest::qWaitFor([&] { return form.tlKOATUU->searchText() == u"Борщівський"; },
                            ceilingMs)) {
            place = text(DM->mdKOATUU, form.tlKOATUU->focusedRow(), u"TerID");
            // Enter in the tree goes on to the place's institutions.
            if (X11Keys::press({u"Return"_s}) && pickerReady(picker, form.viewSchools) &&
                X11Keys::type(u"Загальноосвітня школа І-ІІІ ступенів с.В"_s) &&
                QTest::qWaitFor([&] { return form.viewSchools->searchText().endsWith(u"с.В"); },
                                ceilingMs)) {
                const int row = form.viewSchools->currentIndex().row();
                found = text(DM->mdSchools, DM->mdSchools->storedRowAt(row), u"EOID");
                X11Keys::snapshot(fWindow->frameGeometry(), u"school_picker_typed"_s);
                // Tab to "Обрати", and Enter presses it.
                if (X11Keys::press({u"Tab"_s}) && pickerReady(picker, form.btnOk))
                    X11Keys::press({u"Return"_s});
            }
        }
        if (!QTest::qWaitFor([&] { return !picker.isVisible(); }, ceilingMs))
            picker.btnCancelClick(); // never leave a modal window open
    });
    const QVariant chosen = TfrmSchool::GetSchool(QVariant(), u"61"_s);
    QVERIFY2(silent.shiftPresses >= 5, "Shift was pressed for the capitals");
    QVERIFY(centred);
    QCOMPARE(place, u"6120800000"_s);
    QCOMPARE(found, vyhoda);
    QCOMPARE(chosen, QVariant(vyhoda));
}

QTEST_MAIN(PickerKeyboardTest)
#include "picker_keyboard_test.moc"
