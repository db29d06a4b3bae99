#include "ColorMap.h"
#include "ConvertError.h"
#include "LineDecoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ⟨n⟩ in the cases below is the byte n.
const std::string K = "\x03"; // colour code
const std::string B = "\x02"; // bold toggle

struct TEncodeCase {
    std::string Name;
    std::string Text;
    std::vector<unsigned char> Pairs; // of columns 1.. of row 1
    std::string Line;
};

void PrintTo(const TEncodeCase& p, std::ostream* os)
{
    *os << p.Name;
}

class EncodeLineTest : public testing::TestWithParam<TEncodeCase> {};

TEST_P(EncodeLineTest, WritesACodeWherePairsChange)
{
    const TEncodeCase& p = GetParam();
    TIRCColorMap map(0, 0);
    for (std::size_t i = 0; i < p.Pairs.size(); ++i)
        map.SetPair(static_cast<int>(i) + 1, 1, p.Pairs[i]);
    EXPECT_EQ(map.EncodeLine(p.Text, 1), p.Line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeLineTest,
    testing::Values(
        TEncodeCase{"AllDefault", "Hello", {16, 16, 16, 16, 16}, "Hello"},
        TEncodeCase{"ChangeMidRow", "ABC ", {16, 16, 65, 65}, "AB" + K + "4,1C "},
        TEncodeCase{"FirstCellColoured", "X", {12}, K + "0,12X"},
        TEncodeCase{"BackToDefault", "ab", {65, 16}, K + "4,1a" + K + "1,0b"},
        TEncodeCase{"TwoDigitNumbers", "z", {0xFF}, K + "15,15z"},
        TEncodeCase{"BeyondTheMapIsDefault", "abc", {65}, K + "4,1a" + K + "1,0bc"},
        TEncodeCase{"Empty", "", {65}, ""},
        // A digit or comma right after a code is fenced off with two bold toggles.
        TEncodeCase{"DigitAfterCode", "5ab", {65, 65, 16}, K + "4,1" + B + B + "5a" + K + "1,0b"},
        TEncodeCase{"CommaAfterCode", ",", {65}, K + "4,1" + B + B + ","},
        TEncodeCase{"DigitWithoutCode", "12", {16, 16}, "12"},
        TEncodeCase{"DigitAfterPlainChar", "a5", {65, 65}, K + "4,1a5"}),
    [](const auto& info) { return info.param.Name; });

TEST(EncodeLineTest, ColoursAreLookedUpByPositionInTheText)
{
    // A cell of two characters shifts the next ones one column right.
    TIRCColorMap map(0, 0);
    map.SetPair(1, 1, 65);
    map.SetPair(2, 1, 16);
    map.SetPair(3, 1, 66);
    EXPECT_EQ(map.EncodeLine("ABC", 1), K + "4,1A" + K + "1,0B" + K + "4,2C");
}

struct TDecodeCase {
    std::string Name;
    std::string Line;
    std::string Plain;
    std::vector<unsigned char> Pairs; // of columns 1.. of row 1 afterwards
    unsigned char CurFont, CurBack;
};

void PrintTo(const TDecodeCase& p, std::ostream* os)
{
    *os << p.Name;
}

class DecodeLineTest : public testing::TestWithParam<TDecodeCase> {};

TEST_P(DecodeLineTest, GivesPlainTextAndColours)
{
    const TDecodeCase& p = GetParam();
    TIRCColorMap map(0, 0);
    EXPECT_EQ(map.DecodeLine(p.Line, 1), p.Plain);
    std::vector<unsigned char> pairs;
    for (int c = 1; c <= map.ColCount(); ++c)
        pairs.push_back(map.GetPair(c, 1));
    EXPECT_EQ(pairs, p.Pairs);
    EXPECT_EQ(map.CurFontColor(), p.CurFont);
    EXPECT_EQ(map.CurBackColor(), p.CurBack);
}

TEST_P(DecodeLineTest, GivesTheSameWhenFedInPieces)
{
    const TDecodeCase& p = GetParam();
    for (std::size_t size : {1, 2, 3}) {
        TIRCColorMap map(0, 0);
        std::string plain;
        TLineDecoder decoder(map, 1, plain);
        for (std::size_t at = 0; at < p.Line.size(); at += size)
            decoder.Feed(std::string_view(p.Line).substr(at, size));
        decoder.Finish();
        EXPECT_EQ(plain, p.Plain) << "pieces of " << size;
        for (std::size_t c = 0; c < p.Pairs.size(); ++c)
            EXPECT_EQ(map.GetPair(static_cast<int>(c) + 1, 1), p.Pairs[c]) << "pieces of " << size;
        EXPECT_EQ(map.CurFontColor(), p.CurFont);
        EXPECT_EQ(map.CurBackColor(), p.CurBack);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeLineTest,
    testing::Values(
        TDecodeCase{"Empty", "", "", {}, 1, 0},
        TDecodeCase{"BoldDropped", B + "Hi" + K + "4There", "HiThere",
                    {16, 16, 64, 64, 64, 64, 64}, 4, 0},
        TDecodeCase{"OneNumberKeepsBackground", K + "4,1X" + K + "5Y", "XY", {65, 81}, 5, 1},
        TDecodeCase{"CodeAtLineEndColoursNextCell", "AB" + K + "4,1", "AB", {16, 16, 65}, 4, 1},
        TDecodeCase{"OnlyACode", K + "4,1", "", {65}, 4, 1},
        TDecodeCase{"BareCodeChangesNothing", K + "X", "X", {16}, 1, 0},
        TDecodeCase{"BareCodeResetsNothing", K + "7,3" + K + "X", "X", {115}, 7, 3},
        TDecodeCase{"ThreeNumbersSetFontOnly", K + "4,1,2X", "X", {64}, 4, 0},
        TDecodeCase{"DigitAfterCodeJoinsIt", K + "4,15a" + K + "1,0b", "ab", {79, 16}, 1, 0},
        TDecodeCase{"CommaAfterCodeLost", K + "4,1,", "", {65}, 4, 1},
        TDecodeCase{"FenceEndsCode", K + "4,1" + B + B + "5", "5", {65}, 4, 1},
        TDecodeCase{"LargeNumbers", K + "20,20X", "X", {0x54}, 20, 20},
        TDecodeCase{"ControlBytesArePlain", std::string("a\0\x1b", 3), std::string("a\0\x1b", 3),
                    {16, 16, 16}, 1, 0},
        TDecodeCase{"SecondCodeOnSameCell", K + "4,1" + K + "5X", "X", {81}, 5, 1}),
    [](const auto& info) { return info.param.Name; });

TEST(DecodeLineTest, ColoursInForceStartAfreshOnEveryLine)
{
    TIRCColorMap map(0, 0);
    map.DecodeLine(K + "4,1X", 1);
    EXPECT_EQ(map.DecodeLine("Y", 2), "Y");
    EXPECT_EQ(map.GetPair(1, 2), 16);
}

TEST(DecodeLineTest, LeavesCellsAfterTheLastCharacterAlone)
{
    TIRCColorMap map(0, 0);
    map.SetPair(5, 1, 99);
    map.DecodeLine(K + "4,1ab", 1);
    EXPECT_EQ(map.GetPair(2, 1), 65);
    EXPECT_EQ(map.GetPair(3, 1), 16);
    EXPECT_EQ(map.GetPair(5, 1), 99);
}

TEST(DecodeLineTest, FailingCodeKeepsTheColoursSetBeforeIt)
{
    TIRCColorMap map(0, 0);
    try {
        map.DecodeLine("a" + K + "4,1b" + K + "5,,c" + K + "6d", 1);
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    EXPECT_EQ(map.GetPair(1, 1), 16);
    EXPECT_EQ(map.GetPair(2, 1), 65);
    EXPECT_EQ(map.GetPair(3, 1), 80); // the font of "5,," is set before its empty second item fails
    EXPECT_EQ(map.CurFontColor(), 5);
    EXPECT_EQ(map.CurBackColor(), 1);
    EXPECT_EQ(map.ColCount(), 3);     // nothing after the failing code
}

} // namespace
