/*
 * Tests the falling-block game against a scripted random source that dictates each figure,
 * rotation and colour. Boards are written and read as pictures with one letter per colour index,
 * translated through TetrisFigures::colour. Fixture queues the figure under test and then a single
 * square before calling newGame, so the game's first two draws are known. Rows run from -3 above
 * the board to 20 at the floor, and columns from 1 to 10. A square in grid row i and column j lies
 * in row y + i - 1 and column x + j - 1.
 */
#include "common/scripted_random.h"
#include "game/tetris_game.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Colour index 0..11 <-> letters a..l in board pictures; "." is an empty cell.
char letterOf(QRgb colour) {
    for (int index = 0; index < TetrisFigures::ColourCount; ++index)
        if (TetrisFigures::colour(index) == colour)
            return char('a' + index);
    // A colour outside the palette shows as '?', so a stray colour makes the picture comparison
    // fail visibly.
    return colour == 0 ? '.' : '?';
}

// Board rows as text, one string per row.
using Picture = std::vector<std::string>;

Picture repeated(int count, const char* row) {
    return Picture(size_t(count), row);
}

void setRows(TetrisGame& game, int firstRow, const Picture& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (int column = 1; column <= TetrisGame::Columns; ++column) {
            // at() throws on a picture row shorter than Columns characters, so each row must be
            // exactly one board wide.
            const char c = rows[r].at(size_t(column - 1));
            // Letters 'a' to 'l' map to colour indices 0 to 11, and '.' writes 0, the empty cell.
            game.setCell(firstRow + int(r), column, c == '.' ? 0 : TetrisFigures::colour(c - 'a'));
        }
}

Picture rows(const TetrisGame& game, int firstRow, int lastRow) {
    Picture result;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::string line;
        for (int column = 1; column <= TetrisGame::Columns; ++column)
            line += letterOf(game.cell(row, column));
        result.push_back(line);
    }
    return result;
}

// A game whose first figure is the given one; the next one is a single square.
struct Fixture {
    explicit Fixture(int figure, int rotation, int colour = 0) {
        random.queue(figure, rotation, colour);
        // The second draw is a single square with colour index 11, so its cells read as 'l'.
        random.queue(10, 1, 11);
        game.newGame();
    }
    ScriptedRandom random;
    TetrisGame game{random};
};

// The squares of a grid within their bounding box, as a picture.
std::string normalised(const FigureGrid& grid) {
    // The bounds start just outside the grid, so the first square found narrows all four. An empty
    // grid gives an empty picture because top stays above bottom.
    int top = 5, left = 5, bottom = 0, right = 0;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            if (grid.at(i, j)) {
                top = std::min(top, i);
                left = std::min(left, j);
                bottom = std::max(bottom, i);
                right = std::max(right, j);
            }
    std::string picture;
    for (int i = top; i <= bottom; ++i) {
        for (int j = left; j <= right; ++j)
            picture += grid.at(i, j) ? '#' : '.';
        picture += '/';
    }
    return picture;
}

// The grid turned a quarter clockwise.
FigureGrid turnedClockwise(const FigureGrid& grid) {
    FigureGrid turned;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j)
            turned.squares[size_t(j - 1)][size_t(4 - i)] = grid.at(i, j);
    return turned;
}

int squareCount(const FigureGrid& grid) {
    int count = 0;
    for (const auto& row : grid.squares)
        for (bool square : row)
            count += square;
    return count;
}

} // namespace

// A mistyped grid breaks the chain of quarter turns or the figure's size.
TEST(TetrisFigures, EachRotationIsTheQuarterTurnOfThePreviousOne) {
    // Squares per figure 1 to 11: seven figures of four, two of five, one single square and one
    // domino.
    const int squares[TetrisFigures::FigureCount] = {4, 4, 4, 4, 4, 4, 4, 5, 5, 1, 2};
    for (int figure = 1; figure <= TetrisFigures::FigureCount; ++figure)
        for (int rotation = 1; rotation <= TetrisFigures::RotationCount; ++rotation) {
            SCOPED_TRACE(testing::Message() << "figure " << figure << " rotation " << rotation);
            const FigureGrid& grid = TetrisFigures::grid(figure, rotation);
            EXPECT_EQ(squareCount(grid), squares[figure - 1]);
            // rotation % 4 + 1 wraps rotation 4 back to 1. The normalised pictures ignore where
            // the figure sits inside its 4 × 4 grid.
            const FigureGrid& after = TetrisFigures::grid(figure, rotation % 4 + 1);
            EXPECT_EQ(normalised(turnedClockwise(grid)), normalised(after));
        }
    // Figure 12 lies past FigureCount and rotation 0 lies below the first rotation, so both
    // lookups throw.
    EXPECT_THROW(TetrisFigures::grid(12, 1), std::out_of_range);
    EXPECT_THROW(TetrisFigures::grid(1, 0), std::out_of_range);
}

