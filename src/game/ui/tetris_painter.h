#pragma once

#include "game/tetris_game.h"

#include <QColor>

class QImage;
class QPainter;

// Paints the game's pictures square by square in cells of 15 x 15 pixels: a fixed or falling
// square is a bevelled square of its colour, an empty cell is grey.
class TetrisPainter {
public:
    static constexpr int CellSize = 15;
    static QColor eraseColour() { return QColor(128, 128, 128); }

    // The square of board row i, column j (both from 1): an 11 x 11 fill with silver, white
    // and black bevel lines around it.
    static void drawSquare(QPainter& p, int i, int j, const QColor& colour);
    // Fills the whole cell with grey.
    static void eraseSquare(QPainter& p, int i, int j);
    // Every visible cell of the board (150 x 300): the fixed square or the falling figure's
    // square where there is one, else grey.
    static void paintBoard(QImage& image, const TetrisGame& game);
    // The preview (60 x 60): grey, then the piece's squares at their grid places.
    static void paintPreview(QImage& image, const TetrisGame::Piece& piece);
};
