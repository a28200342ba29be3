#pragma once

#include <QRgb>
#include <array>

// One figure in one rotation: 4 x 4 places, rows from the top, columns from the left, both
// numbered 1..4; a place holds a square or nothing.
struct FigureGrid {
    std::array<std::array<bool, 4>, 4> squares{};

    bool at(int row, int column) const { return squares[size_t(row - 1)][size_t(column - 1)]; }
    // The lowest row that holds a square (0 for an empty grid).
    int lowestRow() const;
    bool operator==(const FigureGrid&) const = default;
};

// The game's constant tables: eleven figures in four rotations each, and twelve colours.
class TetrisFigures {
public:
    static constexpr int FigureCount = 11;
    static constexpr int RotationCount = 4;
    static constexpr int ColourCount = 12;

    // Figure 1..11 in rotation 1..4; throws std::out_of_range for other numbers.
    static const FigureGrid& grid(int figure, int rotation);
    // Colour 0..11; throws std::out_of_range for other numbers.
    static QRgb colour(int index);
};
