// One-colour full blocks written as spaces: what a client shows stays the
// same (the row read back under the IRC rules), rows never grow; and the
// widest width whose rows fit a line limit.
#include "ShortRows.h"

#include "CellText.h"
#include "DocumentFile.h"
#include "Pixels.h"
#include "RowWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

constexpr char32_t Full = FullBlock, Up = UpperHalfBlock;

// What a client shows of each cell of the row after it is sent: the row
// written, read back as a document, taken as pixels.
std::vector<TPixelPair> Shown(const std::vector<TCell>& row)
{
    // The encoding is given outright, so the reading does not rest on a guess from the row's
    // bytes.
    std::istringstream in(EncodeRow(row));
    TPicture picture;
    ReadDocument(in, picture, {}, ETextEncoding::Utf8);
    std::vector<TPixelPair> pixels;
    // Counts up to the size of the row that was sent, not the width read back, so rows whose
    // trailing blanks are not written still give one entry per cell and can be compared.
    for (int c = 1; c <= static_cast<int>(row.size()); ++c) {
        // Where CellPixels gives no pair, the fixed pair 200, 200 stands in. Two such cells look
        // equal here whatever they hold, so only the comparison with Expected can tell them apart.
        const auto pair = CellPixels(picture.At(c, 1));
        pixels.push_back(pair ? *pair : TPixelPair{200, 200});
    }
    return pixels;
}

struct TRowCase {
    const char* Name;
    std::vector<TCell> Row;
    std::vector<TCell> Expected;
};

TEST(ShortRows, BlocksOfOneColourBecomeSpacesWhereShorter)
{
    // A space shows its background alone, so its font colour is free and can be borrowed from a
    // neighbour to save a colour code. In the first case the space takes 4, 2 from the cell on its
    // left; in the fourth, the first cell takes 3, 2 from the cell on its right. In the run of 3,
    // 3 no neighbour shares the background, and the colours stay.
    const std::vector<TRowCase> cases = {
        {"a block between half blocks of its background",
         {C(Up, 4, 2), C(Full, 2, 2), C(Up, 5, 2)},
         {C(Up, 4, 2), C(U' ', 4, 2), C(Up, 5, 2)}},
        {"a run of one colour",
         {C(Up, 1, 0), C(Full, 3, 3), C(Full, 3, 3), C(Full, 3, 3), C(Up, 1, 0)},
         {C(Up, 1, 0), C(U' ', 3, 3), C(U' ', 3, 3), C(U' ', 3, 3), C(Up, 1, 0)}},
        {"the last block stays: a trailing space may be dropped",
         {C(Up, 4, 2), C(Full, 2, 2), C(Full, 2, 2)},
         {C(Up, 4, 2), C(Full, 2, 2), C(Full, 2, 2)}},
        {"trailing default blanks are not written, so the block before them stays",
         {C(Full, 2, 2), C(Up, 3, 2), C(Full, 7, 7), C(0), C(0)},
         {C(U' ', 3, 2), C(Up, 3, 2), C(Full, 7, 7), C(0), C(0)}},
        {"a block of two colours stays", {C(Full, 2, 3), C(Up, 1, 1)}, {C(Full, 2, 3), C(Up, 1, 1)}},
        {"a block in the default colours stays", {C(Full, D, D), C(Up, 1, 1)}, {C(Full, D, D), C(Up, 1, 1)}},
        {"other characters stay", {C(U'x', 2, 2), C(Up, 1, 1)}, {C(U'x', 2, 2), C(Up, 1, 1)}},
        {"an empty row", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShorterRow(c.Row), c.Expected) << c.Name;
        EXPECT_EQ(Shown(ShorterRow(c.Row)), Shown(c.Row)) << c.Name;
        EXPECT_LE(EncodeRow(ShorterRow(c.Row)).size(), EncodeRow(c.Row).size()) << c.Name;
    }
}

