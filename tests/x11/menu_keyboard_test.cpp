#include "data/tdm.h"
#include "platform/x11_display.h"
#include "support/x11_keys.h"
#include "toolkit/mask_edit.h"
#include "ui/frm_doalog.h"
#include "ui/interface_fonts.h"
#include "ui/interface_texts.h"
#include "ui/keyboard_menu_bar.h"
#include "ui/menu_bar_keyboard.h"
#include "wizard/frm_about.h"
#include "wizard/frm_main.h"
#include "wizard/step200_page.h"
#include "wizard/step_page.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int ceilingMs = 10000;

// Counts the keys the program's windows were sent by the X server (their releases), so that a
// test knows when the keys it pressed have all arrived.
class ArrivedKeys : public QObject {
public:
    ArrivedKeys() { qApp->installEventFilter(this); }
    ~ArrivedKeys() override { qApp->removeEventFilter(this); }
    int count() const { return fCount; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && event->spontaneous() &&
            watched->isWindowType() && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            ++fCount;
        return false;
    }

private:
    int fCount = 0;
};

// Presses the keys one after another ("alt+shift" is two keys), each once it is its turn:
// false when xdotool failed or a key never arrived.
bool pressKeys(const ArrivedKeys& arrived, const QStringList& names) {
    for (const QString& name : names) {
        const int expected = arrived.count() + int(name.count(u'+')) + 1;
        if (!X11Keys::press({name}) ||
            !QTest::qWaitFor([&] { return arrived.count() >= expected; }, ceilingMs))
            return false;
    }
    return true;
}

// The menu item the keyboard is on, by its text; empty when it is on none.
QString markedItem(const TfrmMain& window) {
    for (KeyboardMenuBar* bar : {window.mnuMain, window.mnuAbout, window.mnuExit}) {
        if (bar->markedAction())
            return bar->markedAction()->text();
    }
    return {};
}

QString snapshotName() {
    return u"menu_"_s + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_');
}

// A loaded machine may hold a key down long enough for the server to repeat it.
void keyRepeatOff();

} // namespace

// The main window's three menu bars by keyboard alone, every key through the X server.
class MenuKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void keysCrossTheBars_data();
    void keysCrossTheBars();
    void aboutRunsFromTheBarsAndTheFocusComesBack();
    void anEditorLeftForTheMenuKeepsItsTyping();
    void exitClosesTheWindow();

private:
    std::unique_ptr<TDM> fDM;
    std::unique_ptr<TfrmMain> fWindow;
    std::optional<ArrivedKeys> fArrived;
};

void MenuKeyboardTest::initTestCase() {
    RegisterInterfaceFonts();
    fDM = std::make_unique<TDM>();
    fDM->loadOtherCatalogues();
    LocalizeInterfaceTexts();
    keyRepeatOff();
}

void MenuKeyboardTest::init() {
    fArrived.emplace();
    fWindow = std::make_unique<TfrmMain>();
    fWindow->show();
    fWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(fWindow.get()));
    QVERIFY(fWindow->btnStart->hasFocus());
}

void MenuKeyboardTest::cleanup() {
    fWindow.reset();
    fArrived.reset();
}

void MenuKeyboardTest::cleanupTestCase() {
    fDM.reset();
}

void MenuKeyboardTest::keysCrossTheBars_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("open");
    const QString docs = u"Інформаційні матеріали"_s;
    const QString about = u"Про програму"_s;
    const QString exit = u"Вихід"_s;
    QTest::newRow("F10") << QStringList{u"F10"_s} << docs << false;
    QTest::newRow("Alt alone") << QStringList{u"alt"_s} << docs << false;
    QTest::newRow("Right") << QStringList{u"F10"_s, u"Right"_s} << about << false;
    QTest::newRow("Right twice") << QStringList{u"F10"_s, u"Right"_s, u"Right"_s} << exit << false;
    QTest::newRow("Right round") << QStringList{u"F10"_s, u"Right"_s, u"Right"_s, u"Right"_s}
                                 << docs << false;
    QTest::newRow("Left round") << QStringList{u"alt"_s, u"Left"_s} << exit << false;
    QTest::newRow("Escape leaves")
        << QStringList{u"F10"_s, u"Right"_s, u"Escape"_s} << QString() << false;
    QTest::newRow("F10 again leaves") << QStringList{u"F10"_s, u"F10"_s} << QString() << false;
    QTest::newRow("Alt again leaves") << QStringList{u"alt"_s, u"alt"_s} << QString() << false;
    // Alt+Shift switches the keyboard layout; it is no way into the menu.
    QTest::newRow("Alt with Shift") << QStringList{u"alt+shift"_s} << QString() << false;
    QTest::newRow("Down opens") << QStringList{u"F10"_s, u"Down"_s} << docs << true;
    QTest::newRow("Return opens") << QStringList{u"alt"_s, u"Return"_s} << docs << true;
    QTest::newRow("Escape closes the drop-down only")
        << QStringList{u"F10"_s, u"Down"_s, u"Escape"_s} << docs << false;
    QTest::newRow("Right from the drop-down")
        << QStringList{u"F10"_s, u"Down"_s, u"Right"_s} << about << false;
    QTest::newRow("Left from the drop-down")
        << QStringList{u"F10"_s, u"Down"_s, u"Left"_s} << exit << false;
    QTest::newRow("back into the drop-down")
        << QStringList{u"F10"_s, u"Right"_s, u"Left"_s, u"Down"_s} << docs << true;
}

