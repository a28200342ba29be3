#pragma once

#include "tetris_figures.h"

#include <array>
#include <optional>
#include <vector>

class GameRandom;

// The rules of the falling-blocks game, without any window: the board, the falling figure and
// the next one, moves, rotation, landing, cleared rows, the score and the speed.
//
// The board has columns 1..10 and rows 1..20 (row 1 at the top); rows -3..0 lie above it and
// are never shown. A cell holds 0 (empty) or the colour of the square fixed there. Grid place
// (i, j) of the falling figure lies on board cell (i + y - 1, j + x - 1).
class TetrisGame {
public:
    static constexpr int Columns = 10;
    static constexpr int Rows = 20;
    static constexpr int TopRow = -3;
    static constexpr int SpawnX = 4;

    struct Piece {
        int figure = 0; // 0: none
        int rotation = 0;
        FigureGrid grid;
        QRgb colour = 0;
    };
    struct Square {
        int row;
        int column;
        bool operator==(const Square&) const = default;
    };
    // What a landing did: how many full rows vanished, and whether it ended the game (a square
    // fixed above the visible board; also when the landing completed rows).
    struct Landing {
        int rowsCleared = 0;
        bool gameOver = false;
    };
    enum class Key { Left, Right, Up, Down, Space };

    // The game draws its figures from `random`, which must outlive it.
    explicit TetrisGame(GameRandom& random);

    // Empty board, score 0, speed 1, a new random sequence; the first figure enters above the
    // board and the next one is chosen.
    void newGame();
    // Empty board, score 0, no figures.
    void stopGame();

    QRgb cell(int row, int column) const; // rows -3..20, columns 1..10
    void setCell(int row, int column, QRgb colour);
    // A cell of row 0 is filled: the game is over (and keys are ignored).
    bool rowZeroFilled() const;

    const Piece& current() const { return fCurrent; }
    const Piece& next() const { return fNext; }
    int x() const { return fX; }
    int y() const { return fY; }
    // The board cells of the falling figure's squares (none before the first figure).
    std::vector<Square> currentSquares() const;

    int score() const { return fScore; }
    int speed() const { return fSpeed; }
    // The fall timer's interval at the current speed.
    int interval() const { return intervalOf(fSpeed); }
    // 500, 400, 300, 200, 100 ms for speeds 1..5.
    static int intervalOf(int speed) { return 600 - 100 * speed; }
    // The speed after the score reached `score`: 2 from 300, 3 from 1000, 4 from 3000, 5 from
    // 10000; below 300 it stays `speed`.
    static int speedForScore(int score, int speed);

    bool canMoveLeft() const;
    bool canMoveRight() const;
    bool canMoveDown() const;
    // The next rotation fits at the same place: rotation never shifts the figure.
    bool canRotate() const;
    // Each move happens only when its test passes; false when it did not.
    bool moveLeft();
    bool moveRight();
    bool moveDown();
    bool rotate();

    // The figure comes to rest: fixed on the board, full rows cleared and scored, the speed
    // raised; unless the game is over, the next figure enters.
    Landing stopMove();
    // One tick of the fall timer: down when it can, else the landing. Nothing happens while
    // row 0 is filled or before the first figure.
    std::optional<Landing> tick();
    // A key of the key table while the fall timer runs. Nothing happens while row 0 is filled
    // or before the first figure. The landing when the key ended the fall.
    std::optional<Landing> press(Key key);

private:
    bool fits(const FigureGrid& grid, int x, int y) const;
    bool moveTo(int x, int y);
    QRgb& at(int row, int column);
    void clearBoard();
    void genNextFigure();
    void nextFigure();
    void fixFigure();
    int checkStakan();
    bool inPlay() const;
    std::optional<Landing> step();
    Landing drop();

    GameRandom& fRandom;
    std::array<std::array<QRgb, Columns>, Rows - TopRow + 1> fBoard{};
    Piece fCurrent;
    Piece fNext;
    int fX = 0;
    int fY = 0;
    int fScore = 0;
    int fSpeed = 1;
};