// Rows of random half-block pixels in a few colours (many equal pairs, so
// many full blocks), as an image import makes them.
TEST(ShortRows, RandomPixelRowsShowTheSameAndNeverGrow)
{
    // A fixed seed repeats the generator's sequence on each run, so a failing row number can be
    // looked up again.
    std::mt19937 random(26);
    const std::vector<std::uint8_t> colours = {0, 1, 2, 4, 5, 9, 10, 14, 15, 52, 88, 98, D};
    std::uniform_int_distribution<std::size_t> pick(0, colours.size() - 1);
    std::uniform_int_distribution<int> length(1, 60);
    std::size_t before = 0, after = 0;
    for (int n = 0; n < 2000; ++n) {
        std::vector<TCell> row;
        const int cols = length(random);
        std::uint8_t upper = colours[pick(random)], lower = colours[pick(random)];
        // Each half keeps its colour about two times in three, which makes runs. When the lower
        // half is redrawn, half the time it copies the upper one, giving the equal pairs that the
        // shortening works on.
        for (int c = 0; c < cols; ++c) {
            if (random() % 3 == 0)
                upper = colours[pick(random)];
            if (random() % 3 == 0)
                lower = random() % 2 ? upper : colours[pick(random)];
            row.push_back(PixelCell({upper, lower}));
        }
        const std::vector<TCell> shorter = ShorterRow(row);
        ASSERT_EQ(Shown(shorter), Shown(row)) << n;
        ASSERT_LE(EncodeRow(shorter).size(), EncodeRow(row).size()) << n;
        before += EncodeRow(row).size();
        after += EncodeRow(shorter).size();
    }
    // The saving over all rows together must exceed a tenth: with 1000 bytes before, 899 after
    // passes and 900 fails.
    EXPECT_LT(after, before * 9 / 10); // and pictures do get shorter
}

TEST(ShortRows, APictureIsRewrittenRowByRow)
{
    TPicture picture = PictureOf({{C(Full, 2, 2), C(Up, 1, 1)}, {C(Up, 3, 4), C(Full, 4, 4), C(Up, 5, 4)}});
    EXPECT_EQ(ShortenRows(picture), 2);
    EXPECT_EQ(picture.At(1, 1), C(U' ', 2, 2));
    EXPECT_EQ(picture.At(2, 2), C(U' ', 3, 4));
    // A second pass finds nothing left to change, so shortening is stable. LongestRowBytes is then
    // checked against the second row, the longer one.
    EXPECT_EQ(ShortenRows(picture), 0);
    EXPECT_EQ(LongestRowBytes(picture), static_cast<int>(EncodeRow(std::vector<TCell>{
                                                            picture.At(1, 2), picture.At(2, 2), picture.At(3, 2)})
                                                            .size()));
}

TEST(ShortRows, TheWidestWidthThatFits)
{
    // With 7 bytes a cell, 72 cells take 504 bytes and 73 take 511, over 510. In the shrinking
    // case 52 cells take exactly 300 and 53 take 305, but 54 take 290: a search climbing from 1
    // that stops at the first misfit would answer 52.
    const struct {
        const char* Name;
        int Chosen, Limit;
        std::function<int(int)> Bytes;
        int Expected;
    } cases[] = {
        {"fits as chosen", 80, 510, [](int w) { return 6 * w; }, 80},
        {"7 bytes a cell", 80, 510, [](int w) { return 7 * w; }, 72},
        {"exactly the limit", 85, 510, [](int w) { return 6 * w; }, 85},
        {"a fixed part", 200, 400, [](int w) { return 100 + 3 * w; }, 100},
        {"not even one cell", 10, 5, [](int w) { return 10 * w; }, 0},
        {"one cell", 10, 12, [](int w) { return 10 * w; }, 1},
        {"a row that shrinks just above", 100, 300, [](int w) { return w == 54 ? 290 : 5 * w + 40; }, 54},
        {"nothing chosen", 0, 300, [](int w) { return w; }, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WidestFittingWidth(c.Chosen, c.Limit, c.Bytes), c.Expected) << c.Name;
        // Never a width that does not fit, never above the chosen one.
        const int found = WidestFittingWidth(c.Chosen, c.Limit, c.Bytes);
        // Zero means that no width fits or none was chosen, so there is no row to measure.
        if (found > 0) {
            EXPECT_LE(c.Bytes(found), c.Limit) << c.Name;
            EXPECT_LE(found, c.Chosen) << c.Name;
        }
    }
}

} // namespace