void MenuKeyboardTest::keysCrossTheBars() {
    QFETCH(QStringList, keys);
    QFETCH(QString, marked);
    QFETCH(bool, open);
    TfrmMain& w = *fWindow;
    QVERIFY(pressKeys(*fArrived, keys));
    QTRY_COMPARE_WITH_TIMEOUT(markedItem(w), marked, ceilingMs);
    QCOMPARE(w.menuKeys->currentAction() ? w.menuKeys->currentAction()->text() : QString(), marked);
    QCOMPARE(QApplication::activePopupWidget() == w.mnuDocs, open);
    if (open) {
        // The drop-down opens with its first command highlighted, ready for Enter.
        QCOMPARE(w.mnuDocs->activeAction(), w.btnDoc1);
        QVERIFY(QTest::qWaitForWindowExposed(w.mnuDocs));
        X11Keys::snapshot(w.frameGeometry().united(w.mnuDocs->frameGeometry()), snapshotName());
        w.mnuDocs->hide();
    } else if (!marked.isEmpty()) {
        X11Keys::snapshot(w.frameGeometry(), snapshotName());
    }
    if (marked.isEmpty()) {
        // The page's control has the focus back.
        QCOMPARE(QApplication::focusWidget(), w.btnStart);
    } else {
        // The focus is on the marked item's bar.
        QWidget* bar = w.mnuMain;
        if (marked == u"Про програму")
            bar = w.mnuAbout;
        else if (marked == u"Вихід")
            bar = w.mnuExit;
        QCOMPARE(QApplication::focusWidget(), bar);
    }
}

void MenuKeyboardTest::aboutRunsFromTheBarsAndTheFocusComesBack() {
    TfrmMain& w = *fWindow;
    bool shown = false;
    // The About box is modal: it is looked at and closed while it runs.
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<TfrmAbout*>(QApplication::activeModalWidget())) {
            shown = true;
            const auto closeIt = qScopeGuard([box] { box->accept(); });
            QCOMPARE(markedItem(w), QString());
        }
    });
    watch.start();
    // Return's release goes to the About box or is lost with it: not waited for.
    QVERIFY(pressKeys(*fArrived, {u"F10"_s, u"Right"_s}));
    QVERIFY(X11Keys::press({u"Return"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(shown, ceilingMs);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), ceilingMs);
    watch.stop();
    // No window manager runs on this display to give the main window back the keyboard.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), w.btnStart, ceilingMs);
    QCOMPARE(markedItem(w), QString());
}

// Regression: going to the menu from an editor with a half-typed value checked the value as if
// the editor had been left, and an error message came up.
void MenuKeyboardTest::anEditorLeftForTheMenuKeepsItsTyping() {
    QStringList messages;
    const TfrmDoalog::TestResponder responder([&](const QString& text, int) {
        messages << text;
        return int(TfrmDoalog::mrOk);
    });
    TfrmMain& w = *fWindow;
    while (StepPage::StepPageTag(w.pcSteps->currentWidget()) != 200)
        w.NavigateButtonClick(w.pcSteps->currentIndex() == 0 ? w.btnStart : w.btnForward);
    MaskEdit* phones = w.tsStep200->Step200edPhones;
    phones->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(phones->hasFocus(), ceilingMs);
    QVERIFY(X11Keys::type(u"12"_s));
    QTRY_COMPARE_WITH_TIMEOUT(phones->text(), u"12"_s, ceilingMs);
    QVERIFY(pressKeys(*fArrived, {u"F10"_s, u"Right"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(markedItem(w), u"Про програму"_s, ceilingMs);
    QVERIFY(pressKeys(*fArrived, {u"Escape"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), phones, ceilingMs);
    QCOMPARE(phones->text(), u"12"_s);
    QCOMPARE(messages, QStringList());
    // Leaving the editor for real checks the value.
    QVERIFY(pressKeys(*fArrived, {u"Tab"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, ceilingMs);
}

void MenuKeyboardTest::exitClosesTheWindow() {
    QVERIFY(!DM->CardPending); // nothing to ask
    QVERIFY(pressKeys(*fArrived, {u"alt"_s, u"Left"_s}));
    QVERIFY(X11Keys::press({u"Return"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(!fWindow->isVisible(), ceilingMs);
}

// Xlib's names (KeyRelease and others) would stand for numbers in the code above.
#include <X11/Xlib.h>

namespace {

void keyRepeatOff() {
    XAutoRepeatOff(x11Display());
    XFlush(x11Display());
}

} // namespace

QTEST_MAIN(MenuKeyboardTest)
#include "menu_keyboard_test.moc"
