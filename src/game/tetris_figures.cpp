/*
 * Builds the constant tables behind TetrisFigures. Each figure's four rotations are written as
 * short row pictures and parsed into FigureGrid values. The parsing happens once, on the first
 * call of figures(). The grids are then looked up by 1-based figure and rotation numbers. The
 * twelve colours sit in a separate table of RGB values indexed from 0.
 */
#include "tetris_figures.h"

#include <stdexcept>
#include <string_view>

namespace {

using Rotations = std::array<FigureGrid, TetrisFigures::RotationCount>;

// "#" is a square, "." an empty place, "/" ends a row; rows not written are empty.
FigureGrid parse(std::string_view picture) {
    // The grid starts all empty, so any row or trailing place that a picture does not write stays
    // false.
    FigureGrid grid;
    size_t row = 0;
    size_t column = 0;
    for (char c : picture) {
        if (c == '/') {
            ++row;
            column = 0;
        } else {
            // Using at() makes a picture with more than four rows, or a row longer than four
            // characters, throw std::out_of_range instead of writing past the array. Any character
            // other than '#', '.' included, leaves the place empty.
            grid.squares.at(row).at(column++) = c == '#';
        }
    }
    return grid;
}

Rotations rotations(std::string_view r1, std::string_view r2, std::string_view r3,
                    std::string_view r4) {
    return {parse(r1), parse(r2), parse(r3), parse(r4)};
}

const std::array<Rotations, TetrisFigures::FigureCount>& figures() {
    // A function-local static, built on the first call and reused after. Its order gives figure
    // numbers 1..11 as grid() counts them.
    static const std::array<Rotations, TetrisFigures::FigureCount> table{
        // 1..7: the four-square pieces
        rotations("##../.##.", ".#../##../#...", "##../.##.", ".#../##../#..."),
        rotations(".##./##..", "#.../##../.#..", ".##./##..", "#.../##../.#.."),
        rotations(".#../###.", ".#../.##./.#..", "..../###./.#..", ".#../##../.#.."),
        rotations("..../####", ".#../.#../.#../.#..", "..../####", ".#../.#../.#../.#.."),
        rotations("##../##..", "##../##..", "##../##..", "##../##.."),
        rotations("##../.#../.#..", "..#./###.", "#.../#.../##..", "###./#..."),
        rotations("##../#.../#...", "###./..#.", ".#../.#../##..", "#.../###."),
        // 8: the plus
        rotations(".#../###./.#..", ".#../###./.#..", ".#../###./.#..", ".#../###./.#.."),
        // 9: the U
        rotations("###./#.#.", "##../.#../##..", "#.#./###.", "##../#.../##.."),
        // 10: the single square
        rotations("#...", "#...", "#...", "#..."),
        // 11: the domino
        rotations("#.../#...", "##..", "#.../#...", "##.."),
    };
    return table;
}

constexpr std::array<QRgb, TetrisFigures::ColourCount> colours{
    qRgb(0, 255, 255), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(0, 128, 0),
    qRgb(0, 255, 0),   qRgb(128, 0, 0), qRgb(0, 0, 128),   qRgb(128, 128, 0),
    qRgb(128, 0, 128), qRgb(255, 0, 0), qRgb(0, 128, 128), qRgb(255, 255, 0),
};

} // namespace

// Scans from the bottom row upwards and stops at the first row holding a square. For example,
// "##../.##." fills rows 1 and 2 and answers 2.
int FigureGrid::lowestRow() const {
    for (int row = 4; row >= 1; --row)
        for (int column = 1; column <= 4; ++column)
            if (at(row, column))
                return row;
    return 0;
}

const FigureGrid& TetrisFigures::grid(int figure, int rotation) {
    // Checked before the arithmetic so that a bad number throws instead of indexing outside the
    // table. For example, grid(5, 4) reads table[4][3].
    if (figure < 1 || figure > FigureCount || rotation < 1 || rotation > RotationCount)
        throw std::out_of_range("no such figure or rotation");
    return figures()[size_t(figure - 1)][size_t(rotation - 1)];
}

QRgb TetrisFigures::colour(int index) {
    // The bounds check of at() gives the std::out_of_range for an index outside 0..11.
    return colours.at(size_t(index));
}
