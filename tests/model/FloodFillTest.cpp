#include "ToolArt.h"
#include "tools/FloodFill.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using tool_art::Art;
using tool_art::Snapshot;

// A small maze. '.' and 'r' share the character, '.' and 'o' the colours,
// every open cell has background 0; walls '#' are of other colours.
const std::map<char, TCell> Legend = {
    {'.', {U'.', 1, 0}},
    {'r', {U'.', 4, 0}},
    {'o', {U'o', 1, 0}},
    {'#', {U'#', 2, 2}},
};
const std::vector<std::string> Maze = {
    "..r.#o..",
    ".##.#.#.",
    "o#o.#.#.",
    ".####.#.",
    "r.....#o",
};

TPicture MazePicture()
{
    TPicture picture(static_cast<int>(Maze[0].size()), static_cast<int>(Maze.size()));
    for (int row = 1; row <= picture.Rows(); ++row)
        for (int col = 1; col <= picture.Cols(); ++col)
            picture.Set(col, row, Legend.at(Maze[row - 1][col - 1]));
    return picture;
}

TEST(FloodFillTest, TheAreaEachInsertModeCompares)
{
    const TCell current{U'x', 9, 12};
    struct TCase {
        TInsertMode Mode;
        TFillMatch Match;
        std::vector<std::string> Area;
    };
    const std::vector<std::string> equalCells = {"##......", "#.......", "........", "........", "........"};
    const std::vector<TCase> cases = {
        {TInsertMode::CharAndColors, TFillMatch::WholeCell, equalCells},
        {TInsertMode::CharAndColors, TFillMatch::PaintedParts, equalCells},
        {TInsertMode::FontOnly, TFillMatch::WholeCell, equalCells},
        {TInsertMode::BackOnly, TFillMatch::WholeCell, equalCells},
        {TInsertMode::CharOnly, TFillMatch::PaintedParts, {"####....", "#..#....", "...#....", "........", "........"}},
        {TInsertMode::FontOnly, TFillMatch::PaintedParts, {"##......", "#.......", "#.......", "#.......", "........"}},
        {TInsertMode::BackOnly, TFillMatch::PaintedParts, {"####.###", "#..#.#.#", "#.##.#.#", "#....#.#", "######.#"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.Mode) << " match " << static_cast<int>(c.Match));
        TPicture picture = MazePicture();
        const std::vector<TCell> before = Snapshot(picture);
        const TCellPaint paint = TCellPaint::For(c.Mode, current);
        TCellRecord record;
        const std::size_t cells = FloodFill(picture, {1, 1}, paint, c.Match, record);
        const TSpans area = record.Touched();
        EXPECT_EQ(cells, SpanCells(area));
        EXPECT_EQ(Art(area, picture.Bounds()), c.Area);
        // Exactly the area is painted, and undo gives the maze back.
        for (int row = 1; row <= picture.Rows(); ++row)
            for (int col = 1; col <= picture.Cols(); ++col) {
                const TCell was = Legend.at(Maze[row - 1][col - 1]);
                EXPECT_EQ(picture.At(col, row), SpansHold(area, col, row) ? paint.Apply(was) : was) << col << "," << row;
            }
        EXPECT_EQ(record.Changes(), SpanCells(area));
        record.Undo(picture);
        EXPECT_EQ(Snapshot(picture), before);
    }
}

TEST(FloodFillTest, NothingToPaint)
{
    TPicture picture = MazePicture();
    TCellRecord record;
    // Outside the picture.
    EXPECT_EQ(FloodFill(picture, {9, 1}, TCellPaint::Whole({U'x', 3, 3}), TFillMatch::WholeCell, record), 0u);
    EXPECT_EQ(FloodFill(picture, {1, 0}, TCellPaint::Whole({U'x', 3, 3}), TFillMatch::WholeCell, record), 0u);
    // A paint that leaves the clicked cell as it is.
    EXPECT_EQ(FloodFill(picture, {1, 1}, TCellPaint::Whole(Legend.at('.')), TFillMatch::WholeCell, record), 0u);
    EXPECT_EQ(FloodFill(picture, {1, 1}, TCellPaint{std::nullopt, std::nullopt, 0}, TFillMatch::PaintedParts, record),
              0u);
    EXPECT_TRUE(record.Empty());
}

