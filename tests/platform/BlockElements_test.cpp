/*
 * Draws block characters into two adjoining cells of an image and samples the pixels, to check
 * which part of a cell takes the font colour. DrawBlockElement also says whether it handled the
 * character. The table covers halves, quarters and quadrants; separate tests cover the joint
 * between cells, the shades, and characters it must decline.
 */
#include "BlockElements.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QColor Font(255, 0, 0);
const QColor Back(0, 0, 255);

// Two cells of 12 x 16 side by side, each holding the character.
QImage TwoCells(char32_t ch, bool& drawn)
{
    QImage image(24, 16, QImage::Format_RGB32);
    // DrawBlockElement is given the font colour only, so the background has to be in the image
    // beforehand.
    image.fill(Back);
    QPainter painter(&image);
    // The result is kept for the first cell alone; the second cell is there for its pixels.
    drawn = DrawBlockElement(painter, QRect(0, 0, 12, 16), ch, Font);
    DrawBlockElement(painter, QRect(12, 0, 12, 16), ch, Font);
    return image;
}

struct TBlockCase {
    std::string Name;
    char32_t Char;
    // The cell's pixels as rows of 'F' (font), 'B' (background), sampled at
    // the middle of each quarter of the cell, rows then columns.
    std::vector<std::string> Quarters;
};

void PrintTo(const TBlockCase& p, std::ostream* os)
{
    *os << p.Name;
}

class BlockElementsTest : public testing::TestWithParam<TBlockCase> {};

TEST_P(BlockElementsTest, FillsItsPartOfTheCellWithTheFontColour)
{
    const TBlockCase& p = GetParam();
    bool drawn = false;
    const QImage image = TwoCells(p.Char, drawn);
    ASSERT_TRUE(drawn);
    for (int qy = 0; qy < 4; ++qy) {
        for (int qx = 0; qx < 4; ++qx) {
            const QColor expected = p.Quarters[std::size_t(qy)][std::size_t(qx)] == 'F' ? Font : Back;
            // A quarter is 3 by 4 pixels, sampled at its column 1 and row 2, away from its edges.
            // For the second cell, qx 2 and qy 3 give x = 12 + 6 + 1 = 19 and y = 12 + 2 = 14.
            for (int cell = 0; cell < 2; ++cell)
                EXPECT_EQ(image.pixelColor(cell * 12 + qx * 3 + 1, qy * 4 + 2), expected)
                    << "quarter " << qx << "," << qy << " of cell " << cell;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockElementsTest,
    testing::Values(TBlockCase{"UpperHalf", U'\u2580', {"FFFF", "FFFF", "BBBB", "BBBB"}},
                    TBlockCase{"LowerHalf", U'\u2584', {"BBBB", "BBBB", "FFFF", "FFFF"}},
                    TBlockCase{"Full", U'\u2588', {"FFFF", "FFFF", "FFFF", "FFFF"}},
                    TBlockCase{"LeftHalf", U'\u258C', {"FFBB", "FFBB", "FFBB", "FFBB"}},
                    TBlockCase{"RightHalf", U'\u2590', {"BBFF", "BBFF", "BBFF", "BBFF"}},
                    TBlockCase{"LowerQuarter", U'\u2582', {"BBBB", "BBBB", "BBBB", "FFFF"}},
                    TBlockCase{"LeftQuarter", U'\u258E', {"FBBB", "FBBB", "FBBB", "FBBB"}},
                    TBlockCase{"QuadrantLowerRight", U'\u2597', {"BBBB", "BBBB", "BBFF", "BBFF"}},
                    TBlockCase{"QuadrantsDiagonal", U'\u259A', {"FFBB", "FFBB", "BBFF", "BBFF"}},
                    TBlockCase{"ThreeQuadrants", U'\u259F', {"BBFF", "BBFF", "FFFF", "FFFF"}}),
    [](const auto& info) { return info.param.Name; });

// Neighbouring blocks meet without a seam: a row of upper halves is one band.
TEST(BlockElementsTest, NeighboursMeetWithoutASeam)
{
    bool drawn = false;
    const QImage image = TwoCells(U'\u2580', drawn);
    // Crosses the joint between x 11 and 12. Rows 7 and 8 are the last of the upper half and the
    // first of the lower; exact colours there rule out a blended edge.
    for (int x = 0; x < 24; ++x) {
        EXPECT_EQ(image.pixelColor(x, 0), Font) << x;
        EXPECT_EQ(image.pixelColor(x, 7), Font) << x;
        EXPECT_EQ(image.pixelColor(x, 8), Back) << x;
    }
}

TEST(BlockElementsTest, ShadesMixDotsOfBothColours)
{
    for (char32_t shade : {U'\u2591', U'\u2592', U'\u2593'}) {
        bool drawn = false;
        const QImage image = TwoCells(shade, drawn);
        ASSERT_TRUE(drawn);
        int fontPixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 12; ++x)
                fontPixels += image.pixelColor(x, y) == Font ? 1 : 0;
        // The dot pattern is left open: of the first cell's 192 pixels, some but not all must have
        // the font colour.
        EXPECT_GT(fontPixels, 0);
        EXPECT_LT(fontPixels, 12 * 16);
    }
}

TEST(BlockElementsTest, OtherCharactersAreLeftToTheFont)
{
    // U+257F and U+25A0 lie just outside the block elements, U+2580 to U+259F, and so test both
    // ends of the range.
    for (char32_t ch : {U'A', U'\u00B7', U'\u257F', U'\u25A0'}) {
        // Starts as true, so that the false expected below can only come from the call.
        bool drawn = true;
        const QImage image = TwoCells(ch, drawn);
        EXPECT_FALSE(drawn);
        EXPECT_EQ(image.pixelColor(6, 8), Back);
    }
}

} // namespace
