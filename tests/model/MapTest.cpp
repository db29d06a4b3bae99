/*
 * Checks a grid of values with columns and rows counted from 1, which grows when written to and
 * reads as its default wherever nothing is stored. Reads may use any position, while a write
 * outside enlarges the map first. Resizing, writing a run of cells and splitting a comma list are
 * covered as well.
 */
#include "Map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The map the growth cases start from: 20 columns, 15 rows, default 16.
TMap Fresh()
{
    return TMap(20, 15, 16);
}

TEST(MapTest, NewMapHoldsTheDefaultInsideAndOutside)
{
    // Const, so the reads below, including those far outside, cannot enlarge the map.
    const TMap map = Fresh();
    EXPECT_EQ(map.ColCount(), 20);
    EXPECT_EQ(map.RowCount(), 15);
    EXPECT_EQ(map.DefaultValue(), 16);
    for (auto [c, r] : std::vector<std::pair<int, int>>{
             {1, 1}, {20, 15}, {21, 1}, {1, 16}, {0, 1}, {1, 0}, {-5, -5}, {1000000, 3}})
        EXPECT_EQ(map.GetValue(c, r), 16) << c << "," << r;
}

struct TGrowCase {
    int Col, Row;
    // Growth never shrinks the other side: a write to column 25, row 3 leaves the 15 rows as they
    // were.
    int Cols, Rows; // counts afterwards
};

void PrintTo(const TGrowCase& p, std::ostream* os)
{
    *os << "SetValue(" << p.Col << "," << p.Row << ")";
}

class MapGrowTest : public testing::TestWithParam<TGrowCase> {};

TEST_P(MapGrowTest, SetValueGrowsToTheCellAndStoresIt)
{
    const TGrowCase& p = GetParam();
    TMap map = Fresh();
    map.SetValue(p.Col, p.Row, 7);
    EXPECT_EQ(map.ColCount(), p.Cols);
    EXPECT_EQ(map.RowCount(), p.Rows);
    // Column 0 and row 0 do not exist, so a write there must be lost and not land in a
    // neighbouring cell.
    const bool stored = p.Col >= 1 && p.Row >= 1;
    EXPECT_EQ(map.GetValue(p.Col, p.Row), stored ? 7 : 16);
    // Every other cell, grown or not, still reads the default.
    int sevens = 0;
    // Runs from 0 to one past the new size, so a value stored at a shifted position is found as
    // well.
    for (int r = 0; r <= p.Rows + 1; ++r)
        for (int c = 0; c <= p.Cols + 1; ++c)
            sevens += map.GetValue(c, r) == 7;
    EXPECT_EQ(sevens, stored ? 1 : 0);
}

// The last case writes to row 0 and stores nothing, yet the map still widens to 25 columns.
// SetValues has to match this too.
INSTANTIATE_TEST_SUITE_P(Cases, MapGrowTest,
                         testing::Values(TGrowCase{25, 3, 25, 15},   // wider
                                         TGrowCase{1, 18, 20, 18},   // taller
                                         TGrowCase{30, 40, 30, 40},  // both
                                         TGrowCase{20, 7, 20, 15},   // last column: no change
                                         TGrowCase{4, 15, 20, 15},   // last row: no change
                                         TGrowCase{5, 5, 20, 15},    // inside
                                         TGrowCase{0, 3, 20, 15},    // column 0: nothing stored
                                         TGrowCase{3, 0, 20, 15},    // row 0: nothing stored
                                         TGrowCase{25, 0, 25, 15})); // row 0 still widens

TEST(MapTest, SetRowCountKeepsTheFirstRowsAndAddsDefaultRows)
{
    TMap map = Fresh();
    map.SetValue(3, 1, 9);
    map.SetValue(3, 2, 9);
    map.SetRowCount(1);
    EXPECT_EQ(map.RowCount(), 1);
    EXPECT_EQ(map.GetValue(3, 1), 9);
    // Row 2 held a 9 before the cut. It must come back filled with the default, not with its old
    // values.
    map.SetRowCount(2);
    EXPECT_EQ(map.RowCount(), 2);
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(map.GetValue(c, 2), 16);
    // A negative count is taken as 0.
    map.SetRowCount(-3);
    EXPECT_EQ(map.RowCount(), 0);
}

