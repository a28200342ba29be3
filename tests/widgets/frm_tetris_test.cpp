/*
 * Tests the game window TfrmTetris and the static painting helpers of TetrisPainter. Each window
 * test builds a Window. It hands the game a ScriptedRandom preloaded with the test's figure
 * triples, sets the menu-height metric that the window size depends on, shows the window and waits
 * for it to become active. The tests then click toolbar actions, send keys to whatever widget has
 * the focus, or call the slots directly. They check the result through the six flags of stateOf,
 * the game's position and rotation, and pixels of the board and preview pictures, where each cell
 * is 15 pixels square; message boxes are answered by ScopedDialogResponder so none blocks.
 */
#include "common/dialog_responder.h"
#include "common/scripted_random.h"
#include "game/ui/frm_tetris.h"
#include "game/ui/tetris_painter.h"
#include "platform/window_metrics.h"
#include "toolkit/button_enter_key.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Colour of an empty cell on the board and in the preview while a game runs, and the background of
// the painter tests.
const QColor grey(128, 128, 128);

// A shown game window whose figures come from the test.
struct Window {
    explicit Window(std::initializer_list<std::array<int, 3>> figures) {
        // The raw pointer is kept before ownership moves into the window, so tests can still read
        // the source afterwards, e.g. its seeds counter.
        auto scripted = std::make_unique<ScriptedRandom>();
        random = scripted.get();
        // Triples are queued in the given order, one per figure the game takes.
        for (const auto& figure : figures)
            random->queue(figure[0], figure[1], figure[2]);
        w = std::make_unique<TfrmTetris>(nullptr, std::move(scripted));
        w->show();
        // Tests that send keys or rely on focus check this first, since keyboard focus needs an
        // active window.
        activated = QTest::qWaitForWindowActive(w.get());
    }
    // Returns the tool button that shows the action, which clicks and focus checks need because an
    // action has no geometry of its own.
    QWidget* button(QAction* action) const { return w->tbGame->widgetForAction(action); }
    QColor boardPixel(int x, int y) const { return w->boardPicture().pixelColor(x, y); }
    QColor previewPixel(int x, int y) const { return w->previewPicture().pixelColor(x, y); }
    // The centre pixel of board cell (row, column).
    QColor cellColour(int row, int column) const {
        // Cells are 15 pixels square and counted from 1, so the centre sits 7 pixels in: row 1,
        // column 4 gives (52, 7).
        return boardPixel((column - 1) * 15 + 7, (row - 1) * 15 + 7);
    }

    // Declared before w, so the metric is already set when the constructor body builds the window,
    // and it is still set while w is destroyed.
    WindowMetrics::TestMenuHeight menuHeight{u"-285"_s};
    ScriptedRandom* random = nullptr;
    std::unique_ptr<TfrmTetris> w;
    bool activated = false;
};

// True when every pixel has the colour; an image with no pixels also passes.
bool filledWith(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

// Flags of Старт, Пауза, Стоп and Вихід, then the timer and FGameStarted, as "1"/"0".
QString stateOf(const TfrmTetris& w) {
    // Six characters in fixed order, e.g. 100100: only Старт and Вихід enabled, timer stopped, no
    // game started.
    QString state;
    for (bool flag : {w.btnStart->isEnabled(), w.btnPause->isEnabled(), w.btnStop->isEnabled(),
                      w.mnuExit->isEnabled(), w.Timer1->isActive(), w.FGameStarted})
        state += flag ? u'1' : u'0';
    return state;
}

} // namespace

class FrmTetrisTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ButtonEnterKey::install(); } // as the program does at start
    void layout();
    void windowHeight_data();
    void windowHeight();
    void toolbar_data();
    void toolbar();
    void exitClosesOnlyWhenNoGameIsStarted_data();
    void exitClosesOnlyWhenNoGameIsStarted();
    void systemCloseLeavesTheGame_data();
    void systemCloseLeavesTheGame();
    void startPaintsANewGameAndFocusesThePage();
    void keysReachTheGameWhateverHasTheFocus_data();
    void keysReachTheGameWhateverHasTheFocus();
    void keysChangeNothingWhilePausedOrBeforeTheFirstGame_data();
    void keysChangeNothingWhilePausedOrBeforeTheFirstGame();
    void pauseKeyTogglesOnlyTheTimer();
    void timerMovesTheFigureDown();
    void gameOver();
    void drawSquare_data();
    void drawSquare();
    void eraseSquareFillsTheWholeCell();
};

