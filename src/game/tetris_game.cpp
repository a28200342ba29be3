/*
 * Carries out the rules on one board array covering rows TopRow..Rows, where a row is indexed by
 * row - TopRow: row -3 is index 0 and row 20 is index 23. The falling piece is kept apart from the
 * board as its grid plus the offsets fX and fY. It is written onto the board only in stopMove,
 * which then clears full rows, scores, adjusts the speed and checks row 0. Every move goes through
 * fits before it changes fX, fY or the rotation. The window drives the game through tick and
 * press, which both do nothing unless inPlay.
 */
#include "tetris_game.h"

#include "game_random.h"

#include <stdexcept>

TetrisGame::TetrisGame(GameRandom& random) : fRandom(random) {
}

QRgb& TetrisGame::at(int row, int column) {
    // The bounds check covers the hidden rows too, so rows -3..0 are valid cells.
    if (row < TopRow || row > Rows || column < 1 || column > Columns)
        throw std::out_of_range("no such board cell");
    return fBoard[size_t(row - TopRow)][size_t(column - 1)];
}

QRgb TetrisGame::cell(int row, int column) const {
    // The cast only reuses the bounds check of at(); nothing is written through the reference.
    return const_cast<TetrisGame*>(this)->at(row, column);
}

void TetrisGame::setCell(int row, int column, QRgb colour) {
    at(row, column) = colour;
}

bool TetrisGame::rowZeroFilled() const {
    for (int column = 1; column <= Columns; ++column)
        if (cell(0, column) != 0)
            return true;
    return false;
}

void TetrisGame::clearBoard() {
    fBoard = {};
}

// The order matters. The sequence is reseeded before the first draw. genNextFigure fills fNext,
// and nextFigure then moves it into fCurrent and draws the following piece, so the first falling
// piece is already a fresh random one.
void TetrisGame::newGame() {
    clearBoard();
    fScore = 0;
    fSpeed = 1;
    fRandom.seed();
    genNextFigure();
    nextFigure();
}

void TetrisGame::stopGame() {
    clearBoard();
    fScore = 0;
    // figure 0 marks "no piece": currentSquares answers nothing, inPlay is false and the preview
    // stays blank.
    fCurrent = {};
    fNext = {};
}

void TetrisGame::genNextFigure() {
    fNext.figure = fRandom.between(1, TetrisFigures::FigureCount);
    fNext.rotation = fRandom.between(1, TetrisFigures::RotationCount);
    fNext.grid = TetrisFigures::grid(fNext.figure, fNext.rotation);
    fNext.colour = TetrisFigures::colour(fRandom.between(0, TetrisFigures::ColourCount - 1));
}

void TetrisGame::nextFigure() {
    fCurrent = fNext;
    // The lowest row of the figure enters row 0, just above the visible board.
    fY = 1 - fCurrent.grid.lowestRow();
    fX = SpawnX;
    genNextFigure();
}

std::vector<TetrisGame::Square> TetrisGame::currentSquares() const {
    std::vector<Square> squares;
    if (fCurrent.figure == 0)
        return squares;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (fCurrent.grid.at(i, j))
                squares.push_back({i + fY - 1, j + fX - 1});
    return squares;
}

// Every square inside columns 1..10, in row 20 or above, on an empty cell.
bool TetrisGame::fits(const FigureGrid& grid, int x, int y) const {
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            if (!grid.at(i, j))
                continue;
            const int row = i + y - 1;
            const int column = j + x - 1;
            // The bounds are tested before cell() is called, so a place off the board answers
            // false instead of throwing.
            if (column < 1 || column > Columns || row > Rows || row < TopRow ||
                cell(row, column) != 0)
                return false;
        }
    return true;
}

bool TetrisGame::canMoveLeft() const {
    return fCurrent.figure != 0 && fits(fCurrent.grid, fX - 1, fY);
}

bool TetrisGame::canMoveRight() const {
    return fCurrent.figure != 0 && fits(fCurrent.grid, fX + 1, fY);
}

bool TetrisGame::canMoveDown() const {
    return fCurrent.figure != 0 && fits(fCurrent.grid, fX, fY + 1);
}

