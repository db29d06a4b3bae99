// The maps as views on a picture: what they write is the picture's cells,
// their counts stop at its limits, and two maps on one picture forget only
// their own part of the cells when they shrink.
#include "RegionMap.h"

#include "TableGrid.h"

#include <gtest/gtest.h>

namespace {

TEST(MapViewTest, PairsAreTheFontAndBackgroundOfThePicturesCells)
{
    TIRCColorMap map(2, 2);
    map.SetPair(3, 4, 4 * 16 + 12);
    EXPECT_EQ(map.Picture().At(3, 4).Font, 4);
    EXPECT_EQ(map.Picture().At(3, 4).Back, 12);
    EXPECT_EQ(map.Picture().At(1, 1), BlankCell); // pair 16, never written
    EXPECT_EQ(map.Picture().Cols(), 3);
    EXPECT_EQ(map.Picture().Rows(), 4);
}

TEST(MapViewTest, CountsStopAtThePicturesLimits)
{
    TMap map(1, 1, 16);
    map.SetValue(TPicture::MaxCols + 1, 2, 7);
    EXPECT_EQ(map.ColCount(), TPicture::MaxCols);
    EXPECT_EQ(map.RowCount(), 2);
    EXPECT_EQ(map.GetValue(TPicture::MaxCols + 1, 2), 16);
    map.SetRowCount(TPicture::MaxRows + 5);
    EXPECT_EQ(map.RowCount(), TPicture::MaxRows);
}

TEST(MapViewTest, ARegionsCharactersShrinkWithoutTheirColours)
{
    TTableGrid grid;
    TIRCColorMap colors(3, 2);
    for (int c = 1; c <= 3; ++c) {
        grid.Cells[{c, 2}] = "x";
        colors.SetPair(c, 2, 65);
    }
    grid.Sel = {1, 1, 3, 2};
    TRegionMap region(1, 1);
    region.CopyFrom(grid, colors);
    grid.Sel = {1, 1, 1, 1};
    region.CopyFrom(grid, colors);
    region.SetColCount(3);
    region.SetRowCount(2);
    EXPECT_EQ(region.GetValue(3, 2), U' ');          // forgotten: back to the default
    EXPECT_EQ(region.Colors().GetPair(3, 2), 65);    // the colours only grow
}

} // namespace