void FrmTetrisTest::layout() {
    // No figures are queued, since this test starts no game.
    Window game({});
    TfrmTetris& w = *game.w;
    QCOMPARE(w.windowTitle(), u"Демотиватор"_s);
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.pc->count(), 1);
    QCOMPARE(w.pc->tabText(0), u"     Відпочинемо?      "_s);
    // Each picture sits 2 pixels inside its sunken panel: 150 by 300 pixels is 10 by 20 cells, and
    // 60 by 60 is a 4 by 4 preview.
    QCOMPARE(w.Panel1->geometry(), QRect(20, 40, 154, 304));
    QCOMPARE(w.Image1->geometry(), QRect(2, 2, 150, 300));
    QCOMPARE(w.Panel2->geometry(), QRect(194, 40, 64, 64));
    QCOMPARE(w.Image2->geometry(), QRect(2, 2, 60, 60));
    QCOMPARE(w.Panel1->frameShadow(), QFrame::Sunken);
    const QList<QAction*> buttons{w.btnStart, w.btnPause, w.btnStop, w.mnuExit};
    const QStringList captions{u"Старт"_s, u"Пауза"_s, u"Стоп"_s, u"Вихід"_s};
    const QList<QKeySequence> shortcuts{QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Escape),
                                        QKeySequence(Qt::Key_Delete),
                                        QKeySequence(Qt::CTRL | Qt::Key_Q)};
    // Each action is checked for its caption, its shortcut and a non-empty icon, by index into the
    // three lists.
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), captions[i]);
        QCOMPARE(buttons[i]->shortcut(), shortcuts[i]);
        QVERIFY(!buttons[i]->icon().isNull());
    }
    // "Вихід" stands at the right end of the toolbar.
    QVERIFY(game.button(w.mnuExit)->geometry().left() >
            game.button(w.btnStop)->geometry().right() + 40);
    // At first only Старт and Вихід are enabled, and the idle timer is set to 500 ms.
    QCOMPARE(stateOf(w), u"100100"_s);
    QCOMPARE(w.Timer1->interval(), 500);
    QCOMPARE(w.Label1->text(), u"Рахунок"_s);
    QCOMPARE(w.Label2->text(), u"Швидкість"_s);
    for (QLabel* value : {w.lbScore, w.lbSpeed}) {
        QVERIFY(value->text().isEmpty());
        QVERIFY(value->font().bold());
        QCOMPARE(value->alignment(), Qt::AlignCenter);
    }
    QVERIFY(w.lbScore->x() > w.Label1->geometry().right());
    QCOMPARE(w.lbScore->y(), w.Label1->y());
    QVERIFY(w.lbSpeed->x() > w.Label2->geometry().right());
    QCOMPARE(w.lbSpeed->y(), w.Label2->y());
    const QColor face = w.palette().color(QPalette::Button);
    // Before any game both pictures show only the button face colour, not the grey of empty cells.
    QVERIFY(filledWith(w.boardPicture(), face));
    QVERIFY(filledWith(w.previewPicture(), face));
    // Centred on the desktop.
    const QPoint offset = w.geometry().center() - w.screen()->geometry().center();
    // Two pixels of slack allow for integer rounding of the centre; the offset is printed on
    // failure.
    QVERIFY2(offset.manhattanLength() <= 2, qPrintable(u"%1,%2"_s.arg(offset.x()).arg(offset.y())));
}

void FrmTetrisTest::windowHeight_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("error");
    // 304 + 40 + pixels + 30
    QTest::newRow("usual_19_pixels") << u"-285"_s << false << 393 << QString();
    QTest::newRow("20_pixels") << u"-300"_s << false << 394 << QString();
    QTest::newRow("zero") << u"0"_s << false << 374 << QString();
    QTest::newRow("missing") << QString() << true << 365 << u"«» не є цілим числом"_s;
    QTest::newRow("text") << u"abc"_s << false << 365 << u"«abc» не є цілим числом"_s;
    QTest::newRow("fraction") << u"-28.5"_s << false << 365 << u"«-28.5» не є цілим числом"_s;
}