TEST(MapTest, SetColCountCutsAndExtendsEveryRow)
{
    TMap map = Fresh();
    // The last cell of the last row, so that the cut has to reach every row and not just the
    // first.
    map.SetValue(20, 15, 1);
    map.SetValue(2, 15, 2);
    map.SetColCount(10);
    EXPECT_EQ(map.ColCount(), 10);
    EXPECT_EQ(map.GetValue(2, 15), 2);
    map.SetColCount(20);
    EXPECT_EQ(map.GetValue(20, 15), 16); // the cut cell comes back as the default
    map.SetColCount(-1);
    EXPECT_EQ(map.ColCount(), 0);
    // With no columns left, a read inside the old area gives the default instead of failing.
    EXPECT_EQ(map.GetValue(2, 15), 16);
}

TEST(MapTest, EmptyMapGrowsOnFirstWrite)
{
    TMap map(0, 0, 5);
    EXPECT_EQ(map.RowCount(), 0);
    EXPECT_EQ(map.GetValue(1, 1), 5);
    // One write creates both dimensions, and the cells it skips over take the map's own default,
    // 5.
    map.SetValue(2, 3, 8);
    EXPECT_EQ(map.ColCount(), 2);
    EXPECT_EQ(map.RowCount(), 3);
    EXPECT_EQ(map.GetValue(2, 3), 8);
    EXPECT_EQ(map.GetValue(1, 3), 5);
}

// SetValue serves as the reference, so the faster call must copy its growth and its handling of
// positions below 1.
TEST(MapTest, SetValuesEqualsOneSetValuePerColumn)
{
    struct TRun { int Col, Row, Count; };
    // {18, 2, 6} covers columns 18 to 23 and widens the map to 23. {-2, 3, 5} covers -2 to 2 and
    // stores only in 1 and 2. {0, 0, 30} stores nothing but still widens to 29, and a count of 0
    // leaves the map alone.
    for (const TRun& run : std::vector<TRun>{
             {1, 1, 3}, {18, 2, 6}, {1, 20, 1}, {25, 4, 2}, {-2, 3, 5}, {0, 0, 30}, {5, 5, 0}}) {
        TMap expected = Fresh();
        TMap actual = Fresh();
        for (int k = 0; k < run.Count; ++k)
            expected.SetValue(run.Col + k, run.Row, 9);
        actual.SetValues(run.Col, run.Row, run.Count, 9);
        // Sizes are asserted first, because the loops below take their bounds from the expected
        // map and would miss extra cells.
        ASSERT_EQ(actual.ColCount(), expected.ColCount()) << run.Col << "," << run.Row;
        ASSERT_EQ(actual.RowCount(), expected.RowCount());
        for (int r = 0; r <= expected.RowCount(); ++r)
            for (int c = 0; c <= expected.ColCount(); ++c)
                ASSERT_EQ(actual.GetValue(c, r), expected.GetValue(c, r)) << c << "," << r;
    }
}

struct TSplitCase {
    std::string Text;
    std::vector<std::string> Items;
};

void PrintTo(const TSplitCase& p, std::ostream* os)
{
    *os << "\"" << p.Text << "\"";
}

class SplitListTest : public testing::TestWithParam<TSplitCase> {};

TEST_P(SplitListTest, SplitsAtCommas)
{
    EXPECT_EQ(TMap::SplitList(GetParam().Text), GetParam().Items);
}

// Each comma closes an item, even an empty one, while text after the last comma counts only if
// there is some. So "4," gives one item, ",," gives two empty ones, and an empty text gives none.
// Spaces are kept.
INSTANTIATE_TEST_SUITE_P(Cases, SplitListTest,
                         testing::Values(TSplitCase{"4,1", {"4", "1"}},
                                         TSplitCase{"4", {"4"}},
                                         TSplitCase{"", {}},
                                         TSplitCase{"4,", {"4"}},
                                         TSplitCase{"4,5,", {"4", "5"}},
                                         TSplitCase{",5", {"", "5"}},
                                         TSplitCase{"4,,5", {"4", "", "5"}},
                                         TSplitCase{",,", {"", ""}},
                                         TSplitCase{",", {""}},
                                         TSplitCase{"a b,c", {"a b", "c"}}));

} // namespace
