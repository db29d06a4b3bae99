// Colour replace, gradient steps and cells, and brushes made of cells.
#include "CellText.h"
#include "Picture.h"
#include "Pixels.h"
#include "tools/BrushFile.h"
#include "tools/BrushStamp.h"
#include "tools/CellRecord.h"
#include "tools/ColorReplace.h"
#include "tools/Gradient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- Colour replace -------------------------------------------------------

struct TReplaceRow {
    const char* Name;
    // Says which of a cell's two colours are searched and rewritten; a match in the other one is
    // left alone.
    EColorPart Part;
    TCell Before;
    TCell After;
};

class ColorReplace : public ::testing::TestWithParam<TReplaceRow> {};

TEST_P(ColorReplace, WritesTheNewColourWhereTheOldOneIs)
{
    TPicture picture(3, 2, BlankCell);
    picture.Set(2, 1, GetParam().Before);
    TCellRecord record;
    // Colour 4 becomes 9 over the whole picture, and the record keeps what Undo needs to bring the
    // old cells back.
    ReplaceColor(picture, record, picture.Bounds(), 4, 9, GetParam().Part);
    EXPECT_EQ(picture.At(2, 1), GetParam().After);
    // Undone, the picture is as before.
    record.Undo(picture);
    // Rows whose cell does not change run through this too, so undoing an empty replacement must
    // also leave the picture as it was.
    EXPECT_EQ(picture.At(2, 1), GetParam().Before);
}

// The row's Name becomes the end of the test's name, so GoogleTest needs it to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Parts, ColorReplace,
    ::testing::Values(TReplaceRow{"FontInFontMode", EColorPart::Font, C(U'a', 4, 4), C(U'a', 9, 4)},
                      TReplaceRow{"BackInBackMode", EColorPart::Back, C(U'a', 4, 4), C(U'a', 4, 9)},
                      TReplaceRow{"BothInBothMode", EColorPart::Both, C(U'a', 4, 4), C(U'a', 9, 9)},
                      TReplaceRow{"FontOnlyInBothMode", EColorPart::Both, C(U'a', 4, 2), C(U'a', 9, 2)},
                      TReplaceRow{"OtherColourStays", EColorPart::Both, C(U'a', 3, 2), C(U'a', 3, 2)},
                      TReplaceRow{"BackOnlyInFontMode", EColorPart::Font, C(U'a', 3, 4), C(U'a', 3, 4)},
                      TReplaceRow{"DefaultColourStays", EColorPart::Both, C(U'a', D, D), C(U'a', D, D)}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ColorReplaceArea, LeavesCellsOutsideTheRectangle)
{
    TPicture picture(3, 1, C(U'x', 4, 4));
    picture.Fill(picture.Bounds(), C(U'x', 4, 4));
    TCellRecord record;
    // The rectangle is left, top, right, bottom with both ends included: columns 2 and 3 of row 1.
    // The font is 4 as well, but must stay because only the background is asked for.
    ReplaceColor(picture, record, {2, 1, 3, 1}, 4, 5, EColorPart::Back);
    EXPECT_EQ(picture.At(1, 1), C(U'x', 4, 4));
    EXPECT_EQ(picture.At(2, 1), C(U'x', 4, 5));
    EXPECT_EQ(picture.At(3, 1), C(U'x', 4, 5));
    // One change for each cell rewritten; the cell in column 1 holds the old colour too but lies
    // outside and is not counted.
    EXPECT_EQ(record.Changes(), 2u);
}

// --- Gradient steps -------------------------------------------------------

struct TStepsRow {
    const char* Name;
    std::uint8_t From;
    std::uint8_t To;
    std::vector<std::uint8_t> Colors;
};

class GradientStepsOf : public ::testing::TestWithParam<TStepsRow> {};