void FrmTetrisTest::windowHeight() {
    QFETCH(QString, value);
    QFETCH(bool, missing);
    QFETCH(int, height);
    QFETCH(QString, error);
    ScopedDialogResponder responder;
    // A missing value is passed as nullopt; every other row passes its text, valid or not.
    WindowMetrics::TestMenuHeight menuHeight(missing ? std::nullopt : std::optional(value));
    // The window is never shown, so the size and the messages come from construction alone.
    TfrmTetris w(nullptr, std::make_unique<ScriptedRandom>());
    QCOMPARE(w.size(), QSize(326, height));
    QStringList messages;
    for (const ScopedDialogResponder::Message& message : responder.messages())
        messages << u"%1:%2"_s.arg(message.type).arg(message.text);
    // Messages are compared as type:text. An error reads as type 1, and valid values must raise
    // none.
    QCOMPARE(messages, error.isEmpty() ? QStringList() : QStringList{u"1:"_s + error});
    // The window still works at its designed size.
    w.btnStartClick();
    QVERIFY(w.Timer1->isActive());
    w.btnStopClick();
}

void FrmTetrisTest::toolbar_data() {
    QTest::addColumn<QString>("steps"); // buttons clicked or shortcut keys, in order
    QTest::addColumn<QString>("state"); // see stateOf
    QTest::newRow("at_first") << QString() << u"100100"_s;
    // Running reads 011011: Старт and Вихід disabled, Пауза and Стоп enabled, timer on, game
    // started.
    QTest::newRow("start") << u"start"_s << u"011011"_s;
    QTest::newRow("F2") << u"F2"_s << u"011011"_s;
    // Paused reads 101001: Старт enabled to resume, Пауза disabled, Стоп enabled, Вихід disabled,
    // timer off, game still started.
    QTest::newRow("pause") << u"start pause"_s << u"101001"_s;
    QTest::newRow("Esc") << u"F2 Esc"_s << u"101001"_s;
    QTest::newRow("resume") << u"start pause start"_s << u"011011"_s;
    QTest::newRow("F2_resumes") << u"F2 Esc F2"_s << u"011011"_s;
    QTest::newRow("stop") << u"start stop"_s << u"100100"_s;
    QTest::newRow("Del") << u"F2 Del"_s << u"100100"_s;
    QTest::newRow("stop_while_paused") << u"start pause stop"_s << u"100100"_s;
    // Disabled buttons answer neither clicks nor their keys.
    QTest::newRow("Esc_before_start") << u"Esc Del pause stop"_s << u"100100"_s;
    QTest::newRow("Esc_while_paused") << u"F2 Esc Esc"_s << u"101001"_s;
    // A second Старт while running leaves the state unchanged, since the button is already
    // disabled.
    QTest::newRow("start_twice") << u"start start"_s << u"011011"_s;
}

void FrmTetrisTest::toolbar() {
    QFETCH(QString, steps);
    QFETCH(QString, state);
    Window game({});
    // Key steps are sent to QApplication::focusWidget, which only gives a widget once the window
    // holds the focus.
    QVERIFY(game.activated);
    TfrmTetris& w = *game.w;
    const QHash<QString, QAction*> clicks{
        {u"start"_s, w.btnStart}, {u"pause"_s, w.btnPause}, {u"stop"_s, w.btnStop}};
    const QHash<QString, Qt::Key> keys{
        {u"F2"_s, Qt::Key_F2}, {u"Esc"_s, Qt::Key_Escape}, {u"Del"_s, Qt::Key_Delete}};
    // Step names found in clicks become mouse clicks on the action's button; all others are looked
    // up in keys and sent to the focused widget.
    for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (clicks.contains(step))
            QTest::mouseClick(game.button(clicks[step]), Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), keys[step]);
    }
    QCOMPARE(stateOf(w), state);
    // Escape never closes the window.
    QVERIFY(w.isVisible());
}

