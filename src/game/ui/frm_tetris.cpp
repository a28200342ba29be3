/*
 * Builds and runs the game window around a TetrisGame. The constructor lays out the tab page, the
 * four toolbar actions, the two picture labels and the fall timer, and FormCreate then places and
 * sizes them. Timer1's timeouts and the game keys caught by the application-wide event filter both
 * call into the game. After each call, showPictures repaints both images through TetrisPainter,
 * and afterLanding updates the score and speed and handles the end of a game. FGameStarted,
 * Timer1's running state and the actions' enabled flags together carry the state: a running timer
 * means play, while a stopped timer with FGameStarted set means paused.
 */
#include "frm_tetris.h"

#include "game/clock_random.h"
#include "platform/window_metrics.h"
#include "tetris_painter.h"
#include "ui/accessible_names.h"
#include "ui/error_guard.h"
#include "ui/frm_doalog.h"
#include "ui/pictures.h"
#include "ui/toolbar_keys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// One CellSize square per board cell; the preview holds a 4 x 4 figure grid.
constexpr int boardWidth = TetrisGame::Columns * TetrisPainter::CellSize;
constexpr int boardHeight = TetrisGame::Rows * TetrisPainter::CellSize;
constexpr int previewSide = 4 * TetrisPainter::CellSize;

// A sunken frame one pixel wide. FormCreate places its picture label at (2, 2) and makes the panel
// 4 pixels larger than the picture each way.
QFrame* makePanel(QWidget* parent, const QString& name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

// Value labels are bold and centred; caption labels keep the window font and the default
// alignment.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, bool value) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    if (value) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
    }
    return label;
}

} // namespace

void TfrmTetris::Appear() {
    // Destroyed on every way out, an exception while it is shown included.
    auto window = std::make_unique<TfrmTetris>();
    window->exec();
}

TfrmTetris::TfrmTetris(QWidget* parent, std::unique_ptr<GameRandom> random)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      fRandom(random ? std::move(random) : std::make_unique<ClockRandom>()), fGame(*fRandom),
      fBoard(boardWidth, boardHeight, QImage::Format_RGB32),
      fPreview(previewSide, previewSide, QImage::Format_RGB32) {
    setObjectName(u"frmTetris"_s);
    setWindowTitle(u"Демотиватор"_s);
    QFont font(u"Liberation Sans"_s);
    font.setPixelSize(11);
    setFont(font);
    // The designed size first; FormCreate may set a new height once the menu bar's height is read.
    setFixedSize(designedWidth, designedHeight);

    pc = new QTabWidget(this);
    pc->setObjectName(u"pc"_s);
    pc->setGeometry(0, 0, designedWidth, designedHeight);
    tsGame = new QWidget;
    tsGame->setObjectName(u"tsGame"_s);
    // The spaces around the caption widen the tab.
    pc->addTab(tsGame, u"     Відпочинемо?      "_s);
    // The accessible tab name is set only when the tab widget has a tab bar child.
    if (auto* tabs = pc->findChild<QTabBar*>())
        tabs->setAccessibleTabName(0, AccessibleNames::spoken(pc->tabText(0)));

    tbGame = new QToolBar(tsGame);
    tbGame->setObjectName(u"tbGame"_s);
    tbGame->setMovable(false);
    tbGame->setFloatable(false);
    tbGame->setContextMenuPolicy(Qt::PreventContextMenu);
    tbGame->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbGame->setIconSize(QSize(16, 16));
    tbGame->setGeometry(0, 0, designedWidth - 6, 26);
    btnStart = addButton(u"btnStart"_s, u"Старт"_s, QKeySequence(Qt::Key_F2),
                         Pictures::glyph(Pictures::Glyph::Play, 16));
    btnPause = addButton(u"btnPause"_s, u"Пауза"_s, QKeySequence(Qt::Key_Escape),
                         Pictures::glyph(Pictures::Glyph::Pause, 16));
    btnStop = addButton(u"btnStop"_s, u"Стоп"_s, QKeySequence(Qt::Key_Delete),
                        Pictures::glyph(Pictures::Glyph::Stop, 16));
    // The expanding spacer pushes "Вихід" to the right end of the toolbar.
    auto* spacer = new QWidget(tbGame);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbGame->addWidget(spacer);
    // Escape pauses the game: "Вихід" has the desktop's usual key for leaving a program.
    mnuExit = addButton(u"mnuExit"_s, u"Вихід"_s, QKeySequence(Qt::CTRL | Qt::Key_Q),
                        Pictures::glyph(Pictures::Glyph::Exit, 16));
    ReachToolBarByTab(tbGame);
    // Pause and Stop mean nothing until a game is started; btnStartClick enables them.
    btnPause->setEnabled(false);
    btnStop->setEnabled(false);
    // Each handler is wrapped by guarded before it is connected.
    connect(btnStart, &QAction::triggered, this, guarded([this](bool) { btnStartClick(); }));
    connect(btnPause, &QAction::triggered, this, guarded([this](bool) { btnPauseClick(); }));
    connect(btnStop, &QAction::triggered, this, guarded([this](bool) { btnStopClick(); }));
    connect(mnuExit, &QAction::triggered, this, guarded([this](bool) { mnuExitClick(); }));

    Panel1 = makePanel(tsGame, u"Panel1"_s);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(u"Image1"_s);
    Panel2 = makePanel(tsGame, u"Panel2"_s);
    Image2 = new QLabel(Panel2);
    Image2->setObjectName(u"Image2"_s);
    Label1 = makeLabel(tsGame, u"Label1"_s, u"Рахунок"_s, false);
    Label2 = makeLabel(tsGame, u"Label2"_s, u"Швидкість"_s, false);
    lbScore = makeLabel(tsGame, u"lbScore"_s, {}, true);
    lbSpeed = makeLabel(tsGame, u"lbSpeed"_s, {}, true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    // Starts at speed 1's interval of 500 ms but is not started here; newgame starts it.
    Timer1->setInterval(TetrisGame::intervalOf(1));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1Timer(); }));

    // Keys reach the game before any control of the window sees them.
    qApp->installEventFilter(this);
    // FGameStarted is still false, so showPictures fills both pictures with the button-face
    // colour.
    FormCreate();
    showPictures();
}

