#include "ColorMap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ColorMapTest, PaletteAndCaptions)
{
    EXPECT_EQ(IRCPalette[0], (TRGB{255, 255, 255}));
    EXPECT_EQ(IRCPalette[1], (TRGB{0, 0, 0}));
    EXPECT_EQ(IRCPalette[5], (TRGB{128, 64, 0}));
    EXPECT_EQ(IRCPalette[10], (TRGB{64, 128, 128}));
    EXPECT_EQ(IRCPalette[15], (TRGB{192, 192, 192}));
    EXPECT_STREQ(IRCColorNames[0], "Bianco");
    EXPECT_STREQ(IRCColorNames[2], "Blu Scuro");
    EXPECT_STREQ(IRCColorNames[15], "Grigio Chiaro");
}

TEST(ColorMapTest, NewMapIsBlackOnWhiteEverywhere)
{
    const TIRCColorMap map(20, 15);
    EXPECT_EQ(map.CurFontColor(), 1);
    EXPECT_EQ(map.CurBackColor(), 0);
    for (auto [c, r] : {std::pair{1, 1}, {20, 15}, {21, 15}, {0, 0}, {300, 300}}) {
        EXPECT_EQ(map.GetPair(c, r), 16);
        EXPECT_EQ(map.GetFontColor(c, r), 1);
        EXPECT_EQ(map.GetBackColor(c, r), 0);
    }
}

TEST(ColorMapTest, GrowingWriteLeavesOtherNewCellsDefault)
{
    TIRCColorMap map(2, 2);
    map.SetFontColor(5, 4, 7);
    EXPECT_EQ(map.GetPair(5, 4), 7 * 16);
    EXPECT_EQ(map.GetPair(4, 4), 16);
    EXPECT_EQ(map.GetPair(5, 3), 16);
    EXPECT_EQ(map.GetPair(6, 4), 16);
}

struct TNibbleCase {
    bool Font;         // SetFontColor, else SetBackColor
    unsigned char Start;
    unsigned char N;
    unsigned char Pair; // afterwards
};

void PrintTo(const TNibbleCase& p, std::ostream* os)
{
    *os << (p.Font ? "font " : "background ") << int(p.N) << " on " << int(p.Start);
}

class ColorMapNibbleTest : public testing::TestWithParam<TNibbleCase> {};

TEST_P(ColorMapNibbleTest, SetsOneNibbleModulo256AndRecordsTheNumber)
{
    const TNibbleCase& p = GetParam();
    TIRCColorMap map(3, 3);
    map.SetPair(2, 2, p.Start);
    if (p.Font) {
        map.SetFontColor(2, 2, p.N);
        EXPECT_EQ(map.CurFontColor(), p.N);
    } else {
        map.SetBackColor(2, 2, p.N);
        EXPECT_EQ(map.CurBackColor(), p.N);
    }
    EXPECT_EQ(map.GetPair(2, 2), p.Pair);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorMapNibbleTest,
                         testing::Values(TNibbleCase{true, 16, 4, 64},
                                         TNibbleCase{true, 16, 20, 64},   // font 20 mod 16
                                         TNibbleCase{true, 16, 16, 0},
                                         TNibbleCase{true, 44, 4, 76},    // background kept
                                         TNibbleCase{false, 16, 15, 31},
                                         TNibbleCase{false, 16, 16, 32},  // carries into the font
                                         TNibbleCase{false, 16, 20, 36},
                                         TNibbleCase{false, 255, 255, 239},
                                         TNibbleCase{false, 44, 7, 39}));

struct TCodeCase {
    std::string Code;
    unsigned char Pair;   // of the cell afterwards (it starts at 16)
    unsigned char Font;   // CurFontColor afterwards (starts at 9)
    unsigned char Back;   // CurBackColor afterwards (starts at 9)
};

class ApplyColorCodeTest : public testing::TestWithParam<TCodeCase> {};

TEST_P(ApplyColorCodeTest, ReadsTheCodeAsTheDecoderDoes)
{
    const TCodeCase& p = GetParam();
    TIRCColorMap map(3, 3);
    map.SetFontColor(3, 3, 9); // sets the colours in force to 9, 9 so changes show
    map.SetBackColor(3, 3, 9);
    map.ApplyColorCode(1, 1, p.Code);
    EXPECT_EQ(map.GetPair(1, 1), p.Pair);
    EXPECT_EQ(map.CurFontColor(), p.Font);
    EXPECT_EQ(map.CurBackColor(), p.Back);
}

void PrintTo(const TCodeCase& p, std::ostream* os)
{
    *os << "code \"" << p.Code << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyColorCodeTest,
    testing::Values(TCodeCase{"4", 64, 4, 9},
                    TCodeCase{"4,1", 65, 4, 1},
                    TCodeCase{"4,1,2", 65, 4, 1},  // what follows the code is not read
                    TCodeCase{"4,", 64, 4, 9},     // a comma without a digit is not part of it
                    TCodeCase{"", 16, 1, 0},       // bare: back to the default colours
                    TCodeCase{",", 16, 1, 0},
                    TCodeCase{"x,1", 16, 1, 0},
                    TCodeCase{"1,0", 16, 1, 0},
                    TCodeCase{",1", 17, 9, 1},     // background only
                    TCodeCase{"04,01", 65, 4, 1},  // leading zeros
                    TCodeCase{"0004,0001", 0, 0, 9}, // two digits at most: font 00
                    TCodeCase{"300,1", 80, 5, 9},  // 30, olive, nearest to brown
                    TCodeCase{"20", 48, 3, 9},     // dark green, nearest to green
                    TCodeCase{"1,20", 19, 1, 3},   // no carry into the font
                    TCodeCase{"4,99", 64, 4, 0},   // 99: the default colour
                    TCodeCase{"99", 16, 1, 9}));

} // namespace