void FrmTetrisTest::exitClosesOnlyWhenNoGameIsStarted_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("click") << u"click"_s;
    // "Вихід" had no key, and the toolbar's buttons took no focus: no way by keyboard.
    QTest::newRow("Ctrl+Q") << u"Ctrl+Q"_s;
    QTest::newRow("Tab, then Enter") << u"Tab"_s;
}

void FrmTetrisTest::exitClosesOnlyWhenNoGameIsStarted() {
    QFETCH(QString, way);
    Window game({});
    QVERIFY(game.activated);
    TfrmTetris& w = *game.w;
    // The same button widget is used for the click, as the Tab target and for Return.
    QWidget* exit = game.button(w.mnuExit);
    const auto pressExit = [&] {
        if (way == u"click") {
            QTest::mouseClick(exit, Qt::LeftButton);
        } else if (way == u"Ctrl+Q") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        } else {
            // A disabled button is passed over by Tab.
            for (int tab = 0; tab < 10 && QApplication::focusWidget() != exit; ++tab)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == exit)
                QTest::keyClick(exit, Qt::Key_Return);
        }
    };
    // The first press comes with a started, paused game, when Вихід is disabled; after Стоп the
    // same press must close the window.
    w.btnStartClick();
    w.btnPauseClick();
    pressExit();
    QVERIFY(w.isVisible());
    w.btnStopClick();
    pressExit();
    QVERIFY(!w.isVisible());
    // Leaving through Вихід ends the dialog with Accepted.
    QCOMPARE(w.result(), int(QDialog::Accepted));
}

void FrmTetrisTest::systemCloseLeavesTheGame_data() {
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("pause");
    // Each row sets up one of three states before close: no game, a running game and a paused one.
    QTest::newRow("no game") << false << false;
    QTest::newRow("running") << true << false;
    QTest::newRow("paused") << true << true;
}

// The system's close command (Alt+F4) is the keyboard's way out while Escape pauses: it closes
// the window in every state and stops a started game.
void FrmTetrisTest::systemCloseLeavesTheGame() {
    QFETCH(bool, start);
    QFETCH(bool, pause);
    Window game({});
    TfrmTetris& w = *game.w;
    if (start)
        w.btnStartClick();
    if (pause)
        w.btnPauseClick();
    // close() must succeed in every state and must also end the game and stop its timer.
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QVERIFY(!w.FGameStarted);
    QVERIFY(!w.Timer1->isActive());
}

void FrmTetrisTest::startPaintsANewGameAndFocusesThePage() {
    // The square block in red, then the plus in green.
    Window game({{5, 1, 9}, {8, 1, 4}, {10, 1, 0}});
    QVERIFY(game.activated);
    TfrmTetris& w = *game.w;
    w.btnStartClick();
    // Start gives the focus to the tab page.
    QVERIFY(w.pc->hasFocus());
    QCOMPARE(w.lbScore->text(), u"0"_s);
    QCOMPARE(w.lbSpeed->text(), u"1"_s);
    QCOMPARE(w.Timer1->interval(), 500);
    // Start seeds the random source exactly once.
    QCOMPARE(game.random->seeds, 1);
    // The figure is still above the board: every cell is grey.
    QVERIFY(filledWith(w.boardPicture(), grey));
    // The preview shows the plus square by square.
    const QColor green(0, 255, 0);
    QCOMPARE(game.previewPixel(22, 7), green);  // row 1, column 2
    QCOMPARE(game.previewPixel(7, 22), green);  // row 2, column 1
    QCOMPARE(game.previewPixel(37, 22), green); // row 2, column 3
    QCOMPARE(game.previewPixel(7, 7), grey);
    QCOMPARE(game.previewPixel(52, 22), grey);                  // row 2, column 4
    QCOMPARE(game.previewPixel(15, 15), QColor(192, 192, 192)); // bevel of row 2, column 2
    // One tick brings the square block into row 1, where it fills columns 4 and 5 only.
    w.Timer1Timer();
    const QColor red(255, 0, 0);
    QCOMPARE(game.cellColour(1, 4), red);
    QCOMPARE(game.cellColour(1, 5), red);
    QCOMPARE(game.cellColour(1, 6), grey);
    QCOMPARE(game.cellColour(2, 4), grey);
    // Стоп clears both pictures to the face colour and empties both value labels.
    w.btnStopClick();
    const QColor face = w.palette().color(QPalette::Button);
    QVERIFY(filledWith(w.boardPicture(), face));
    QVERIFY(filledWith(w.previewPicture(), face));
    QVERIFY(w.lbScore->text().isEmpty());
    QVERIFY(w.lbSpeed->text().isEmpty());
}

