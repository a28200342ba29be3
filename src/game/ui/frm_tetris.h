#pragma once

#include "game/game_random.h"
#include "game/tetris_game.h"

#include <QDialog>
#include <QImage>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QTabWidget;
class QTimer;
class QToolBar;

// The falling-blocks game: a borderless modal window with a toolbar (Старт F2, Пауза Esc,
// Стоп Del, Вихід Ctrl+Q; Tab reaches each button), the board and the next figure's preview,
// the score and the speed. The window sees every key before its controls: the arrows, Space
// and Pause always go to the game, whichever control has the focus.
class TfrmTetris : public QDialog {
    Q_OBJECT
public:
    // Creates the window, shows it modally and destroys it when it closes (also when showing
    // raised an error).
    static void Appear();

    // Builds the window (FormCreate). The game draws its figures from `random`; none: chance
    // seeded from the clock at each new game.
    explicit TfrmTetris(QWidget* parent = nullptr, std::unique_ptr<GameRandom> random = {});
    ~TfrmTetris() override;

    // The client area as designed; the height grows with the menu bar's height when that can
    // be read.
    static constexpr int designedWidth = 326;
    static constexpr int designedHeight = 365;

    QTabWidget* pc;
    QWidget* tsGame;
    QToolBar* tbGame;
    QAction* btnStart;
    QAction* btnPause;
    QAction* btnStop;
    QAction* mnuExit;
    QFrame* Panel1;
    QLabel* Image1;
    QFrame* Panel2;
    QLabel* Image2;
    QLabel* Label1; // "Рахунок"
    QLabel* Label2; // "Швидкість"
    QLabel* lbScore;
    QLabel* lbSpeed;
    QTimer* Timer1;
    // A game has been started and not stopped.
    bool FGameStarted = false;

    const TetrisGame& game() const { return fGame; }
    // What the two pictures show.
    const QImage& boardPicture() const { return fBoard; }
    const QImage& previewPicture() const { return fPreview; }

    void btnStartClick();
    void btnPauseClick();
    void btnStopClick();
    void mnuExitClick();
    void Timer1Timer();
    // The key table; every key is ignored while a cell of row 0 is filled.
    void FormKeyDown(int key);

public slots:
    // Escape is the pause key only: the window never closes by it; "Вихід" closes it.
    void reject() override;

protected:
    // The system's close command (Alt+F4) leaves the window also while a game is started: the
    // game is stopped first, and nothing of it is kept anyway.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    QAction* addButton(const QString& name, const QString& caption, const QKeySequence& shortcut,
                       const QPixmap& picture);
    void setspeed(int speed);
    void newgame();
    void stopgame();
    void afterLanding(const TetrisGame::Landing& landing);
    void showPictures();
    static bool isGameKey(int key);

    std::unique_ptr<GameRandom> fRandom;
    TetrisGame fGame;
    QImage fBoard;
    QImage fPreview;
};
