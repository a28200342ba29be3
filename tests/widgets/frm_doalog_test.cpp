/*
 * Exercises the message dialog TfrmDoalog in two ways: as a prepared widget that is inspected
 * directly, and through its modal entry point Dlg. It checks the title, colours, picture and
 * buttons chosen by the kind, the height that grows with the text, keyboard answers, beeping,
 * dragging by inner controls, and the ConfirmDlg wrapper. Modal cases go through runModal, which
 * queues a zero-delay timer before calling Dlg, so the action runs inside the dialog's own event
 * loop once it is the active modal widget. ConfirmDlg is checked with a TestResponder that answers
 * instead of a shown dialog and records the text and kind it was given.
 */
#include "platform/beep.h"
#include "toolkit/button_enter_key.h"
#include "ui/frm_doalog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

// Runs one action on the dialog once it is shown modally, then returns what Dlg returned.
// When the action is expected to answer, the dialog is given time to close (an accelerator
// presses its button with a short animation); otherwise it must be open with no button on its
// way down. A dialog left open is closed by the system close command (result 2) after the
// check has recorded that it stayed open.
struct ModalRun {
    // Stays -1 only until Dlg returns; runModal always overwrites it.
    int result = -1;
    // Set only when the dialog is still visible after the action and any wait for an answer.
    bool stayedOpen = false;
    // True if any of the three buttons was down at that moment, meaning a click that is still
    // animating and would still answer.
    bool buttonGoingDown = false;
};

// The timer lambda captures run by reference. This is valid because Dlg blocks until the dialog
// closes, so the lambda has finished before runModal returns.
static ModalRun runModal(const QString& text, int type,
                         const std::function<void(TfrmDoalog*)>& action,
                         bool expectAnswer = false) {
    ModalRun run;
    // The timer must be queued before Dlg is called: Dlg only returns once the dialog closes, and
    // only its nested event loop can then deliver the timer.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmDoalog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Waiting for activation makes the keys sent by the action reach the dialog's focused
        // control.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        action(dialog);
        // Ten seconds leaves room for the press animation an accelerator plays before the dialog
        // answers.
        if (expectAnswer)
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 10000);
        // Also reached when an expected answer failed to close the dialog, so Dlg still returns
        // and the test can report the failure.
        if (dialog->isVisible()) {
            run.stayedOpen = true;
            for (QPushButton* button : {dialog->bYes, dialog->bNo, dialog->bOk})
                run.buttonGoingDown = run.buttonGoingDown || button->isDown();
            // Closing here is what lets Dlg return for the rows that expect no answer.
            dialog->close();
        }
    });
    run.result = TfrmDoalog::Dlg(text, type);
    return run;
}

class FrmDoalogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ButtonEnterKey::install(); } // as the program does at start
    void kinds_data();
    void kinds();
    void height_data();
    void height();
    void keyboard_data();
    void keyboard();
    void onlyErrorBeeps_data();
    void onlyErrorBeeps();
    void dragMovesByMouseDistance_data();
    void dragMovesByMouseDistance();
    void confirmDlgIsTrueOnlyForYes();
};

// Kinds are given as raw numbers 0 to 3, named by their rows. Only the confirmation kind, 3, shows
// Yes and No instead of OK.
void FrmDoalogTest::kinds_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("yesNo");
    QTest::newRow("warning") << 0 << u"Попередження"_s << QColor(0, 0, 255) << false;
    QTest::newRow("error") << 1 << u"Помилка"_s << QColor(255, 0, 0) << false;
    QTest::newRow("information") << 2 << u"Інформація"_s << QColor(0, 0, 128) << false;
    QTest::newRow("confirmation") << 3 << u"Підтвердження"_s << QColor(0, 128, 0) << true;
}

void FrmDoalogTest::kinds() {
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(QColor, color);
    QFETCH(bool, yesNo);
    TfrmDoalog dialog;
    // prepare sets the dialog up without showing it, so its controls can be read without entering
    // a modal loop.
    dialog.prepare(u"Текст"_s, type);
    QCOMPARE(dialog.lbTitle->text(), title);
    // QColor::name() gives the lower-case "#rrggbb" form, so for confirmation the style sheet must
    // contain "#008000".
    QVERIFY(dialog.lbTitle->styleSheet().contains(color.name()));
    QVERIFY(dialog.sh->styleSheet().contains(color.name()));
    QCOMPARE(dialog.im->pixmap().size(), QSize(48, 48));
    // The frame is drawn in the kind's colour on the light grey background.
    const QImage picture = dialog.grab().toImage();
    // (0, 50) lies on the left edge, on the frame; (10, 90) lies inside, on the background.
    QCOMPARE(picture.pixelColor(0, 50), color);
    QCOMPARE(picture.pixelColor(10, 90), QColor(226, 226, 226));
    QCOMPARE(!dialog.bYes->isHidden(), yesNo);
    QCOMPARE(!dialog.bNo->isHidden(), yesNo);
    QCOMPARE(!dialog.bOk->isHidden(), !yesNo);
    QCOMPARE(dialog.bYes->text(), u"&Так"_s);
    QCOMPARE(dialog.bNo->text(), u"&Ні"_s);
    QCOMPARE(dialog.bOk->text(), u"&OK"_s);
    // Either the window has no title bar hint, or it is frameless, which hides any title bar
    // anyway.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowTitleHint) ||
            (dialog.windowFlags() & Qt::FramelessWindowHint));
    // Compared within 0.01 rather than exactly, so a rounded stored opacity still matches.
    QVERIFY(qAbs(dialog.windowOpacity() - 0.86) < 0.01);
}