void FrmTetrisTest::keysReachTheGameWhateverHasTheFocus_data() {
    QTest::addColumn<QString>("focus"); // page, stop (a toolbar button), window
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<bool>("landed");
    // The T enters at x 4, y -1 in rotation 1.
    QTest::newRow("page_left") << u"page"_s << int(Qt::Key_Left) << 3 << -1 << 1 << false;
    QTest::newRow("page_right") << u"page"_s << int(Qt::Key_Right) << 5 << -1 << 1 << false;
    QTest::newRow("page_up") << u"page"_s << int(Qt::Key_Up) << 4 << -1 << 2 << false;
    // Down moves y from -1 to 0 without landing the figure.
    QTest::newRow("page_down") << u"page"_s << int(Qt::Key_Down) << 4 << 0 << 1 << false;
    // The next figure, a single square, has come in.
    QTest::newRow("page_space") << u"page"_s << int(Qt::Key_Space) << 4 << 0 << 1 << true;
    // With the focus on the Стоп button, arrow keys still move the figure and Space drops it
    // without pressing the button.
    QTest::newRow("button_left") << u"stop"_s << int(Qt::Key_Left) << 3 << -1 << 1 << false;
    QTest::newRow("button_right") << u"stop"_s << int(Qt::Key_Right) << 5 << -1 << 1 << false;
    QTest::newRow("button_up") << u"stop"_s << int(Qt::Key_Up) << 4 << -1 << 2 << false;
    QTest::newRow("button_space") << u"stop"_s << int(Qt::Key_Space) << 4 << 0 << 1 << true;
    // With the focus on the window itself, Down still moves the figure.
    QTest::newRow("window_down") << u"window"_s << int(Qt::Key_Down) << 4 << 0 << 1 << false;
}

void FrmTetrisTest::keysReachTheGameWhateverHasTheFocus() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, rotation);
    QFETCH(bool, landed);
    Window game({{3, 1, 9}, {10, 1, 4}, {10, 1, 4}});
    QVERIFY(game.activated);
    TfrmTetris& w = *game.w;
    w.btnStartClick();
    // Focus goes to the tab page, to the tool button of Стоп, or to the window.
    QWidget* target = focus == u"page"   ? static_cast<QWidget*>(w.pc)
                      : focus == u"stop" ? game.button(w.btnStop)
                                         : static_cast<QWidget*>(&w);
    target->setFocus();
    QWidget* focused = QApplication::focusWidget();
    // The key goes to the widget that really holds the focus, which need not be the one asked for.
    QTest::keyClick(focused, Qt::Key(key));
    QCOMPARE(w.game().x(), x);
    QCOMPARE(w.game().y(), y);
    QCOMPARE(w.game().current().rotation, rotation);
    // A nonzero cell at row 20, column 5 shows that a figure landed at the bottom after Space.
    QCOMPARE(w.game().cell(20, 5) != 0, landed);
    // No toolbar button was pressed and the focus stayed where it was.
    QCOMPARE(stateOf(w), u"011011"_s);
    QCOMPARE(QApplication::focusWidget(), focused);
}

void FrmTetrisTest::keysChangeNothingWhilePausedOrBeforeTheFirstGame_data() {
    QTest::addColumn<bool>("paused"); // false: before the first game
    QTest::addColumn<int>("key");
    for (bool paused : {false, true})
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space})
            QTest::addRow("%s_%s", paused ? "paused" : "before",
                          qPrintable(QKeySequence(key).toString()))
                << paused << int(key);
}

