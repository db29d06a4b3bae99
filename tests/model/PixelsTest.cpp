/*
 * Checks the mapping between character cells and pairs of pixels, one above the other, in both
 * directions. CellPixels reads a cell as an upper and a lower colour, or as nothing when it holds
 * another character, and PixelCell picks the cell that draws a given pair. SetPixel and PixelAt
 * address single pixels of a picture, with two pixel rows to each cell row, and PixelsToPicture
 * turns a whole image into cells.
 */
#include "Pixels.h"

#include "CellPrinter.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

constexpr char32_t Upper = UpperHalfBlock, Lower = LowerHalfBlock, Full = FullBlock;

struct TReadCase {
    TCell Cell;
    std::optional<TPixelPair> Pixels;
};

// A half block draws one half in the font colour and leaves the background in the other, so Upper
// and Lower with the same 4 and 2 give opposite pairs. The two 99s differ: as background it stays
// 99, as font it reads as 1.
TEST(PixelsTest, ReadsCellsAsTwoPixels)
{
    const std::vector<TReadCase> cases = {
        {{Upper, 4, 2}, TPixelPair{4, 2}},     // ▀: upper font, lower back
        {{Lower, 4, 2}, TPixelPair{2, 4}},     // ▄: upper back, lower font
        {{Full, 4, 2}, TPixelPair{4, 4}},      // █: both font
        {{U' ', 4, 2}, TPixelPair{2, 2}},      // blank: both back
        {{0, 4, 2}, TPixelPair{2, 2}},         // the empty cell is blank
        {BlankCell, TPixelPair{0, 0}},
        {{Upper, 4, 99}, TPixelPair{4, 99}},   // default background stays the default
        {{Upper, 99, 2}, TPixelPair{1, 2}},    // a default font shows black
        {{Full, 99, 99}, TPixelPair{1, 1}},
        {{U' ', 99, 99}, TPixelPair{99, 99}},
        {{U'A', 4, 2}, std::nullopt},
        {{U'\u258C', 4, 2}, std::nullopt},     // ▌ is not a pixel cell
        {{U'\u2591', 4, 2}, std::nullopt},     // ░ neither
    };
    for (const auto& c : cases)
        EXPECT_EQ(CellPixels(c.Cell), c.Pixels) << "char U+" << std::hex << unsigned(c.Cell.Char);
}

struct TWriteCase {
    TPixelPair Pixels;
    TCell Cell;
};

TEST(PixelsTest, WritesTwoPixelsAsOneCell)
{
    const std::vector<TWriteCase> cases = {
        {{4, 2}, {Upper, 4, 2}},
        {{2, 4}, {Upper, 2, 4}},
        {{4, 4}, {Full, 4, 4}},             // equal pixels: a full block, coloured twice
        {{0, 0}, {Full, 0, 0}},
        {{99, 99}, {U' ', 99, 99}},         // both default: a blank on the default background
        {{99, 4}, {Lower, 4, 99}},          // the default always in the background slot
        {{4, 99}, {Upper, 4, 99}},
        {{120, 4}, {Lower, 4, 99}},         // colours above 98 are the default
    };
    // The int casts matter: an 8-bit colour would be printed as a character.
    for (const auto& c : cases)
        EXPECT_EQ(PixelCell(c.Pixels), c.Cell) << int(c.Pixels.Upper) << "/" << int(c.Pixels.Lower);
}

// Writing and then reading gives the pair back for all 10000 pairs up to 99; (99, 4) becomes Lower
// 4 on 99 and reads as (99, 4) again. The reverse does not hold for cells: Lower 4 on 2 would come
// back as Upper 2 on 4.
TEST(PixelsTest, EveryPairOfColoursReadsBackAsWritten)
{
    for (int upper = 0; upper <= 99; ++upper)
        for (int lower = 0; lower <= 99; ++lower) {
            const TPixelPair pixels{std::uint8_t(upper), std::uint8_t(lower)};
            ASSERT_EQ(CellPixels(PixelCell(pixels)), pixels) << upper << "/" << lower;
        }
}

struct TSetCase {
    TCell Before;
    int Y;           // pixel row in the cell's picture row 1 (1 upper, 2 lower)
    std::uint8_t Color;
    bool Written;
    TCell After;
};

