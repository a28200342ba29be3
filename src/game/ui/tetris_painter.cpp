/*
 * Draws the game into QImages. paintBoard merges the fixed cells of rows 1..20 with the falling
 * piece's visible squares into one colour table, then erases and redraws every cell. paintPreview
 * clears a 4 x 4 cell area and draws the next piece's grid. Each square is an 11 x 11 filled
 * middle framed by one-pixel bevel lines, and lineTo draws each of those lines as a filled
 * rectangle that stops one pixel short of its end point.
 */
#include "tetris_painter.h"

#include <QImage>
#include <QPainter>

namespace {

// A pen line from `from` towards `to`, the end point itself not drawn (horizontal or
// vertical only), the way the squares were designed.
void lineTo(QPainter& p, QPoint from, QPoint to, const QColor& colour) {
    // dx and dy are the unit step towards the end point, each -1, 0 or 1.
    const int dx = to.x() > from.x() ? 1 : (to.x() < from.x() ? -1 : 0);
    const int dy = to.y() > from.y() ? 1 : (to.y() < from.y() ? -1 : 0);
    // For example, from (0, 0) to (15, 0) the last pixel is (14, 0), and the rectangle spans x
    // 0..14 on one row, both corners included.
    const QPoint last = to - QPoint(dx, dy);
    p.fillRect(QRect(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                     QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y()))),
               colour);
}

} // namespace

void TetrisPainter::drawSquare(QPainter& p, int i, int j, const QColor& colour) {
    const int x0 = (j - 1) * CellSize;
    const int y0 = (i - 1) * CellSize;
    // The middle covers x0 + 2..x0 + 12, inside the two-pixel bevel on every side.
    p.fillRect(x0 + 2, y0 + 2, 11, 11, colour);
    const QColor silver(192, 192, 192);
    lineTo(p, {x0, y0}, {x0 + 15, y0}, silver);
    lineTo(p, {x0, y0}, {x0, y0 + 15}, silver);
    lineTo(p, {x0 + 1, y0 + 1}, {x0 + 13, y0 + 1}, Qt::white);
    lineTo(p, {x0 + 1, y0 + 1}, {x0 + 1, y0 + 13}, Qt::white);
    // The black lines come last, so along the bottom and right edges they cover the silver and
    // white lines where they cross. The silver pixel at (x0 + 14, y0) stays, because the right
    // black line stops at y0 + 1.
    lineTo(p, {x0 + 14, y0 + 14}, {x0, y0 + 14}, Qt::black);
    lineTo(p, {x0 + 14, y0 + 14}, {x0 + 14, y0}, Qt::black);
    lineTo(p, {x0 + 13, y0 + 13}, {x0 + 1, y0 + 13}, Qt::black);
    lineTo(p, {x0 + 13, y0 + 13}, {x0 + 13, y0 + 1}, Qt::black);
}

void TetrisPainter::eraseSquare(QPainter& p, int i, int j) {
    p.fillRect((j - 1) * CellSize, (i - 1) * CellSize, CellSize, CellSize, eraseColour());
}

void TetrisPainter::paintBoard(QImage& image, const TetrisGame& game) {
    // A copy of the cells, so the falling piece is laid over them here without touching the game's
    // board.
    std::array<std::array<QRgb, TetrisGame::Columns>, TetrisGame::Rows> cells{};
    for (int row = 1; row <= TetrisGame::Rows; ++row)
        for (int column = 1; column <= TetrisGame::Columns; ++column)
            cells[size_t(row - 1)][size_t(column - 1)] = game.cell(row, column);
    // Squares above the board are not seen.
    for (const TetrisGame::Square& square : game.currentSquares())
        if (square.row >= 1)
            cells[size_t(square.row - 1)][size_t(square.column - 1)] = game.current().colour;
    QPainter p(&image);
    for (int row = 1; row <= TetrisGame::Rows; ++row)
        for (int column = 1; column <= TetrisGame::Columns; ++column) {
            // Every cell is erased first, so a cell that was emptied since the last paint shows
            // the erase colour.
            eraseSquare(p, row, column);
            // Colour 0 means an empty cell, which is only erased.
            if (const QRgb colour = cells[size_t(row - 1)][size_t(column - 1)])
                drawSquare(p, row, column, QColor::fromRgb(colour));
        }
}

void TetrisPainter::paintPreview(QImage& image, const TetrisGame::Piece& piece) {
    QPainter p(&image);
    // Cleared before the empty check, so with no next piece the preview is blank.
    p.fillRect(0, 0, 4 * CellSize, 4 * CellSize, eraseColour());
    if (piece.figure == 0)
        return;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (piece.grid.at(i, j))
                drawSquare(p, i, j, QColor::fromRgb(piece.colour));
}