void FrmTetrisTest::keysChangeNothingWhilePausedOrBeforeTheFirstGame() {
    QFETCH(bool, paused);
    QFETCH(int, key);
    Window game({{3, 1, 9}, {10, 1, 4}});
    TfrmTetris& w = *game.w;
    if (paused) {
        w.btnStartClick();
        w.btnPauseClick();
    }
    // Board picture, position and rotation are recorded before the key, so any change caused by it
    // shows up.
    const QImage board = w.boardPicture();
    const int x = w.game().x();
    const int y = w.game().y();
    const int rotation = w.game().current().rotation;
    QTest::keyClick(&w, Qt::Key(key));
    QCOMPARE(w.game().x(), x);
    QCOMPARE(w.game().y(), y);
    QCOMPARE(w.game().current().rotation, rotation);
    QCOMPARE(w.boardPicture(), board);
    // Before the first game the buttons stay at 100100; while paused they stay at 101001.
    QCOMPARE(stateOf(w), paused ? u"101001"_s : u"100100"_s);
}

void FrmTetrisTest::pauseKeyTogglesOnlyTheTimer() {
    Window game({});
    TfrmTetris& w = *game.w;
    QTest::keyClick(&w, Qt::Key_Pause);
    QCOMPARE(stateOf(w), u"100100"_s); // no game started: nothing
    w.btnStartClick();
    QTest::keyClick(&w, Qt::Key_Pause);
    QCOMPARE(stateOf(w), u"011001"_s); // timer off, buttons as they were
    QTest::keyClick(&w, Qt::Key_Pause);
    QCOMPARE(stateOf(w), u"011011"_s);
    // Пауза switches the buttons to the paused set with the timer off. The Pause key then starts
    // the timer again without touching them, which gives 101011.
    w.btnPauseClick();
    QTest::keyClick(&w, Qt::Key_Pause);
    QCOMPARE(stateOf(w), u"101011"_s);
}

void FrmTetrisTest::timerMovesTheFigureDown() {
    Window game({{10, 1, 0}});
    TfrmTetris& w = *game.w;
    w.btnStartClick();
    const int y = w.game().y();
    // Waits up to ten seconds for the real timer, which ticks every 500 ms, to move the figure
    // down.
    QTRY_VERIFY_WITH_TIMEOUT(w.game().y() > y, 10000);
}

void FrmTetrisTest::gameOver() {
    // Vertical four-square pieces in blue fill column 5; the sixth one cannot enter.
    Window game({{4, 2, 1}, {4, 2, 1}, {4, 2, 1}, {4, 2, 1}, {4, 2, 1}, {4, 2, 1}, {4, 2, 1}});
    QVERIFY(game.activated);
    TfrmTetris& w = *game.w;
    QString stateDuringMessage;
    QColor bottomDuringMessage;
    // The responder runs while the message is up, so it samples the board and the state at that
    // moment.
    ScopedDialogResponder responder([&](const QString&, int) {
        bottomDuringMessage = game.cellColour(20, 5);
        // Keys are ignored while row 0 is filled: Pause does not start the timer again.
        QTest::keyClick(&w, Qt::Key_Pause);
        stateDuringMessage = stateOf(w);
        return int(TfrmDoalog::mrOk);
    });
    w.btnStartClick();
    for (int drop = 1; drop <= 5; ++drop) {
        // Space drops each piece to the bottom at once; no row becomes full, so the score stays 0.
        QTest::keyClick(w.pc, Qt::Key_Space);
        QCOMPARE(w.lbScore->text(), u"0"_s);
    }
    QVERIFY(responder.messages().isEmpty());
    // Five vertical pieces of four squares fill column 5 from row 20 up to row 1.
    QCOMPARE(game.cellColour(1, 5), QColor(0, 0, 255));
    QTest::keyClick(w.pc, Qt::Key_Space);
    QCOMPARE(responder.messages().size(), 1);
    QCOMPARE(responder.messages()[0].text, u"Нажаль... Все..."_s);
    QCOMPARE(responder.messages()[0].type, int(TfrmDoalog::mtInformation));
    // While the message shows, the timer is off but the buttons still show a running game.
    QCOMPARE(stateDuringMessage, u"011001"_s);
    QCOMPARE(bottomDuringMessage, QColor(0, 0, 255));
    // Then as "Стоп".
    QCOMPARE(stateOf(w), u"100100"_s);
    QVERIFY(filledWith(w.boardPicture(), w.palette().color(QPalette::Button)));
    QVERIFY(filledWith(w.previewPicture(), w.palette().color(QPalette::Button)));
    QVERIFY(w.lbScore->text().isEmpty());
}

