/*
 * Checks, on a small grid and an 8 by 8 colour map, how TRegionMap carries a block of characters
 * and colour pairs from one place to another. A test sets the grid's selection and copies into the
 * buffer, then moves the selection and pastes or clears, or fills the buffer. The selection lives
 * in the grid, so CopyFrom, PasteTo and ClearIn act on whatever was selected last. Positions count
 * from 1, in the grid as in the buffer, and the grid's list of writes shows which cells were
 * touched and in what order.
 */
#include "RegionMap.h"

#include "TableGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A grid whose cell (c, r) holds two letters, the column's (a, b, ...) and the row's (A, B, ...),
// and a colour map whose pair at (c, r) is c * 16 + r.
class RegionMapTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Fills exactly the area the colour map covers; the largest pair, 8 * 16 + 8 = 136, still
        // fits an unsigned char. Two letters in a cell let a test tell an untouched cell from a
        // pasted one, which holds a single character.
        for (int r = 1; r <= 8; ++r) {
            for (int c = 1; c <= 8; ++c) {
                Grid.Cells[{c, r}] = std::string{char('a' + c - 1), char('A' + r - 1)};
                Colors.SetPair(c, r, static_cast<unsigned char>(c * 16 + r));
            }
        }
        // Starts the test with an empty list, so the writes counted later are those of the calls
        // under test.
        Grid.Writes.clear();
    }

    // Both corners belong to the selection: columns 2 to 6 are five columns, and equal corners
    // select one cell.
    void Select(int left, int top, int right, int bottom) { Grid.Sel = {left, top, right, bottom}; }

    TTableGrid Grid;
    TIRCColorMap Colors{8, 8};
};

TEST_F(RegionMapTest, NewBufferHoldsSpacesAndDefaultPairs)
{
    const TRegionMap region(20, 15);
    EXPECT_EQ(region.ColCount(), 20);
    EXPECT_EQ(region.RowCount(), 15);
    EXPECT_EQ(region.GetValue(20, 15), ' ');
    EXPECT_EQ(region.Colors().ColCount(), 20);
    // The default pair 16 is font 1 in the high four bits and background 0 in the low four.
    EXPECT_EQ(region.Colors().GetPair(20, 15), 16);
}

TEST_F(RegionMapTest, SelectionSize)
{
    Select(2, 3, 6, 4);
    EXPECT_EQ(TRegionMap::SelWidth(Grid), 5);
    EXPECT_EQ(TRegionMap::SelHeight(Grid), 2);
}

TEST_F(RegionMapTest, CopyTakesFirstCharactersAndPairsOfTheSelection)
{
    Grid.Cells[{3, 2}] = "";
    Select(2, 2, 4, 3);
    TRegionMap region(20, 15);
    region.CopyFrom(Grid, Colors);
    ASSERT_EQ(region.ColCount(), 3);
    ASSERT_EQ(region.RowCount(), 2);
    // Buffer position (1, 1) is the selection's top left, grid cell (2, 2) with "bB", of which
    // only the b is kept.
    EXPECT_EQ(region.GetValue(1, 1), 'b');
    EXPECT_EQ(region.GetValue(2, 1), ' '); // an empty cell buffers as a space
    EXPECT_EQ(region.GetValue(3, 2), 'd');
    EXPECT_EQ(region.Colors().GetPair(1, 1), 2 * 16 + 2);
    EXPECT_EQ(region.Colors().GetPair(3, 2), 4 * 16 + 3);
    EXPECT_TRUE(Grid.Writes.empty());
}