TfrmTetris::~TfrmTetris() {
    // The timer is stopped, and the filter the constructor installed on the application is removed
    // as the window goes.
    Timer1->stop();
    qApp->removeEventFilter(this);
}

QAction* TfrmTetris::addButton(const QString& name, const QString& caption,
                               const QKeySequence& shortcut, const QPixmap& picture) {
    auto* action = new QAction(QIcon(picture), caption, this);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The action is also added to the window, so with WindowShortcut context its key works
    // wherever the focus is inside the window, not only on the toolbar.
    action->setShortcutContext(Qt::WindowShortcut);
    tbGame->addAction(action);
    addAction(action);
    return action;
}

void TfrmTetris::FormCreate() {
    Image1->setGeometry(2, 2, boardWidth, boardHeight);
    Panel1->setGeometry(20, 40, boardWidth + 4, boardHeight + 4);
    Image2->setGeometry(2, 2, previewSide, previewSide);
    // The preview panel starts 20 pixels to the right of the board panel. With the board panel at
    // x 20 and width boardWidth + 4, that puts it at x = boardWidth + 44.
    Panel2->setGeometry(Panel1->geometry().right() + 1 + 20, 40, previewSide + 4, previewSide + 4);
    // The score and speed rows line up under the preview panel's left edge: a 58-pixel caption,
    // then a 60-pixel value.
    const int captionLeft = Panel2->x();
    Label1->setGeometry(captionLeft, 124, 58, 17);
    lbScore->setGeometry(captionLeft + 58, 124, 60, 17);
    Label2->setGeometry(captionLeft, 148, 58, 17);
    lbSpeed->setGeometry(captionLeft + 58, 148, 60, 17);
    lbScore->clear();
    lbSpeed->clear();

    // The menu bar's height is kept as -15 x pixels; a value that is not a number is
    // reported and the window keeps its designed size.
    const QString menuHeight = WindowMetrics::menuHeight();
    bool isNumber = false;
    const int value = menuHeight.toInt(&isNumber);
    if (!isNumber) {
        ErrorDlg(u"«%1» не є цілим числом"_s.arg(menuHeight));
        return;
    }
    // The stored value is the negated pixel height times 15, so subtracting value / 15 adds the
    // menu bar's pixels. For example, -300 adds 20, and the height becomes the board panel's
    // bottom edge plus 20 plus 30.
    const int height = Panel1->height() + Panel1->y() - value / 15 + 30;
    setFixedSize(designedWidth, height);
    pc->resize(designedWidth, height);
    FGameStarted = false;
}

void TfrmTetris::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the desktop.
    if (QScreen* screen = this->screen())
        move(screen->geometry().center() - rect().center());
}

void TfrmTetris::reject() {
}

void TfrmTetris::closeEvent(QCloseEvent* event) {
    // Stopped through the Stop handler, so the timer, the board, the labels and the action states
    // are all reset before the window goes.
    if (FGameStarted)
        btnStopClick();
    event->accept();
    // Ends exec explicitly, since reject does nothing.
    done(QDialog::Rejected);
}

void TfrmTetris::setspeed(int speed) {
    lbSpeed->setNum(speed);
    // QTimer::setInterval restarts a running timer, so the fall's beat starts over from here.
    Timer1->setInterval(TetrisGame::intervalOf(speed));
}

// Both pictures: the game while one is started, else the button-face colour.
void TfrmTetris::showPictures() {
    if (FGameStarted) {
        TetrisPainter::paintBoard(fBoard, fGame);
        TetrisPainter::paintPreview(fPreview, fGame.next());
    } else {
        // The button-face colour of the window's palette.
        const QColor face = palette().color(QPalette::Button);
        fBoard.fill(face);
        fPreview.fill(face);
    }
    // Both labels get fresh pixmaps on every call, so each tick or key repaints whole pictures.
    Image1->setPixmap(QPixmap::fromImage(fBoard));
    Image2->setPixmap(QPixmap::fromImage(fPreview));
}