// extraLines counts the lines beyond the first. An empty text still occupies one line, so the
// dialog keeps its base height.
void FrmDoalogTest::height_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extraLines");
    QTest::newRow("one line") << u"Невірне значення"_s << 0;
    QTest::newRow("empty") << QString() << 0;
    // Carriage returns act as line breaks: two of them give two extra lines.
    QTest::newRow("two carriage returns") << u"Перший\rДругий\rТретій"_s << 2;
    QTest::newRow("quit question")
        << u"Процес створення заяви-реєстраційної картки не завершено!\rЗавершити роботу?"_s << 1;
    // Longer than 340 pixels: wraps at a word boundary like an explicit break.
    QTest::newRow("long line wraps")
        << u"Слово слово слово слово слово слово слово слово слово слово слово слово"_s << 1;
}

void FrmDoalogTest::height() {
    QFETCH(QString, text);
    QFETCH(int, extraLines);
    TfrmDoalog dialog;
    // The height one more wrapped line adds to the message label.
    const QFontMetrics metrics(dialog.lbCaption->font());
    const QRect area(0, 0, 340, 1000);
    // The difference between a two-line and a one-line bounding box gives one line step including
    // leading. It is measured at the same 340-pixel width as lbCaption.
    const int lineHeight = metrics.boundingRect(area, Qt::TextWordWrap, u"X\nX"_s).height() -
                           metrics.boundingRect(area, Qt::TextWordWrap, u"X"_s).height();
    dialog.prepare(text, TfrmDoalog::mtConfirmation);
    QCOMPARE(dialog.width(), 436);
    // For "quit question", one carriage return gives baseHeight plus one lineHeight.
    QCOMPARE(dialog.height(), TfrmDoalog::baseHeight + extraLines * lineHeight);
    QCOMPARE(dialog.lbCaption->width(), 340);
    // The hidden OK button keeps its geometry, so all three buttons are checked against the same
    // 8-pixel bottom margin.
    for (QPushButton* button : {dialog.bYes, dialog.bNo, dialog.bOk})
        QCOMPARE(dialog.height() - (button->y() + button->height()), 8);
    QCOMPARE(dialog.edEnter->y(), dialog.bYes->y());
}

void FrmDoalogTest::keyboard_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("keys"); // key codes; Alt+letter written as -letter
    QTest::addColumn<int>("result");      // -1: the dialog stays open
    const int info = TfrmDoalog::mtInformation;
    const int confirm = TfrmDoalog::mtConfirmation;
    // The focus starts on edEnter, not on a button, so Return there gives no answer.
    QTest::newRow("enter at opening answers nothing")
        << confirm << QList<int>{Qt::Key_Return} << -1;
    // By the row names, 7 is No, 6 is Yes and 1 is OK. Tab from edEnter reaches No before Yes.
    QTest::newRow("tab then enter presses No first")
        << confirm << QList<int>{Qt::Key_Tab, Qt::Key_Return} << 7;
    QTest::newRow("tab then keypad enter presses No")
        << confirm << QList<int>{Qt::Key_Tab, Qt::Key_Enter} << 7;
    QTest::newRow("tab twice then enter presses Yes")
        << confirm << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << 6;
    // An information dialog shows only OK, and Space clicks the focused button.
    QTest::newRow("tab then space presses OK")
        << info << QList<int>{Qt::Key_Tab, Qt::Key_Space} << 1;
    QTest::newRow("escape gives No in a confirmation")
        << confirm << QList<int>{Qt::Key_Escape} << 7;
    QTest::newRow("escape does nothing in information") << info << QList<int>{Qt::Key_Escape} << -1;
    // Negative entries stand for Alt with the key of the negated code.
    QTest::newRow("alt+T answers Yes") << confirm << QList<int>{-0x0422} << 6;
    QTest::newRow("alt+N answers No") << confirm << QList<int>{-0x041D} << 7;
    QTest::newRow("alt+O answers OK") << info << QList<int>{-int(Qt::Key_O)} << 1;
}