TEST(FloodFillTest, StaysInsideThePictureAndReachesCellsNeverWritten)
{
    // Cells beyond the picture's size are kept but never filled; cells never
    // written hold the blank and are filled like any other.
    TPicture picture(300, 200);
    picture.Set(301, 5, BlankCell);
    picture.Set(150, 201, BlankCell);
    for (int row = 1; row <= 200; ++row)
        picture.Set(100, row, {U'|', 1, 0}); // a wall from top to bottom
    TCellRecord record;
    EXPECT_EQ(FloodFill(picture, {250, 100}, TCellPaint::Whole({U'x', 4, 4}), TFillMatch::WholeCell, record),
              200u * 200u);
    TSpans rightOfTheWall;
    for (int row = 1; row <= 200; ++row)
        rightOfTheWall.push_back({row, 101, 300});
    EXPECT_EQ(record.Touched(), rightOfTheWall);
    EXPECT_EQ(picture.At(301, 5), BlankCell);
    EXPECT_EQ(picture.At(150, 201), BlankCell);
    EXPECT_EQ(picture.At(99, 7), BlankCell);
    EXPECT_EQ(picture.At(101, 7), (TCell{U'x', 4, 4}));
    EXPECT_EQ(record.Runs(), 200u); // one run a row, not one entry a cell
}

TEST(FloodFillTest, ACombIsFilledAroundItsTeeth)
{
    // Teeth hanging from the top leave one connected area that snakes
    // up and down between them.
    TPicture picture(41, 30);
    for (int col = 2; col <= 40; col += 2)
        for (int row = (col % 4 == 0 ? 1 : 2); row <= (col % 4 == 0 ? 29 : 30); ++row)
            picture.Set(col, row, {U'#', 2, 2});
    TCellRecord record;
    EXPECT_EQ(FloodFill(picture, {1, 1}, TCellPaint::Whole({U'x', 4, 4}), TFillMatch::WholeCell, record),
              41u * 30u - 20u * 29u);
    // Painted up and down the gaps column by column: the undo step keeps
    // about a run a column (42 here), not one a cell.
    EXPECT_LE(record.Runs() * 10, record.Changes());
    for (int row = 1; row <= 30; ++row)
        EXPECT_EQ(picture.At(41, row), (TCell{U'x', 4, 4})) << row;
}

} // namespace

namespace {

// The area by a plain breadth-first search, one cell at a time.
TSpans ReferenceArea(const TPicture& picture, TCellPos seed)
{
    const TCell start = picture.At(seed.Col, seed.Row);
    std::vector<std::vector<bool>> seen(picture.Rows() + 2, std::vector<bool>(picture.Cols() + 2));
    std::vector<TCellPos> queue{seed};
    seen[seed.Row][seed.Col] = true;
    TSpans cells;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const TCellPos cell = queue[next];
        cells.push_back({cell.Row, cell.Col, cell.Col});
        for (TCellPos step : {TCellPos{1, 0}, TCellPos{-1, 0}, TCellPos{0, 1}, TCellPos{0, -1}}) {
            const TCellPos near{cell.Col + step.Col, cell.Row + step.Row};
            if (near.Col < 1 || near.Row < 1 || near.Col > picture.Cols() || near.Row > picture.Rows() ||
                seen[near.Row][near.Col] || picture.At(near.Col, near.Row) != start)
                continue;
            seen[near.Row][near.Col] = true;
            queue.push_back(near);
        }
    }
    NormalizeSpans(cells);
    return cells;
}

TEST(FloodFillTest, SameAreaAsACellByCellSearchOnNoise)
{
    unsigned state = 12345;
    auto random = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        TPicture picture(31, 17);
        const unsigned walls = 2 + trial % 5; // one cell in `walls` is a wall
        for (int row = 1; row <= picture.Rows(); ++row)
            for (int col = 1; col <= picture.Cols(); ++col)
                if (random() % walls == 0)
                    picture.Set(col, row, {U'#', 2, 2});
        const TCellPos seed{static_cast<int>(random() % 31) + 1, static_cast<int>(random() % 17) + 1};
        const TSpans expected = ReferenceArea(picture, seed);
        TCellRecord record;
        FloodFill(picture, seed, TCellPaint::Whole({U'x', 4, 4}), TFillMatch::WholeCell, record);
        EXPECT_EQ(record.Touched(), expected);
    }
}

} // namespace