struct SpawnCase {
    int figure;
    int rotation;
    int y; // the lowest square lands in row 0
};

class TetrisSpawn : public testing::TestWithParam<SpawnCase> {};

TEST_P(TetrisSpawn, NewFigureEntersAboveTheBoardAtColumnFour) {
    const SpawnCase& c = GetParam();
    Fixture f(c.figure, c.rotation, 3);
    EXPECT_EQ(f.game.current().figure, c.figure);
    EXPECT_EQ(f.game.current().rotation, c.rotation);
    EXPECT_EQ(f.game.current().colour, qRgb(0, 128, 0));
    EXPECT_EQ(f.game.x(), 4);
    EXPECT_EQ(f.game.y(), c.y);
    // The start lies below any real row, so the maximum finds the figure's lowest square. Row 0 is
    // just above the board's first row 1.
    int lowest = -100;
    for (const TetrisGame::Square& square : f.game.currentSquares()) {
        lowest = std::max(lowest, square.row);
        EXPECT_GE(square.column, 4);
        EXPECT_LE(square.column, 7);
    }
    EXPECT_EQ(lowest, 0);
    // Visible from the first tick on.
    EXPECT_FALSE(f.game.tick().has_value());
    EXPECT_EQ(f.game.y(), c.y + 1);
    EXPECT_EQ(f.game.next().figure, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, TetrisSpawn,
    testing::Values(SpawnCase{1, 1, -1}, SpawnCase{1, 2, -2}, SpawnCase{2, 1, -1},
                    SpawnCase{3, 1, -1}, SpawnCase{3, 3, -2}, SpawnCase{4, 1, -1},
                    SpawnCase{4, 2, -3}, SpawnCase{5, 1, -1}, SpawnCase{6, 1, -2},
                    SpawnCase{7, 2, -1}, SpawnCase{8, 1, -2}, SpawnCase{9, 1, -1},
                    SpawnCase{10, 4, 0}, SpawnCase{11, 1, -1}, SpawnCase{11, 2, 0}));

TEST(TetrisGame, NewGameSeedsAndClearsEverything) {
    ScriptedRandom random;
    TetrisGame game(random);
    // Filling all 24 rows, including the three above the board and row 0, makes newGame prove that
    // it clears every one of them.
    setRows(game, -3, repeated(24, "aaaaaaaaaa"));
    game.newGame();
    EXPECT_EQ(random.seeds, 1);
    EXPECT_EQ(rows(game, -3, 20), repeated(24, ".........."));
    EXPECT_EQ(game.score(), 0);
    EXPECT_EQ(game.speed(), 1);
    EXPECT_EQ(game.interval(), 500);
}

TEST(TetrisGame, TwoSeparateFullRowsScoreTwentyAndTheBlocksAboveFollow) {
    // A vertical four-square piece falls into column 5 and completes rows 18 and 20.
    Fixture f(4, 2, 1);
    setRows(f.game, 15,
            {
                "..........", //
                ".c........", // 16: moves down twice
                "d.........", // 17: moves down twice
                "eeee.eeeee", // 18: full after the landing
                "ffff.ff.ff", // 19: stays incomplete, moves down once
                "gggg.ggggg", // 20: full after the landing
            });
    // Space drops the piece to rows 17 to 20 in column 5, which completes rows 18 and 20. At 10
    // points per row the score is 20. Row 19 moves down one row, and rows 16 and 17 move down two.
    const auto landing = f.game.press(TetrisGame::Key::Space);
    ASSERT_TRUE(landing.has_value());
    EXPECT_EQ(landing->rowsCleared, 2);
    EXPECT_FALSE(landing->gameOver);
    EXPECT_EQ(f.game.score(), 20);
    EXPECT_EQ(rows(f.game, 15, 20), (Picture{
                                        "..........",
                                        "..........",
                                        "..........",
                                        ".c........",
                                        "d...b.....",
                                        "ffffbff.ff",
                                    }));
    // The next figure has come in.
    EXPECT_EQ(f.game.current().figure, 10);
    // The next figure, the single square, enters at y 0.
    EXPECT_EQ(f.game.y(), 0);
}

TEST(TetrisGame, ScoreOfThreeHundredRaisesTheSpeedToTwo) {
    ScriptedRandom random;
    // 32 draws are queued: two for newGame and one more for each of the 30 landings.
    for (int figure = 0; figure < 32; ++figure)
        random.queue(10, 1);
    TetrisGame game(random);
    game.newGame();
    for (int landing = 1; landing <= 30; ++landing) {
        // Each single square dropped at column 4 completes row 20, so every landing clears one row
        // and adds 10 points.
        setRows(game, 20, {"aaa.aaaaaa"});
        ASSERT_EQ(game.press(TetrisGame::Key::Space)->rowsCleared, 1);
        EXPECT_EQ(game.score(), 10 * landing);
        // The score reaches 300 on the 30th landing, and only then does the speed become 2.
        EXPECT_EQ(game.speed(), landing < 30 ? 1 : 2) << "score " << game.score();
    }
    EXPECT_EQ(game.interval(), 400);
}

struct SpeedCase {
    int score;
    int speed;    // before
    int expected; // after
};

class TetrisSpeed : public testing::TestWithParam<SpeedCase> {};

TEST_P(TetrisSpeed, FollowsTheScoreThresholds) {
    // The cases show the speed rising when the score reaches 300, 1000, 3000 and 10000, and
    // staying at 5 above that.
    EXPECT_EQ(TetrisGame::speedForScore(GetParam().score, GetParam().speed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, TetrisSpeed,
                         testing::Values(SpeedCase{0, 1, 1}, SpeedCase{290, 1, 1},
                                         SpeedCase{300, 1, 2}, SpeedCase{999, 2, 2},
                                         SpeedCase{1000, 2, 3}, SpeedCase{2990, 3, 3},
                                         SpeedCase{3000, 3, 4}, SpeedCase{9990, 4, 4},
                                         SpeedCase{10000, 4, 5}, SpeedCase{25000, 5, 5}));

TEST(TetrisGame, IntervalsOfTheFiveSpeeds) {
    EXPECT_EQ(TetrisGame::intervalOf(1), 500);
    EXPECT_EQ(TetrisGame::intervalOf(2), 400);
    EXPECT_EQ(TetrisGame::intervalOf(5), 100);
}

struct RotateCase {
    const char* name;
    int figure;
    int rotation;
    int rightMoves; // from column 4
    int downMoves;
    bool allowed;
    int rotationAfter;
};

class TetrisRotate : public testing::TestWithParam<RotateCase> {};

TEST_P(TetrisRotate, TurnsInPlaceOrNotAtAll) {
    const RotateCase& c = GetParam();
    Fixture f(c.figure, c.rotation);
    for (int i = 0; i < c.rightMoves; ++i)
        ASSERT_TRUE(f.game.moveRight());
    for (int i = 0; i < c.downMoves; ++i)
        ASSERT_TRUE(f.game.moveDown());
    const int x = f.game.x();
    const int y = f.game.y();
    const FigureGrid before = f.game.current().grid;
    // canRotate must predict what Up does. A refused turn keeps both the rotation and the grid.
    EXPECT_EQ(f.game.canRotate(), c.allowed);
    f.game.press(TetrisGame::Key::Up);
    EXPECT_EQ(f.game.current().rotation, c.rotationAfter);
    EXPECT_EQ(f.game.current().grid, TetrisFigures::grid(c.figure, c.rotationAfter));
    // Never shifted.
    EXPECT_EQ(f.game.x(), x);
    EXPECT_EQ(f.game.y(), y);
    // The plus and the single square turn into the same grid.
    if (c.figure == 8 || c.figure == 10) {
        EXPECT_EQ(f.game.current().grid, before);
    }
}

// In the first case, five moves right take x from 4 to 9, which puts the vertical piece in column
// 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, TetrisRotate,
    testing::Values(
        // The vertical piece in column 10: the horizontal one would reach column 11.
        RotateCase{"vertical_at_right_wall", 4, 2, 5, 8, false, 2},
        RotateCase{"vertical_one_off_the_wall", 4, 2, 3, 8, true, 3},
        // Lying on the floor, the vertical one would reach row 22.
        RotateCase{"horizontal_on_the_floor", 4, 1, 0, 20, false, 1},
        RotateCase{"last_rotation_wraps_to_first", 3, 4, 0, 5, true, 1},
        RotateCase{"plus_turns_into_itself", 8, 1, 0, 5, true, 2},
        RotateCase{"square_turns_into_itself", 10, 4, 6, 5, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TetrisGame, RotationIsRefusedByAFilledCell) {
    Fixture f(4, 2); // vertical in column 5
    for (int i = 0; i < 8; ++i)
        f.game.moveDown(); // rows 5..8; the horizontal grid row would be row 6
    // Column 7 lies inside the horizontal piece's row 6, so a filled cell there refuses the turn.
    f.game.setCell(6, 7, TetrisFigures::colour(0));
    EXPECT_FALSE(f.game.canRotate());
    f.game.setCell(6, 7, 0);
    EXPECT_TRUE(f.game.canRotate());
}

struct MoveCase {
    const char* name;
    TetrisGame::Key key;
    int x;
    int y;
};

class TetrisKeys : public testing::TestWithParam<MoveCase> {};

// A domino standing in column 4 (rows 0..1) next to filled cells in columns 3 and 5.
TEST_P(TetrisKeys, MoveOnlyWhereTheCellsAreFree) {
    const MoveCase& c = GetParam();
    Fixture f(11, 1); // enters at rows -1..0
    setRows(f.game, 1, {"..a.......", "..a.a....."});
    // After this Down the domino stands in rows 0 and 1. A Left move is blocked by the filled cell
    // in row 1, column 3, while column 5 is free in row 1 and column 4 is free in row 2.
    f.game.press(TetrisGame::Key::Down);
    f.game.press(c.key);
    EXPECT_EQ(f.game.x(), c.x);
    EXPECT_EQ(f.game.y(), c.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, TetrisKeys,
                         testing::Values(MoveCase{"left_blocked", TetrisGame::Key::Left, 4, 0},
                                         MoveCase{"right_free", TetrisGame::Key::Right, 5, 0},
                                         MoveCase{"down_free", TetrisGame::Key::Down, 4, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TetrisGame, WallsStopSideMoves) {
    Fixture f(5, 1); // the square block, columns 4..5
    for (int i = 0; i < 20; ++i)
        f.game.press(TetrisGame::Key::Left);
    // The square block is two columns wide, so x runs only from 1 to 9.
    EXPECT_EQ(f.game.x(), 1);
    EXPECT_FALSE(f.game.canMoveLeft());
    for (int i = 0; i < 20; ++i)
        f.game.press(TetrisGame::Key::Right);
    EXPECT_EQ(f.game.x(), 9); // columns 9..10
    EXPECT_FALSE(f.game.canMoveRight());
}

TEST(TetrisGame, DownKeyAtRestLandsTheFigure) {
    Fixture f(10, 1, 5);
    // The single square goes from y 0 to the floor at row 20 in 20 moves, and none of them lands
    // it.
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(f.game.press(TetrisGame::Key::Down).has_value());
    EXPECT_EQ(f.game.y(), 20);
    // Down on a figure that cannot move lands it at once instead of doing nothing.
    const auto landing = f.game.press(TetrisGame::Key::Down);
    ASSERT_TRUE(landing.has_value());
    EXPECT_EQ(landing->rowsCleared, 0);
    EXPECT_EQ(f.game.cell(20, 4), TetrisFigures::colour(5));
    EXPECT_EQ(f.game.y(), 0); // the next figure
}

TEST(TetrisGame, KeysBeforeTheFirstGameChangeNothing) {
    ScriptedRandom random;
    TetrisGame game(random);
    for (auto key : {TetrisGame::Key::Left, TetrisGame::Key::Right, TetrisGame::Key::Up,
                     TetrisGame::Key::Down, TetrisGame::Key::Space})
        EXPECT_FALSE(game.press(key).has_value());
    EXPECT_FALSE(game.tick().has_value());
    // Before the first newGame there is no figure, shown as figure 0, and neither keys nor ticks
    // have any effect.
    EXPECT_EQ(game.current().figure, 0);
    EXPECT_TRUE(game.currentSquares().empty());
    EXPECT_EQ(rows(game, -3, 20), repeated(24, ".........."));
}

struct GameOverCase {
    const char* name;
    int figure;
    int rotation;
    Picture board; // rows 1..20
    int rowsCleared;
    int score;
    Picture top; // rows -3..2 afterwards
};

class TetrisGameOver : public testing::TestWithParam<GameOverCase> {};

TEST_P(TetrisGameOver, LandingAboveTheBoardEndsTheGame) {
    const GameOverCase& c = GetParam();
    Fixture f(c.figure, c.rotation, 2);
    setRows(f.game, 1, c.board);
    std::optional<TetrisGame::Landing> landing;
    // Ten ticks are enough for either case to land, and rowZeroFilled marks the game as over.
    for (int tick = 0; tick < 10 && !landing; ++tick)
        landing = f.game.tick();
    ASSERT_TRUE(landing.has_value());
    EXPECT_TRUE(landing->gameOver);
    EXPECT_EQ(landing->rowsCleared, c.rowsCleared);
    EXPECT_EQ(f.game.score(), c.score);
    EXPECT_TRUE(f.game.rowZeroFilled());
    EXPECT_EQ(rows(f.game, -3, 2), c.top);
    // No next figure comes in, and neither keys nor ticks change anything now.
    EXPECT_EQ(f.game.current().figure, c.figure);
    const int y = f.game.y();
    for (auto key : {TetrisGame::Key::Left, TetrisGame::Key::Down, TetrisGame::Key::Space})
        EXPECT_FALSE(f.game.press(key).has_value());
    EXPECT_FALSE(f.game.tick().has_value());
    EXPECT_EQ(f.game.y(), y);
    EXPECT_EQ(f.game.x(), 4);
}

Picture column5Tower() {
    return repeated(20, "....a.....");
}

// Rows 1 and 2 wait for column 5; below them column 5 is filled and column 1 empty.
Picture twoRowsWaiting() {
    Picture board{"aaaa.aaaaa", "aaaa.aaaaa"};
    while (board.size() < 20)
        board.push_back(".aaaaaaaaa");
    return board;
}

// In the first case the horizontal piece rests on the column-5 tower and stays in row 0, columns 4
// to 7. In the second case the vertical piece stops on column 5's filled cell in row 3, filling
// rows -1 to 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TetrisGameOver,
    testing::Values(GameOverCase{"rests_on_a_tower",
                                 4,
                                 1,
                                 column5Tower(),
                                 0,
                                 0,
                                 {"..........", "..........", "..........", "...cccc...",
                                  "....a.....", "....a....."}},
                    // The two completed rows vanish, but the squares above the board stay.
                    GameOverCase{"completes_rows_and_still_ends",
                                 4,
                                 2,
                                 twoRowsWaiting(),
                                 2,
                                 20,
                                 {"..........", "..........", "....c.....", "....c.....",
                                  "..........", ".........."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TetrisGame, StopClearsBoardScoreAndFigures) {
    Fixture f(10, 1);
    setRows(f.game, 20, {"aaa.aaaaaa"});
    f.game.press(TetrisGame::Key::Space);
    // A cell written after the landing must be cleared by stopGame as well, and both the current
    // and the next figure become 0.
    f.game.setCell(19, 1, TetrisFigures::colour(1));
    f.game.stopGame();
    EXPECT_EQ(f.game.score(), 0);
    EXPECT_EQ(f.game.current().figure, 0);
    EXPECT_EQ(f.game.next().figure, 0);
    EXPECT_EQ(rows(f.game, -3, 20), repeated(24, ".........."));
}
