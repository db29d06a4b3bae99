// Blocks turned: cells in their new places, characters turned, colours kept.
#include "CellText.h"
#include "Picture.h"
#include "Pixels.h"
#include "tools/BlockTurn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A block drawn as rows of characters, each cell with colours of its own.
TPicture Drawn(const std::vector<std::u32string>& rows)
{
    // The first row sets the width for all, so the drawing needs at least one row and rows of
    // equal length.
    TPicture block(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), BlankCell);
    for (int row = 1; row <= block.Rows(); ++row)
        for (int col = 1; col <= block.Cols(); ++col) {
            const char32_t ch = rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
            // The colours number the cell's place: the first is its column, the second its row
            // plus 20. Equal characters can so be told apart after a turn.
            block.Set(col, row, {ch, static_cast<std::uint8_t>(col), static_cast<std::uint8_t>(row + 20)});
        }
    return block;
}

// Drops the colours, so that the tables below can state their results as plain text;
// ColoursTravelWithTheirCells compares colours.
std::vector<std::u32string> CharsOf(const TPicture& block)
{
    std::vector<std::u32string> rows;
    for (int row = 1; row <= block.Rows(); ++row) {
        std::u32string text;
        for (int col = 1; col <= block.Cols(); ++col)
            text += block.At(col, row).Char;
        rows.push_back(text);
    }
    return rows;
}

struct TBlockRow {
    const char* Name;
    ETurn Turn;
    std::vector<std::u32string> From;
    std::vector<std::u32string> To;
};

class BlockTurn : public ::testing::TestWithParam<TBlockRow> {};

// A turn does two things that one comparison checks: it moves each cell, and it swaps a character
// that has a direction for its turned form.
TEST_P(BlockTurn, PutsEveryCellInItsTurnedPlace)
{
    const TPicture turned = TurnBlock(Drawn(GetParam().From), GetParam().Turn);
    EXPECT_EQ(CharsOf(turned), GetParam().To);
}