void FrmTetrisTest::drawSquare_data() {
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    const QColor red(255, 0, 0), silver(192, 192, 192), white(255, 255, 255), black(0, 0, 0);
    // A red square drawn over a grey cell (1, 1): pixel by pixel.
    QTest::newRow("fill_first") << 1 << 1 << QPoint(2, 2) << red;
    QTest::newRow("fill_last") << 1 << 1 << QPoint(12, 12) << red;
    QTest::newRow("silver_top_left") << 1 << 1 << QPoint(0, 0) << silver;
    QTest::newRow("silver_top_end") << 1 << 1 << QPoint(14, 0) << silver;
    QTest::newRow("silver_left_end") << 1 << 1 << QPoint(0, 14) << silver;
    QTest::newRow("white_corner") << 1 << 1 << QPoint(1, 1) << white;
    QTest::newRow("white_top_end") << 1 << 1 << QPoint(12, 1) << white;
    QTest::newRow("white_left_end") << 1 << 1 << QPoint(1, 12) << white;
    // The end points of the white lines and of the inner black lines are not drawn.
    QTest::newRow("untouched_top") << 1 << 1 << QPoint(13, 1) << grey;
    QTest::newRow("untouched_left") << 1 << 1 << QPoint(1, 13) << grey;
    QTest::newRow("black_outer_corner") << 1 << 1 << QPoint(14, 14) << black;
    QTest::newRow("black_outer_bottom") << 1 << 1 << QPoint(1, 14) << black;
    QTest::newRow("black_outer_right") << 1 << 1 << QPoint(14, 1) << black;
    QTest::newRow("black_inner_corner") << 1 << 1 << QPoint(13, 13) << black;
    QTest::newRow("black_inner_bottom") << 1 << 1 << QPoint(2, 13) << black;
    QTest::newRow("black_inner_right") << 1 << 1 << QPoint(13, 2) << black;
    // Row 2, column 3 starts at (30, 15).
    QTest::newRow("second_cell_silver") << 2 << 3 << QPoint(30, 15) << silver;
    QTest::newRow("second_cell_fill") << 2 << 3 << QPoint(32, 17) << red;
    QTest::newRow("second_cell_black") << 2 << 3 << QPoint(44, 29) << black;
    QTest::newRow("neighbour_untouched") << 2 << 3 << QPoint(29, 15) << grey;
}

void FrmTetrisTest::drawSquare() {
    QFETCH(int, i);
    QFETCH(int, j);
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    // A 60 by 60 image holds 4 by 4 cells, enough for cell (2, 3).
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(grey);
    QPainter p(&image);
    // drawSquare is static and takes row i and column j, both counted from 1, on any painter.
    TetrisPainter::drawSquare(p, i, j, QColor(255, 0, 0));
    p.end();
    QCOMPARE(image.pixelColor(pixel), colour);
}

void FrmTetrisTest::eraseSquareFillsTheWholeCell() {
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Cell (2, 2) spans pixels 15 to 29 on each axis; the whole cell turns grey, while the pixels
    // just outside it stay white.
    TetrisPainter::eraseSquare(p, 2, 2);
    p.end();
    QCOMPARE(image.pixelColor(15, 15), grey);
    QCOMPARE(image.pixelColor(29, 29), grey);
    QCOMPARE(image.pixelColor(14, 14), QColor(Qt::white));
    QCOMPARE(image.pixelColor(30, 30), QColor(Qt::white));
}

QTEST_MAIN(FrmTetrisTest)
#include "frm_tetris_test.moc"
