/*
 * Checks the grid's pixel and scrolling arithmetic on plain numbers, without a window. A helper
 * builds one fixed geometry, which the first two tests ask for hit cells, fitting counts and
 * scroll limits; the third passes its own numbers to a static function. Index 0 is the header,
 * which stays in place, while document cells start at 1 and shift with the first visible column
 * and row.
 */
#include "GridGeometry.h"

#include <gtest/gtest.h>

namespace {

// A 300 x 200 view over 20 x 15 document cells with lines: 13 x 17 pixel pitch.
TGridGeometry View(int leftCol = 1, int topRow = 1, int lineWidth = 1)
{
    TGridGeometry g;
    g.ColCount = 21;
    g.RowCount = 16;
    g.LeftCol = leftCol;
    g.TopRow = topRow;
    g.LineWidth = lineWidth;
    g.ViewWidth = 300;
    g.ViewHeight = 200;
    return g;
}

TEST(GridGeometry, HitTests)
{
    struct TCase {
        TGridGeometry G;
        int Pos;
        int Col;
        int Row;
    };
    // From column 4 and row 3, position 34 is (34 - 13) / 13 = 1 column and (34 - 17) / 17 = 1 row
    // further on.
    const std::vector<TCase> cases = {
        {View(), -1, -1, -1},  {View(), 0, 0, 0},    {View(), 12, 0, 0},   {View(), 13, 1, 0},
        {View(), 16, 1, 0},    {View(), 17, 1, 1},   {View(), 33, 2, 1},   {View(), 34, 2, 2},
        {View(4, 3), 13, 4, 0}, {View(4, 3), 34, 5, 4}, {View(1, 1, 0), 12, 1, 0}, {View(1, 1, 0), 16, 1, 1},
        {View(), 271, 20, 15},  {View(), 272, 20, -1}, {View(), 273, -1, -1},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.G.ColAt(c.Pos), c.Col) << c.Pos;
        EXPECT_EQ(c.G.RowAt(c.Pos), c.Row) << c.Pos;
    }
}

TEST(GridGeometry, WholeCellsInView)
{
    const TGridGeometry g = View();
    EXPECT_EQ(g.FitCols(), 22);   // 13 + 22 * 13 - 1 = 298 <= 300
    EXPECT_EQ(g.LastFullCol(), 20);
    EXPECT_EQ(g.MaxLeftCol(), 1);
    EXPECT_EQ(g.FitRows(), 10);   // 17 + 10 * 17 - 1 = 186 <= 200 < 203
    EXPECT_EQ(g.LastFullRow(), 10);
    EXPECT_EQ(g.MaxTopRow(), 6);
    EXPECT_EQ(View(1, 6).LastFullRow(), 15);
    TGridGeometry tiny = View();
    tiny.ViewWidth = 20;
    EXPECT_EQ(tiny.FitCols(), 1); // never less than one, so paging still moves
    EXPECT_EQ(tiny.MaxLeftCol(), 20);
}

TEST(GridGeometry, ScrollingToACell)
{
    struct TCase {
        int First, Index, Fit, Max, Expected;
    };
    // An index past the end gives Index - Fit + 1, so 11 - 10 + 1 = 2. Max caps the result: 30
    // would give 21 but yields 6.
    const std::vector<TCase> cases = {
        {1, 5, 10, 6, 1},  {1, 11, 10, 6, 2}, {1, 15, 10, 6, 6}, {6, 3, 10, 6, 3},
        {6, 10, 10, 6, 6}, {3, 1, 10, 6, 1},  {1, 30, 10, 6, 6},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TGridGeometry::ScrolledFirst(c.First, c.Index, c.Fit, c.Max), c.Expected) << c.Index;
}

} // namespace