void TfrmTetris::newgame() {
    fGame.newGame();
    lbScore->setNum(0);
    setspeed(1);
    // The first figure enters above the board, so only the preview shows it until it falls into
    // row 1.
    showPictures();
    // Play begins only here, after the pictures show the new game.
    Timer1->start();
}

// The timer is stopped before the game is cleared, so no tick reaches an empty game.
void TfrmTetris::stopgame() {
    Timer1->stop();
    fGame.stopGame();
    lbScore->clear();
    lbSpeed->clear();
    FGameStarted = false;
    showPictures();
}

void TfrmTetris::btnStartClick() {
    // With a game already started this is a resume from pause; the board and score stay.
    if (FGameStarted) {
        Timer1->start();
    } else {
        // The focus moves to the tab widget, away from the toolbar.
        pc->setFocus(Qt::OtherFocusReason);
        FGameStarted = true;
        // While a game is started, "Вихід" stays disabled, also during a pause; only Stop or the
        // end of a game enables it again.
        mnuExit->setEnabled(false);
        newgame();
    }
    btnStart->setEnabled(false);
    btnPause->setEnabled(true);
    btnStop->setEnabled(true);
}

void TfrmTetris::btnPauseClick() {
    Timer1->stop();
    btnStart->setEnabled(true);
    btnStop->setEnabled(true);
    btnPause->setEnabled(false);
}

void TfrmTetris::btnStopClick() {
    stopgame();
    btnStart->setEnabled(true);
    mnuExit->setEnabled(true);
    btnPause->setEnabled(false);
    btnStop->setEnabled(false);
}

void TfrmTetris::mnuExitClick() {
    // The enabled check makes the exit do nothing while a game is started.
    if (mnuExit->isEnabled())
        done(QDialog::Accepted);
}

void TfrmTetris::Timer1Timer() {
    // tick answers nothing while row 0 is filled or before the first figure, and then only the
    // repaint happens.
    const std::optional<TetrisGame::Landing> landing = fGame.tick();
    showPictures();
    if (landing)
        afterLanding(*landing);
}

void TfrmTetris::afterLanding(const TetrisGame::Landing& landing) {
    lbScore->setNum(fGame.score());
    // A new speed only: setting the same interval again would restart the fall's beat.
    if (Timer1->interval() != fGame.interval())
        setspeed(fGame.speed());
    if (landing.gameOver) {
        // The timer stops before the modal message, so no tick runs while it is open. btnStopClick
        // then clears the game and restores the buttons.
        Timer1->stop();
        InfoDlg(u"Нажаль... Все..."_s);
        btnStopClick();
    }
}

bool TfrmTetris::isGameKey(int key) {
    // The keys the event filter takes away from the window's controls and hands to FormKeyDown.
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Space:
    case Qt::Key_Pause:
        return true;
    default:
        return false;
    }
}

void TfrmTetris::FormKeyDown(int key) {
    if (fGame.rowZeroFilled())
        return;
    // Pause only toggles the timer while a game is started. It is handled before the running-timer
    // test, so it can also resume a paused game.
    if (key == Qt::Key_Pause) {
        if (FGameStarted) {
            if (Timer1->isActive())
                Timer1->stop();
            else
                Timer1->start();
        }
        return;
    }
    // A paused or unstarted game ignores the arrows and Space.
    if (!Timer1->isActive())
        return;
    TetrisGame::Key gameKey;
    switch (key) {
    case Qt::Key_Left:
        gameKey = TetrisGame::Key::Left;
        break;
    case Qt::Key_Right:
        gameKey = TetrisGame::Key::Right;
        break;
    case Qt::Key_Up:
        gameKey = TetrisGame::Key::Up;
        break;
    case Qt::Key_Down:
        gameKey = TetrisGame::Key::Down;
        break;
    case Qt::Key_Space:
        gameKey = TetrisGame::Key::Space;
        break;
    default:
        // Any other key is ignored.
        return;
    }
    const std::optional<TetrisGame::Landing> landing = fGame.press(gameKey);
    // Repainted after every handled key, even when the move did not happen.
    showPictures();
    if (landing)
        afterLanding(*landing);
}

// The game's keys never reach a control of this window (no toolbar button is pressed or
// left by them); the game sees them whichever control has the focus.
bool TfrmTetris::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only key events for widgets of this window are taken, so another window, such as a
        // message shown over it, keeps its keys.
        if (widget && widget->window() == this && isGameKey(key->key())) {
            if (event->type() == QEvent::KeyPress)
                RunGuarded([this, key] { FormKeyDown(key->key()); });
            // Press and release are both consumed, so no control sees either half, but only the
            // press acts.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