bool TetrisGame::canRotate() const {
    if (fCurrent.figure == 0)
        return false;
    // Steps through 1→2→3→4→1, for example 4 % 4 + 1 = 1.
    const int rotation = fCurrent.rotation % TetrisFigures::RotationCount + 1;
    return fits(TetrisFigures::grid(fCurrent.figure, rotation), fX, fY);
}

bool TetrisGame::moveTo(int x, int y) {
    // A failed test leaves position and piece untouched.
    if (fCurrent.figure == 0 || !fits(fCurrent.grid, x, y))
        return false;
    fX = x;
    fY = y;
    return true;
}

bool TetrisGame::moveLeft() {
    return moveTo(fX - 1, fY);
}

bool TetrisGame::moveRight() {
    return moveTo(fX + 1, fY);
}

bool TetrisGame::moveDown() {
    return moveTo(fX, fY + 1);
}

bool TetrisGame::rotate() {
    if (!canRotate())
        return false;
    // The same formula as canRotate, so the rotation that was tested is the one applied.
    fCurrent.rotation = fCurrent.rotation % TetrisFigures::RotationCount + 1;
    fCurrent.grid = TetrisFigures::grid(fCurrent.figure, fCurrent.rotation);
    return true;
}

void TetrisGame::fixFigure() {
    // Every square lies in rows -3..20 at this point, because fY is at least -3 and fits kept the
    // piece on the board.
    for (const Square& square : currentSquares())
        at(square.row, square.column) = fCurrent.colour;
}

// Rows 1..20 from the top: a full row vanishes and the visible rows above it move one row
// down; row 1 becomes empty and the rows above the board stay where they are.
int TetrisGame::checkStakan() {
    int cleared = 0;
    // Scanning goes top down. When row r is full, rows 1..r-1 shift into 2..r, and the rows that
    // arrive have already been checked and found not full. Scanning therefore simply goes on with
    // r + 1.
    for (int row = 1; row <= Rows; ++row) {
        bool full = true;
        for (int column = 1; column <= Columns && full; ++column)
            full = cell(row, column) != 0;
        if (!full)
            continue;
        ++cleared;
        for (int above = row; above > 1; --above)
            fBoard[size_t(above - TopRow)] = fBoard[size_t(above - 1 - TopRow)];
        fBoard[size_t(1 - TopRow)] = {};
    }
    return cleared;
}

int TetrisGame::speedForScore(int score, int speed) {
    // Thresholds are tested from the highest down, so a score of 3500 answers 4, not 2.
    if (score >= 10000)
        return 5;
    if (score >= 3000)
        return 4;
    if (score >= 1000)
        return 3;
    if (score >= 300)
        return 2;
    return speed;
}

TetrisGame::Landing TetrisGame::stopMove() {
    Landing landing;
    fixFigure();
    landing.rowsCleared = checkStakan();
    // 10 points per cleared row, so two rows at once add 20.
    fScore += 10 * landing.rowsCleared;
    fSpeed = speedForScore(fScore, fSpeed);
    // Checked after clearing, because clearing never empties row 0. When the game is over,
    // fCurrent stays as it was and no next piece enters.
    landing.gameOver = rowZeroFilled();
    if (!landing.gameOver)
        nextFigure();
    return landing;
}

bool TetrisGame::inPlay() const {
    // Requires a piece as well as an empty row 0, so keys and ticks do nothing after stopGame and
    // after a game-ending landing.
    return fCurrent.figure != 0 && !rowZeroFilled();
}

std::optional<TetrisGame::Landing> TetrisGame::tick() {
    if (!inPlay())
        return std::nullopt;
    return step();
}

std::optional<TetrisGame::Landing> TetrisGame::step() {
    // Moves down one row when it fits; otherwise the piece lands where it is.
    if (moveDown())
        return std::nullopt;
    return stopMove();
}

TetrisGame::Landing TetrisGame::drop() {
    // Falls as far as it fits, then lands at once without waiting for a tick.
    while (moveDown()) {
    }
    return stopMove();
}

std::optional<TetrisGame::Landing> TetrisGame::press(Key key) {
    if (!inPlay())
        return std::nullopt;
    switch (key) {
    case Key::Left:
        moveLeft();
        break;
    case Key::Right:
        moveRight();
        break;
    case Key::Up:
        rotate();
        break;
    case Key::Down:
        // Down lands the piece when it cannot move.
        return step();
    case Key::Space:
        return drop();
    }
    return std::nullopt;
}