TEST_F(RegionMapTest, PasteWritesTheBlockAtTheSelectionsTopLeftInOrder)
{
    Select(1, 1, 2, 2);
    TRegionMap region(20, 15);
    region.CopyFrom(Grid, Colors);
    Select(5, 7, 8, 8); // the selection's size plays no part
    region.PasteTo(Grid, Colors);
    // Row by row, and left to right within a row: a 2 by 2 block put at (5, 7) ends at (6, 8).
    EXPECT_EQ(Grid.Writes, (std::vector<std::pair<int, int>>{{5, 7}, {6, 7}, {5, 8}, {6, 8}}));
    EXPECT_EQ(Grid.Cell(5, 7), "a");
    EXPECT_EQ(Grid.Cell(6, 8), "b");
    // Column 7 is inside the new selection but outside the block, so its text and pair stay as
    // SetUp made them.
    EXPECT_EQ(Grid.Cell(7, 7), "gG");
    EXPECT_EQ(Colors.GetPair(5, 7), 1 * 16 + 1);
    EXPECT_EQ(Colors.GetPair(6, 8), 2 * 16 + 2);
    EXPECT_EQ(Colors.GetPair(7, 7), 7 * 16 + 7);
}

TEST_F(RegionMapTest, EmptyCellPastesAsOneSpace)
{
    Grid.Cells[{1, 1}] = "";
    Select(1, 1, 1, 1);
    TRegionMap region(20, 15);
    region.CopyFrom(Grid, Colors);
    Select(3, 3, 3, 3);
    region.PasteTo(Grid, Colors);
    EXPECT_EQ(Grid.Writes.size(), 1u);
    EXPECT_EQ(Grid.Cell(3, 3), " ");
}

TEST_F(RegionMapTest, CopySizesTheBufferButColoursOnlyGrow)
{
    TRegionMap region(2, 2);
    Select(1, 1, 6, 5);
    region.CopyFrom(Grid, Colors);
    EXPECT_EQ(region.ColCount(), 6);
    EXPECT_EQ(region.RowCount(), 5);
    EXPECT_EQ(region.GetValue(6, 5), 'f');
    // The second copy is smaller than the first. The colour map keeps its 6 by 5, so a paste has
    // to take the block's size from the buffer's own counts.
    Select(2, 2, 3, 3);
    region.CopyFrom(Grid, Colors);
    EXPECT_EQ(region.ColCount(), 2);
    EXPECT_EQ(region.RowCount(), 2);
    EXPECT_EQ(region.Colors().ColCount(), 6);
    EXPECT_EQ(region.Colors().RowCount(), 5);
    Grid.Writes.clear();
    Select(1, 1, 1, 1);
    region.PasteTo(Grid, Colors);
    // Four writes for 2 by 2; going by the size of the colour map would give thirty.
    EXPECT_EQ(Grid.Writes.size(), 4u);
}

TEST_F(RegionMapTest, CellsBeyondTheColourMapCopyAsDefault)
{
    Grid.Cells[{12, 12}] = "z";
    Select(12, 12, 12, 12);
    TRegionMap region(1, 1);
    region.CopyFrom(Grid, Colors);
    EXPECT_EQ(region.GetValue(1, 1), 'z');
    EXPECT_EQ(region.Colors().GetPair(1, 1), 16);
}

TEST_F(RegionMapTest, PasteBeyondTheEdgeWritesAndGrowsTheColourMap)
{
    Select(1, 1, 2, 1);
    TRegionMap region(1, 1);
    region.CopyFrom(Grid, Colors);
    // The 2 by 1 block lands on (8, 10) and (9, 10), so the map has to gain one column and two
    // rows.
    Select(8, 10, 8, 10);
    region.PasteTo(Grid, Colors);
    EXPECT_EQ(Grid.Cell(9, 10), "b");
    EXPECT_EQ(Colors.ColCount(), 9);
    EXPECT_EQ(Colors.RowCount(), 10);
    EXPECT_EQ(Colors.GetPair(9, 10), 2 * 16 + 1);
    EXPECT_EQ(Colors.GetPair(9, 9), 16); // grown, not written
}