// The cell is read as a pair, one half is replaced and the pair is written anew, so the character
// may change: Lower 4 on 2 is (2, 4), and 7 in the lower half makes (2, 7), Upper 2 on 7. The
// blank with font 1 on 99 is already (99, 99), yet its unseen font becomes 99.
TEST(PixelsTest, SetPixelKeepsTheOtherHalf)
{
    const std::vector<TSetCase> cases = {
        {{Upper, 4, 2}, 1, 7, true, {Upper, 7, 2}},
        {{Upper, 4, 2}, 2, 7, true, {Upper, 4, 7}},
        {{Upper, 4, 2}, 1, 2, true, {Full, 2, 2}},       // halves made equal
        {{Lower, 4, 2}, 2, 7, true, {Upper, 2, 7}},      // ▄ read as pixels, written as ▀
        {{Lower, 4, 2}, 1, 4, true, {Full, 4, 4}},
        {{Full, 4, 4}, 2, 99, true, {Upper, 4, 99}},
        {{Full, 4, 4}, 1, 99, true, {Lower, 4, 99}},
        {BlankCell, 1, 4, true, {Upper, 4, 0}},
        {{U' ', 1, 99}, 2, 99, true, {U' ', 99, 99}},
        {{U'A', 4, 2}, 1, 7, false, {U'A', 4, 2}},       // other characters untouched
        {{U'\u2592', 4, 2}, 2, 7, false, {U'\u2592', 4, 2}},
    };
    for (const auto& c : cases) {
        TPicture picture(3, 2);
        picture.Set(2, 1, c.Before);
        EXPECT_EQ(SetPixel(picture, 2, c.Y, c.Color), c.Written);
        EXPECT_EQ(picture.At(2, 1), c.After) << "y " << c.Y << " colour " << int(c.Color);
        EXPECT_EQ(picture.At(1, 1), BlankCell);
    }
}

// Pixel row y lies in cell row (y + 1) / 2, odd rows above and even ones below: y 3 and 4 are the
// halves of row 2, so 5 and 6. The limits bound the address, not the size, so row 60000 of this 2
// x 3 picture reads as the blank's 0 and row 60001 as nothing.
TEST(PixelsTest, PixelAddressesRunOverTwiceTheRows)
{
    TPicture picture(2, 3);
    picture.Set(1, 2, {Upper, 5, 6});
    picture.Set(2, 3, {U'x', 5, 6});
    struct TCase {
        int X, Y;
        std::optional<std::uint8_t> Color;
    };
    const std::vector<TCase> cases = {
        {1, 1, 0}, {1, 2, 0}, {1, 3, 5}, {1, 4, 6}, {2, 5, std::nullopt}, {2, 6, std::nullopt},
        {0, 1, std::nullopt}, {1, 0, std::nullopt}, {TPicture::MaxCols + 1, 1, std::nullopt},
        {1, 2 * TPicture::MaxRows, 0}, {1, 2 * TPicture::MaxRows + 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelAt(picture, c.X, c.Y), c.Color) << c.X << "," << c.Y;
}

TEST(PixelsTest, SetPixelOutsideTheLimitsOrUnchangedWritesNothing)
{
    TPicture picture(2, 2);
    picture.Set(1, 1, {Upper, 4, 2});
    int changes = 0;
    picture.OnChanged = [&](const TGridRect&) { ++changes; };
    EXPECT_FALSE(SetPixel(picture, 0, 1, 3));
    EXPECT_FALSE(SetPixel(picture, 1, 0, 3));
    EXPECT_FALSE(SetPixel(picture, 1, 2 * TPicture::MaxRows + 1, 3));
    // True means that the pixel has this colour now, not that a cell was written: it was 4
    // already, so the listener hears nothing.
    EXPECT_TRUE(SetPixel(picture, 1, 1, 4));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(SetPixel(picture, 1, 2, 3));
    EXPECT_EQ(changes, 1);
}

TEST(PixelsTest, PixelsBecomeCellsTwoRowsAtATime)
{
    // Two wide and three high, row after row: column 1 pairs 4 with 4 and column 2 pairs 2 with
    // 99. The third row has no partner, so its 7s are paired with the odd colour.
    const TPixelImage pixels{2, 3, {4, 2, 4, 99, 7, 7}};
    for (const std::uint8_t odd : {DefaultColor, std::uint8_t{7}}) {
        const TPicture picture = PixelsToPicture(pixels, odd);
        ASSERT_EQ(picture.Cols(), 2);
        ASSERT_EQ(picture.Rows(), 2);
        EXPECT_EQ(picture.At(1, 1), (TCell{Full, 4, 4}));
        EXPECT_EQ(picture.At(2, 1), (TCell{Upper, 2, 99}));
        EXPECT_EQ(picture.At(1, 2), PixelCell({7, odd}));
        EXPECT_EQ(picture.At(2, 2), PixelCell({7, odd}));
    }
    EXPECT_EQ(PixelsToPicture(TPixelImage{}).Cols(), 0);
    EXPECT_EQ(PixelsToPicture(TPixelImage{3, 3, {1, 2}}).Cols(), 0); // fewer colours than pixels
}

} // namespace