// Colors are the steps in order and Places says where along the line each one sits, from 0 at the
// start to 1 at the end.
TEST_P(GradientStepsOf, PassesThroughTheNearestPaletteColours)
{
    const TGradientSteps steps = GradientSteps(GetParam().From, GetParam().To);
    EXPECT_EQ(steps.Colors, GetParam().Colors);
    // An ASSERT, because the checks that follow read Places on the footing that it has one entry
    // for each colour.
    ASSERT_EQ(steps.Places.size(), steps.Colors.size());
    EXPECT_EQ(steps.Places.front(), 0.0f);
    // A gradient from a colour to itself has a single step at 0, so there is no entry at 1 to look
    // for.
    if (steps.Places.size() > 1) {
        EXPECT_EQ(steps.Places.back(), 1.0f);
    }
    // Strictly rising places mean that no two steps share a spot, so the distance between
    // neighbours is never zero.
    for (std::size_t i = 1; i < steps.Places.size(); ++i)
        EXPECT_LT(steps.Places[i - 1], steps.Places[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, GradientStepsOf,
    ::testing::Values(TStepsRow{"SameColour", 4, 4, {4}},
                      TStepsRow{"BlackToWhite", 1, 0, {1, 14, 15, 0}},
                      TStepsRow{"WhiteToBlack", 0, 1, {0, 15, 14, 1}},
                      TStepsRow{"NeighbourGreys", 14, 15, {14, 15}},
                      TStepsRow{"ExtendedGreys", 88, 98, {88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GradientCells, RunFromTheFirstColourToTheLastAlongTheLine)
{
    TGradient gradient(1, 0, EGradientDither::Shades);
    // The line runs along row 1 from column 1 to 11, so column 6 is halfway. A cell's place
    // depends on its column alone, which is why rows 1 and 9 must agree there.
    gradient.SetLine({1, 1}, {11, 1});
    // Before the start and at it: the first colour; at the end and past it: the last.
    EXPECT_EQ(gradient.CellAt(1, 1).Back, 1);
    EXPECT_EQ(gradient.CellAt(1, 1).Char, U' ');
    EXPECT_EQ(gradient.CellAt(11, 1).Back, 0);
    EXPECT_EQ(gradient.CellAt(30, 5).Back, 0);
    // Cells across the line share their place.
    EXPECT_EQ(gradient.CellAt(6, 1), gradient.CellAt(6, 9));
    // Between two steps a shade of the next over the step.
    bool shaded = false;
    // Any one shade in any column will do; the test does not fix where the shades fall.
    for (int col = 1; col <= 11; ++col) {
        const char32_t ch = gradient.CellAt(col, 1).Char;
        shaded = shaded || ch == U'░' || ch == U'▒' || ch == U'▓';
    }
    EXPECT_TRUE(shaded);
}

TEST(GradientCells, HalfBlocksGivePixelCellsOfTheSteps)
{
    TGradient gradient(4, 12, EGradientDither::HalfBlocks);
    // The line runs down column 1 while the cells are read in column 3, so they take their place
    // from the row alone.
    gradient.SetLine({1, 1}, {1, 10});
    const std::vector<std::uint8_t> colors = gradient.Steps().Colors;
    for (int row = 1; row <= 10; ++row) {
        // The optional is empty for a cell that cannot be read as two pixels; the ASSERT stops the
        // test before such a result is dereferenced.
        const std::optional<TPixelPair> pixels = CellPixels(gradient.CellAt(3, row));
        ASSERT_TRUE(pixels) << row;
        EXPECT_NE(std::find(colors.begin(), colors.end(), pixels->Upper), colors.end());
        EXPECT_NE(std::find(colors.begin(), colors.end(), pixels->Lower), colors.end());
    }
    // Each cell holds two pixels, one above the other, so the very first colour is the upper half
    // of row 1 and the very last is the lower half of row 10.
    EXPECT_EQ(CellPixels(gradient.CellAt(3, 1))->Upper, 4);
    EXPECT_EQ(CellPixels(gradient.CellAt(3, 10))->Lower, 12);
}

TEST(GradientCells, AStartOnTheEndGivesTheFirstColour)
{
    TGradient gradient(2, 8, EGradientDither::Shades);
    // Start and end are the same, so the line has no length and no direction to measure along.
    // Cells on both sides of the point must still get the first colour, 2.
    gradient.SetLine({5, 5}, {5, 5});
    EXPECT_EQ(gradient.CellAt(1, 1).Back, 2);
    EXPECT_EQ(gradient.CellAt(9, 9).Back, 2);
}

// --- Brushes made of cells -------------------------------------------------

TEST(BrushStamp, WritesTheBrushCellsButNotItsBlankOnes)
{
    // A 3 x 2 brush whose middle top cell was never written and whose
    // bottom-right cell holds the blank.
    TPicture brush(3, 2, BlankCell);
    brush.Set(1, 1, C(U'▄', 4, 2));
    brush.Set(3, 1, C(U'▄', 4, 2));
    brush.Set(1, 2, C(U'█', 3, 3));
    brush.Set(2, 2, C(U'▀', 5, 6));
    // Writing the blank gives the same as never writing the cell: both let the picture show
    // through.
    brush.Set(3, 2, BlankCell);
    TPicture picture(6, 4, BlankCell);
    // The filling differs from the blank, so a blank stamped by mistake would show up in the rows
    // compared below.
    picture.Fill(picture.Bounds(), C(U'.', 7, 8));
    StampBlock(picture, brush, {3, 2});
    // The anchor is the middle top cell: the brush covers columns 2..4, rows 2..3.
    EXPECT_EQ(BlockStampRect(brush, {3, 2}), (TGridRect{2, 2, 4, 3}));
    // Columns 1 and 5 lie outside the brush, and column 3 is under its unwritten cell, so all
    // three keep the filling.
    EXPECT_EQ(CellsOf(picture, {1, 2, 5, 2}),
              (std::vector<TCell>{C(U'.', 7, 8), C(U'▄', 4, 2), C(U'.', 7, 8), C(U'▄', 4, 2), C(U'.', 7, 8)}));
    EXPECT_EQ(CellsOf(picture, {1, 3, 5, 3}),
              (std::vector<TCell>{C(U'.', 7, 8), C(U'█', 3, 3), C(U'▀', 5, 6), C(U'.', 7, 8), C(U'.', 7, 8)}));
}

TEST(BrushStamp, StopsAtThePicturesEdges)
{
    TPicture brush(3, 3, BlankCell);
    brush.Fill(brush.Bounds(), C(U'#', 4, 4));
    TPicture picture(4, 4, BlankCell);
    // Centred on (1, 1), the brush reaches from column and row 0 to 2, and only the four cells
    // inside the picture are written.
    StampBlock(picture, brush, {1, 1});
    EXPECT_EQ(picture.At(1, 1), C(U'#', 4, 4));
    EXPECT_EQ(picture.At(2, 2), C(U'#', 4, 4));
    // This has to be checked before the second stamp, which covers columns and rows 3 to 5 and so
    // writes (3, 3) itself.
    EXPECT_EQ(picture.At(3, 3), BlankCell);
    StampBlock(picture, brush, {4, 4});
    EXPECT_EQ(picture.At(4, 4), C(U'#', 4, 4));
    // The part of the stamp below the last row must not make the picture store a fifth one.
    EXPECT_TRUE(picture.StoredRow(5).empty());
}

} // namespace

namespace {

TEST(BrushFile, KeepsEveryCellTheTransparentOnesToo)
{
    TPicture brush(3, 2, BlankCell);
    brush.Set(1, 1, C(U'▀', 4, 52));
    // A space with colours of its own is not the blank cell, and must come back with those
    // colours.
    brush.Set(2, 1, C(U' ', 0, 0));
    // A character above U+FFFF, which would be lost if characters were cut to 16 bits on the way
    // through the file.
    brush.Set(3, 2, C(U'\U0001F600', D, 1));
    const std::optional<TPicture> read = ReadBrush(WriteBrush(brush));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Cols(), 3);
    EXPECT_EQ(read->Rows(), 2);
    EXPECT_EQ(CellsOf(*read, read->Bounds()), CellsOf(brush, brush.Bounds()));
}

struct TBadBrushRow {
    const char* Name;
    const char* Text;
};

class BadBrushFile : public ::testing::TestWithParam<TBadBrushRow> {};

TEST_P(BadBrushFile, IsRefused)
{
    // A refused text gives an empty optional, which counts as false; no partly read brush comes
    // back.
    EXPECT_FALSE(ReadBrush(GetParam().Text));
}

// The second line promises the size that the rows must then match exactly: MissingRow promises two
// rows and has one, MissingCell promises two cells and has one, ExtraCell promises one and has
// two.
INSTANTIATE_TEST_SUITE_P(
    Files, BadBrushFile,
    ::testing::Values(TBadBrushRow{"Empty", ""}, TBadBrushRow{"OtherHeader", "brush\n1 1\n41:1:0\n"},
                      TBadBrushRow{"TooWide", "Tesselvo brush 1\n51 1\n"},
                      TBadBrushRow{"ZeroSize", "Tesselvo brush 1\n0 1\n"},
                      TBadBrushRow{"MissingRow", "Tesselvo brush 1\n1 2\n41:1:0\n"},
                      TBadBrushRow{"MissingCell", "Tesselvo brush 1\n2 1\n41:1:0\n"},
                      TBadBrushRow{"ExtraCell", "Tesselvo brush 1\n1 1\n41:1:0 41:1:0\n"},
                      TBadBrushRow{"ColourTooLarge", "Tesselvo brush 1\n1 1\n41:64:0\n"},
                      TBadBrushRow{"NotANumber", "Tesselvo brush 1\n1 1\nzz:1:0\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