TEST_F(RegionMapTest, ClearEmptiesTheSelectionAndLeavesTheBuffer)
{
    // Buffers "aA" before the clearing, so that the paste at the end can show the buffer outlived
    // ClearIn.
    Select(1, 1, 1, 1);
    TRegionMap region(1, 1);
    region.CopyFrom(Grid, Colors);
    Select(2, 2, 4, 3);
    TRegionMap::ClearIn(Grid, Colors);
    EXPECT_EQ(Grid.Writes.size(), 6u);
    for (int r = 2; r <= 3; ++r) {
        for (int c = 2; c <= 4; ++c) {
            EXPECT_EQ(Grid.Cell(c, r), "");
            EXPECT_EQ(Colors.GetPair(c, r), 16);
        }
    }
    EXPECT_EQ(Grid.Cell(5, 2), "eB");
    // The selection still starts at (2, 2), one of the cells just cleared.
    region.PasteTo(Grid, Colors);
    EXPECT_EQ(Grid.Cell(2, 2), "a");
}

// Font picks which fill runs; Pairs holds the two results in cell order. 44 is font 2 and
// background 12, so font 4 gives 4 * 16 + 12 = 76 and background 7 gives 2 * 16 + 7 = 39.
struct TFillCase {
    bool Font;
    unsigned char Color;
    unsigned char Pairs[2]; // from 16 and 44
};

class RegionFillTest : public testing::TestWithParam<TFillCase> {};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// TFillCase.
void PrintTo(const TFillCase& p, std::ostream* os)
{
    *os << (p.Font ? "font " : "background ") << int(p.Color);
}

TEST_P(RegionFillTest, SetsOneNibbleOfEveryBufferedCell)
{
    const TFillCase& p = GetParam();
    TTableGrid grid;
    TIRCColorMap colors(2, 1);
    colors.SetPair(1, 1, 16);
    colors.SetPair(2, 1, 44);
    grid.Cells[{1, 1}] = "x";
    // Column 2 is selected but has no entry in the grid: it is buffered as a space and still gets
    // its colour.
    grid.Sel = {1, 1, 2, 1};
    TRegionMap region(2, 1);
    region.CopyFrom(grid, colors);
    if (p.Font)
        region.FillFontColor(p.Color);
    else
        region.FillBackColor(p.Color);
    EXPECT_EQ(region.Colors().GetPair(1, 1), p.Pairs[0]);
    EXPECT_EQ(region.Colors().GetPair(2, 1), p.Pairs[1]);
    EXPECT_EQ(region.GetValue(1, 1), 'x'); // characters untouched
    EXPECT_EQ(region.GetValue(2, 1), ' ');
}

INSTANTIATE_TEST_SUITE_P(Cases, RegionFillTest,
                         testing::Values(TFillCase{true, 4, {64, 76}},
                                         TFillCase{false, 7, {23, 39}},
                                         TFillCase{true, 0, {0, 12}},
                                         TFillCase{false, 15, {31, 47}}));

TEST_F(RegionMapTest, FillCharsLeavesColours)
{
    Select(1, 1, 2, 2);
    TRegionMap region(1, 1);
    region.CopyFrom(Grid, Colors);
    region.FillChars('#');
    for (int i = 1; i <= 2; ++i) {
        for (int j = 1; j <= 2; ++j) {
            EXPECT_EQ(region.GetValue(j, i), '#');
            EXPECT_EQ(region.Colors().GetPair(j, i), j * 16 + i);
        }
    }
}

// Characters of several UTF-8 bytes are buffered, pasted and filled whole.
TEST_F(RegionMapTest, CharactersBeyondOneByteStayWhole)
{
    Grid.Cells[{1, 1}] = "\u2580";
    Grid.Cells[{2, 1}] = "\u20ac";
    Select(1, 1, 2, 1);
    TRegionMap region(1, 1);
    region.CopyFrom(Grid, Colors);
    // The buffer gives back one code point, although its UTF-8 text takes three bytes.
    EXPECT_EQ(region.GetValue(1, 1), U'\u2580');
    Select(5, 5, 5, 5);
    region.PasteTo(Grid, Colors);
    EXPECT_EQ(Grid.Cell(5, 5), "\u2580");
    EXPECT_EQ(Grid.Cell(6, 5), "\u20ac");
    region.FillChars(U'\u2588');
    // FillChars changes the buffer alone; the grid shows the new character only after another
    // paste.
    region.PasteTo(Grid, Colors);
    EXPECT_EQ(Grid.Cell(6, 5), "\u2588");
}

} // namespace