void FrmDoalogTest::keyboard() {
    QFETCH(int, type);
    QFETCH(QList<int>, keys);
    QFETCH(int, result);
    const ModalRun run = runModal(
        u"Питання?"_s, type,
        [&](TfrmDoalog* dialog) {
            // Confirms the starting focus that every key sequence below relies on.
            QCOMPARE(QApplication::focusWidget(), dialog->edEnter);
            for (int key : keys) {
                // Read again for each key, because Tab moves the focus between keys.
                QWidget* target = QApplication::focusWidget();
                // The code is negated back, then sent with the Alt modifier and the lower-case
                // character of that code as its text.
                if (key < 0)
                    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(-key),
                                        QString(QChar(-key)).toLower(), Qt::AltModifier);
                else
                    QTest::keyClick(target, Qt::Key(key));
            }
        },
        result >= 0);
    if (result < 0) {
        QVERIFY(run.stayedOpen);
        QVERIFY(!run.buttonGoingDown); // no answer on its way either
        QCOMPARE(run.result, 2);       // then closed by the system close command
    } else {
        QVERIFY(!run.stayedOpen);
        QCOMPARE(run.result, result);
    }
}

// Only the error kind, 1, beeps, and it beeps once.
void FrmDoalogTest::onlyErrorBeeps_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("beeps");
    QTest::newRow("warning") << 0 << 0;
    QTest::newRow("error") << 1 << 1;
    QTest::newRow("information") << 2 << 0;
    QTest::newRow("confirmation") << 3 << 0;
}

void FrmDoalogTest::onlyErrorBeeps() {
    QFETCH(int, type);
    QFETCH(int, beeps);
    // The counter is reset so beeps from earlier rows or tests are not counted.
    Beep::resetCount();
    // If the action never ran, -1 makes the comparison below fail.
    int beepsBeforeShowing = -1;
    // The count is read while the dialog is shown, so a beep must already have happened by then.
    runModal(u"Текст"_s, type, [&](TfrmDoalog*) { beepsBeforeShowing = Beep::count(); });
    QCOMPARE(beepsBeforeShowing, beeps);
    // The same count after closing means closing adds no beep.
    QCOMPARE(Beep::count(), beeps);
}

// Each row names a control by its object name, which findChild looks up.
void FrmDoalogTest::dragMovesByMouseDistance_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("background") << u"sh"_s;
    QTest::newRow("picture") << u"im"_s;
    QTest::newRow("title") << u"lbTitle"_s;
    QTest::newRow("message") << u"lbCaption"_s;
}

void FrmDoalogTest::dragMovesByMouseDistance() {
    QFETCH(QString, control);
    TfrmDoalog dialog;
    dialog.prepare(u"Текст"_s, TfrmDoalog::mtInformation);
    dialog.move(100, 100);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* widget = dialog.findChild<QWidget*>(control);
    QVERIFY(widget);
    const QPoint start = dialog.pos();
    const QPoint grip(5, 5);
    // Moves carry no changed button, while press and release carry the left button. The global
    // position is computed when the event is sent, from where the control is at that moment.
    auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, widget->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        // The event goes straight to the control, so the drag must be handled for events on the
        // control itself, not only on the dialog.
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // The control moves with the window, so each step is given in its new coordinates.
    const QPoint delta(37, -21);
    // The global point is the old origin plus grip plus delta, so the mouse has moved by (37,
    // -21). A window at (100, 100) must then stand at (137, 79).
    send(QEvent::MouseMove, grip + delta, Qt::LeftButton);
    QCOMPARE(dialog.pos(), start + delta);
    // After the window has moved, the same local grip is where the mouse still is, so the release
    // adds no movement.
    send(QEvent::MouseButtonRelease, grip, Qt::NoButton);
    // No grab may be left after the release, or later mouse input would keep going to the control.
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    // Without a press the window stays where it is.
    send(QEvent::MouseMove, grip + delta, Qt::NoButton);
    QCOMPARE(dialog.pos(), start + delta);
}

void FrmDoalogTest::confirmDlgIsTrueOnlyForYes() {
    // Each pair holds the answer the responder gives and what ConfirmDlg must return for it. Only
    // 6 maps to true.
    const QList<QPair<int, bool>> answers = {{6, true}, {7, false}, {2, false}, {1, false}};
    for (const auto& [answer, expected] : answers) {
        QString shown;
        int shownType = -1;
        // The responder is built anew for each answer. Its return value stands as the dialog's
        // answer to ConfirmDlg.
        const TfrmDoalog::TestResponder responder([&](const QString& text, int type) {
            shown = text;
            shownType = type;
            return answer;
        });
        QCOMPARE(ConfirmDlg(u"Питання?"_s), expected);
        QCOMPARE(shown, u"Питання?"_s);
        // ConfirmDlg must ask with the confirmation kind and pass the text through unchanged.
        QCOMPARE(shownType, int(TfrmDoalog::mtConfirmation));
    }
}

QTEST_MAIN(FrmDoalogTest)
#include "frm_doalog_test.moc"