// In RightThreeByTwo the left column, read from the bottom up, becomes the first row: "abc" over
// "de─" starts with "da". The last column gives "│c", since the horizontal line stands upright
// after a quarter turn. Odd sizes have a middle row or column that keeps its place but must still
// have its characters turned, as '(' becomes ')' in FlipHOddWidth.
INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockTurn,
    ::testing::Values(
        TBlockRow{"FlipHOddWidth", ETurn::FlipH, {U"ab▌", U"c(d"}, {U"▐ba", U"d)c"}},
        TBlockRow{"FlipVOddHeight", ETurn::FlipV, {U"▀a", U"bc", U"┌d"}, {U"└d", U"bc", U"▄a"}},
        TBlockRow{"RightThreeByTwo", ETurn::RotateRight, {U"abc", U"de─"}, {U"da", U"eb", U"│c"}},
        TBlockRow{"LeftThreeByTwo", ETurn::RotateLeft, {U"abc", U"de─"}, {U"c│", U"be", U"ad"}},
        TBlockRow{"HalfTurn", ETurn::Rotate180, {U"ab▀", U"cde"}, {U"edc", U"▄ba"}},
        TBlockRow{"OneCell", ETurn::RotateRight, {U"▀"}, {U"▐"}},
        TBlockRow{"OneColumn", ETurn::RotateRight, {U"a", U"b", U"c"}, {U"cba"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BlockTurns, ColoursTravelWithTheirCells)
{
    const TPicture block = Drawn({U"abc", U"def"});
    const TPicture turned = TurnBlock(block, ETurn::RotateRight);
    // Cell (1, 1) lands in the last column of the first row.
    EXPECT_EQ(turned.At(2, 1), block.At(1, 1));
    // The block is 3 x 2 and the turned one 2 x 3: the bottom right cell (3, 2) goes to the bottom
    // left, (1, 3).
    EXPECT_EQ(turned.At(1, 3).Font, block.At(3, 2).Font);
    EXPECT_EQ(turned.At(1, 3).Back, block.At(3, 2).Back);
}

TEST(BlockTurns, FourQuarterTurnsAndTwoFlipsGiveTheBlockBack)
{
    // Five by three, so each quarter turn swaps width and height, and characters whose turned
    // forms must lead back to themselves after four steps.
    const TPicture block = Drawn({U"ab▀╔─", U"▖c┐de", U"/f(▚g"});
    for (const ETurn turn : {ETurn::RotateRight, ETurn::RotateLeft}) {
        TPicture turned = block;
        for (int i = 0; i < 4; ++i)
            turned = TurnBlock(turned, turn);
        EXPECT_EQ(CellsOf(turned, turned.Bounds()), CellsOf(block, block.Bounds()));
    }
    for (const ETurn flip : {ETurn::FlipH, ETurn::FlipV, ETurn::Rotate180}) {
        const TPicture twice = TurnBlock(TurnBlock(block, flip), flip);
        EXPECT_EQ(CellsOf(twice, twice.Bounds()), CellsOf(block, block.Bounds()));
    }
}

TEST(BlockTurns, AnUnwrittenCellTurnsAsTheBlank)
{
    // Cell (2, 1) is never set, so the flip has to bring a blank to (1, 1) rather than skip the
    // cell.
    TPicture block(2, 1, BlankCell);
    block.Set(1, 1, C(U'▌', 4, 2));
    const TPicture turned = TurnBlock(block, ETurn::FlipH);
    EXPECT_EQ(turned.At(1, 1), BlankCell);
    EXPECT_EQ(turned.At(2, 1), C(U'▐', 4, 2));
}

TEST(BlockTurns, AQuarterTurnIsCutToThePicturesLimits)
{
    // Turned left, row r of a single column becomes column r. The result would be MaxCols + 5
    // wide, so the five lowest cells are cut off and the top one stays at (1, 1).
    TPicture column(1, TPicture::MaxCols + 5, BlankCell);
    column.Set(1, 1, C(U'a'));
    const TPicture turned = TurnBlock(column, ETurn::RotateLeft);
    EXPECT_EQ(turned.Cols(), TPicture::MaxCols);
    EXPECT_EQ(turned.Rows(), 1);
    EXPECT_EQ(turned.At(1, 1).Char, U'a');
}

struct TPasteCase {
    const char* Name;
    ETurn Turn;
    // Where the turned block goes, corners inclusive. It may be smaller than the turned block, or
    // empty when Right is less than Left.
    TGridRect To;
    std::vector<std::u32string> Picture; // a 4 x 3 picture of dots after the paste
};

class PasteTurned : public ::testing::TestWithParam<TPasteCase> {};

// The block turned straight into a picture lands where TurnBlock's block
// would, cut to `to`, and leaves every other cell alone.
TEST_P(PasteTurned, WritesTheTurnedBlockCutToItsPlace)
{
    // Inside this test the bare name PasteTurned means the fixture class; the leading :: in the
    // call below reaches the function being tested.
    TPicture picture = Drawn({U"....", U"....", U"...."});
    ::PasteTurned(picture, Drawn({U"ab▀", U"cd─"}), GetParam().Turn, GetParam().To);
    EXPECT_EQ(CharsOf(picture), GetParam().Picture);
}

// In CutToTheRectangle the left turn gives the rows "▌│", "bd" and "ac". The place is one column
// by two rows, so only '▌' and 'b' are written.
INSTANTIATE_TEST_SUITE_P(
    Places, PasteTurned,
    ::testing::Values(TPasteCase{"Flip", ETurn::FlipV, {2, 1, 4, 2}, {U".cd─", U".ab▄", U"...."}},
                      TPasteCase{"QuarterTurn", ETurn::RotateRight, {3, 1, 4, 3}, {U"..ca", U"..db", U"..│▐"}},
                      TPasteCase{"CutToTheRectangle", ETurn::RotateLeft, {1, 2, 1, 3}, {U"....", U"▌...", U"b..."}},
                      TPasteCase{"EmptyRectangle", ETurn::FlipH, {3, 3, 2, 2}, {U"....", U"....", U"...."}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TInPlaceCase {
    const char* Name;
    ETurn Turn;
    // Must start at column and row 2 or later, because the test also reads a border one cell wide
    // around it and holds only the right and bottom sides to the limits. For quarter turns it must
    // be square.
    TGridRect Rect;
};

class TurnInPlace : public ::testing::TestWithParam<TInPlaceCase> {};

// A picture at the limits' corner, its cells all different: the cells turned
// where they are are those a turned copy would write there, the cells around
// stay, and the undoing turn gives every cell back.
TEST_P(TurnInPlace, TurnsAsACopyWouldAndTurnsBack)
{
    const TInPlaceCase& c = GetParam();
    constexpr char32_t Shapes[] = U"▀▄▌▐▖▗▘▝▙▚▛▜▞▟/\\()<>[]┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣╦╩╭╮╰╯─│←↑→↓↖↗↘↙◄►▲▼«»ab";
    TPicture picture(TPicture::MaxCols, TPicture::MaxRows, BlankCell);
    const TGridRect around{c.Rect.Left - 1, c.Rect.Top - 1, std::min(c.Rect.Right + 1, TPicture::MaxCols),
                           std::min(c.Rect.Bottom + 1, TPicture::MaxRows)};
    // Numbers the cells. The shapes repeat when the string runs out (the - 1 leaves out its
    // closing null), so the two colours carry n as well: cell 100 gets 1 and 1. Together they stay
    // different for 99 * 99 cells, far more than any case uses.
    int n = 0;
    for (int row = around.Top; row <= around.Bottom; ++row)
        for (int col = around.Left; col <= around.Right; ++col, ++n)
            picture.Set(col, row, {Shapes[n % (std::size(Shapes) - 1)], static_cast<std::uint8_t>(n % 99),
                                   static_cast<std::uint8_t>(n / 99 % 99)});
    const std::vector<TCell> before = CellsOf(picture, around);
    // Taken before the picture is turned. The border puts the rectangle's corner at (2, 2) of this
    // copy: for {3, 4, 9, 6} the copy starts at (2, 3) and the turned block is pasted at {2, 2, 8,
    // 4}.
    TPicture expected = picture.Copy(around);
    ::PasteTurned(expected, picture.Copy(c.Rect), c.Turn,
                  {2, 2, c.Rect.Right - c.Rect.Left + 2, c.Rect.Bottom - c.Rect.Top + 2});

    ::TurnInPlace(picture, c.Rect, c.Turn);
    // Comparing the whole of `around` also catches a turn that writes into the border.
    EXPECT_EQ(CellsOf(picture, around), CellsOf(expected, expected.Bounds()));
    ::TurnInPlace(picture, c.Rect, Undoing(c.Turn));
    EXPECT_EQ(CellsOf(picture, around), before);
}

// Odd sizes have a middle line or centre cell that is its own partner, where a swap of pairs could
// miss turning the character. RightAtTheLimits is a 5 x 5 square in the last corner, with a border
// only above it and to its left.
INSTANTIATE_TEST_SUITE_P(
    Rects, TurnInPlace,
    ::testing::Values(TInPlaceCase{"FlipHOdd", ETurn::FlipH, {3, 4, 9, 6}},
                      TInPlaceCase{"FlipVOdd", ETurn::FlipV, {3, 4, 5, 8}},
                      TInPlaceCase{"HalfTurnOdd", ETurn::Rotate180, {2, 2, 6, 4}},
                      TInPlaceCase{"RightOddSquare", ETurn::RotateRight, {2, 3, 8, 9}},
                      TInPlaceCase{"LeftEvenSquare", ETurn::RotateLeft, {2, 3, 7, 8}},
                      TInPlaceCase{"OneCell", ETurn::RotateRight, {5, 5, 5, 5}},
                      TInPlaceCase{"RightAtTheLimits", ETurn::RotateRight,
                                   {TPicture::MaxCols - 4, TPicture::MaxRows - 4, TPicture::MaxCols, TPicture::MaxRows}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TurnInPlaceLimits, AQuarterTurnOfAnOblongIsRefused)
{
    TPicture picture(10, 10, BlankCell);
    // Three by two would become two by three, which does not fit the cells it came from.
    // TCellEdit::TurnAround is the call that takes oblongs.
    EXPECT_THROW(::TurnInPlace(picture, {1, 1, 3, 2}, ETurn::RotateLeft), std::invalid_argument);
}

TEST(PixelTurns, AQuarterTurnTurnsTheHalfBlockPixels)
{
    // One cell: red above blue; turned right, red is on the right.
    TPicture block(1, 1, BlankCell);
    // The pair is upper pixel, then lower.
    block.Set(1, 1, PixelCell({4, 2}));
    const TPicture turned = TurnPixelBlock(block, ETurn::RotateRight);
    ASSERT_EQ(turned.Cols(), 2);
    ASSERT_EQ(turned.Rows(), 1);
    // One cell is a column of two pixels, so the turned block is a row of two pixels and needs two
    // cells. Only the upper halves are compared, since the row is a single pixel high.
    EXPECT_EQ(CellPixels(turned.At(1, 1))->Upper, 2);
    EXPECT_EQ(CellPixels(turned.At(2, 1))->Upper, 4);
}

TEST(PixelTurns, FourQuarterTurnsGiveThePixelsBack)
{
    // 2 x 2 cells: 2 x 4 pixels of four colours.
    TPicture block(2, 2, BlankCell);
    block.Set(1, 1, PixelCell({4, 2}));
    block.Set(2, 1, PixelCell({3, 5}));
    block.Set(1, 2, PixelCell({7, 8}));
    block.Set(2, 2, PixelCell({9, 10}));
    // The 2 x 4 pixels become 4 x 2, which is four cells by one, and then 2 x 4 again. Both
    // heights are even, so no turn leaves a cell half filled.
    TPicture turned = block;
    for (int i = 0; i < 4; ++i)
        turned = TurnPixelBlock(turned, ETurn::RotateLeft);
    ASSERT_EQ(turned.Cols(), 2);
    ASSERT_EQ(turned.Rows(), 2);
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 2; ++col)
            EXPECT_EQ(CellPixels(turned.At(col, row)), CellPixels(block.At(col, row)));
}

TEST(PixelTurns, AHalfTurnSwapsUpperAndLowerPixels)
{
    TPicture block(1, 1, BlankCell);
    block.Set(1, 1, PixelCell({4, 2}));
    const TPicture turned = TurnPixelBlock(block, ETurn::Rotate180);
    // The cell stays where it is, but its pixels change places: {4, 2} becomes {2, 4}.
    EXPECT_EQ(CellPixels(turned.At(1, 1)), (TPixelPair{2, 4}));
}

} // namespace
