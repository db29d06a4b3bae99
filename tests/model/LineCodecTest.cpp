/*
 * Checks the translation between lines of text with colour codes and the colour map that holds one
 * pair per cell. A pair is font * 16 + background, so 65 is font 4 on background 1, and the
 * default 16 is font 1 on background 0. EncodeLine reads pairs from a row and writes a code where
 * they change; DecodeLine strips the codes, stores the pairs and leaves the colours in force
 * readable on the map. Most maps start at 0 x 0, so their final width shows how far a call wrote.
 */
#include "ColorMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// ⟨n⟩ in the cases below is the byte n.
const std::string K = "\x03"; // colour code
// Kept apart from the text that follows it, because a hex escape takes in all the hex digits after
// it: "\x02" and "ab" in one literal would be a single escape.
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
    // SetPair grows the empty map, so it ends up just as wide as the pairs given; characters
    // beyond that read the default.
    TIRCColorMap map(0, 0);
    for (std::size_t i = 0; i < p.Pairs.size(); ++i)
        map.SetPair(static_cast<int>(i) + 1, 1, p.Pairs[i]);
    EXPECT_EQ(map.EncodeLine(p.Text, 1), p.Line);
}

// A row starts from the default pair, so "ABC " with 16, 16, 65, 65 gets no code before 'A' and
// "4,1" before 'C'. Going back to the default writes "1,0", not a bare code. The fence is needed
// because "4,1" followed directly by the text "5" would read as background 15.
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
    // May be longer than Plain: a code at the end of the line also colours the cell after the
    // text.
    std::vector<unsigned char> Pairs; // of columns 1.. of row 1 afterwards
    // The colours left in force when the line ends, after any reset or swap.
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
    // Every column of the grown map is compared, so a cell written too far fails as surely as a
    // wrong colour.
    for (int c = 1; c <= map.ColCount(); ++c)
        pairs.push_back(map.GetPair(c, 1));
    EXPECT_EQ(pairs, p.Pairs);
    EXPECT_EQ(map.CurFontColor(), p.CurFont);
    EXPECT_EQ(map.CurBackColor(), p.CurBack);
}

TEST_P(DecodeLineTest, GivesTheSameOnAMapThatHasTheCells)
{
    const TDecodeCase& p = GetParam();
    // The map is already larger than the text, and row 2 is used, so the decoder must neither
    // resize it nor write to a fixed row.
    TIRCColorMap map(40, 3);
    EXPECT_EQ(map.DecodeLine(p.Line, 2), p.Plain);
    for (int c = 1; c <= 40; ++c) {
        const std::size_t i = static_cast<std::size_t>(c - 1);
        // Past the listed pairs the cells must still hold the default they were created with.
        EXPECT_EQ(map.GetPair(c, 2), i < p.Pairs.size() ? p.Pairs[i] : 16) << "column " << c;
    }
    EXPECT_EQ(map.ColCount(), 40);
    EXPECT_EQ(map.CurFontColor(), p.CurFont);
    EXPECT_EQ(map.CurBackColor(), p.CurBack);
}

// "4,1X" then "5Y" gives 65 and 81: the second code has no background, so 1 stays. "123" is font
// 12 and the text "3", pair 192. Reverse swaps the two colours, 65 to 20, and a second one swaps
// them back. In Utf8Malformed the byte ff and the cut-off e2 96 give one replacement each, so five
// cells in all. Literals are split after a hex escape where the next character is a hex digit, and
// the strings holding a zero byte pass their length, since the plain constructor would stop there.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeLineTest,
    testing::Values(
        TDecodeCase{"Empty", "", "", {}, 1, 0},
        TDecodeCase{"BoldDropped", B + "Hi" + K + "4There", "HiThere",
                    {16, 16, 64, 64, 64, 64, 64}, 4, 0},
        TDecodeCase{"OneNumberKeepsBackground", K + "4,1X" + K + "5Y", "XY", {65, 81}, 5, 1},
        TDecodeCase{"CodeAtLineEndColoursNextCell", "AB" + K + "4,1", "AB", {16, 16, 65}, 4, 1},
        TDecodeCase{"OnlyACode", K + "4,1", "", {65}, 4, 1},
        TDecodeCase{"SecondCodeOnSameCell", K + "4,1" + K + "5X", "X", {81}, 5, 1},
        TDecodeCase{"FenceEndsCode", K + "4,1" + B + B + "5", "5", {65}, 4, 1},
        TDecodeCase{"ControlBytesArePlain", std::string("a\0\x1b\t", 4),
                    std::string("a\0\x1b\t", 4), {16, 16, 16, 16}, 1, 0},
        // At most two digits per number: the rest is text.
        TDecodeCase{"TwoDigitsAtMost", K + "15,0102:59", "02:59", {241, 241, 241, 241, 241}, 15, 1},
        TDecodeCase{"ThirdFontDigitIsText", K + "123", "3", {192}, 12, 0},
        TDecodeCase{"TwoDigitFontThenLetter", K + "4,15a" + K + "1,0b", "ab", {79, 16}, 1, 0},
        TDecodeCase{"LeadingZeros", K + "04,01x", "x", {65}, 4, 1},
        // A comma belongs to the code only before a digit.
        TDecodeCase{"CommaAfterFullCodeIsText", K + "4,1,2X", ",2X", {65, 65, 65}, 4, 1},
        TDecodeCase{"CommaAfterFontOnlyIsText", K + "0,,x", ",,x", {0, 0, 0}, 0, 0},
        TDecodeCase{"CommaAtLineEndIsText", K + "4,1,", ",", {65}, 4, 1},
        TDecodeCase{"BackgroundOnly", "a" + K + ",10b", "ab", {16, 26}, 1, 10},
        TDecodeCase{"BackgroundOnlyKeepsFont", K + "4x" + K + ",2y", "xy", {64, 66}, 4, 2},
        // A bare code resets the colours in force.
        TDecodeCase{"BareCodeResets", K + "7,3a" + K + "b", "ab", {115, 16}, 1, 0},
        TDecodeCase{"BareCodeAtStart", K + "X", "X", {16}, 1, 0},
        TDecodeCase{"CommaAfterBareCodeIsText", K + "7,3a" + K + ",b", "a,b", {115, 16, 16}, 1, 0},
        // Formatting bytes are never cells.
        TDecodeCase{"FormattingDropped", "a\x1d" "b\x1f" "c\x1e" "d\x11" "e", "abcde",
                    {16, 16, 16, 16, 16}, 1, 0},
        TDecodeCase{"ResetByte", K + "4,1a\x0f" "b", "ab", {65, 16}, 1, 0},
        TDecodeCase{"ReverseByte", K + "4,1a\x16" "b\x16" "c", "abc", {65, 20, 65}, 4, 1},
        TDecodeCase{"HexFont", "\x04" "FF0000a", "a", {64}, 4, 0},
        TDecodeCase{"HexFontAndBack", "\x04" "ff0000,0000FFa", "a", {76}, 4, 12},
        TDecodeCase{"HexTooShortResets", K + "4,1\x04" "FFa", "FFa", {16, 16, 16}, 1, 0},
        TDecodeCase{"HexBadBackIsText", "\x04" "FF0000,00x", ",00x", {64, 64, 64, 64}, 4, 0},
        // Numbers 16..98 take the nearest palette colour, 99 the default.
        TDecodeCase{"ExtendedColours", K + "52,56X", "X", {73}, 4, 9},
        TDecodeCase{"ExtendedGreys", K + "98,88X", "X", {1}, 0, 1},
        TDecodeCase{"DefaultColour", K + "4,1a" + K + "99,99b", "ab", {65, 16}, 1, 0},
        // UTF-8 text: one cell per character; a malformed byte is U+FFFD.
        TDecodeCase{"Utf8Blocks", K + "4,1\u2580\u2584" + K + "1,0\u2588", "\u2580\u2584\u2588",
                    {65, 65, 16}, 1, 0},
        TDecodeCase{"Utf8Malformed", "a\xff\xe2\x96" "b", "a\uFFFD\uFFFD\uFFFD" "b",
                    {16, 16, 16, 16, 16}, 1, 0},
        TDecodeCase{"Utf8CutByCode", "\xe2" + K + "4x", "\uFFFDx", {16, 64}, 4, 0}),
    [](const auto& info) { return info.param.Name; });

TEST(DecodeLineTest, ReadsWindows1252ByteByByte)
{
    TIRCColorMap map(0, 0);
    // The same last three bytes would be one block character in UTF-8; here each is a character of
    // its own, making five cells. The result is UTF-8 in either case.
    EXPECT_EQ(map.DecodeLine("\xb7\x80" + K + "4\xe2\x96\x80", 1, ETextEncoding::Ansi),
              "\u00b7\u20ac\u00e2\u2013\u20ac");
    EXPECT_EQ(map.ColCount(), 5);
    // Column 3 is the first character after the code: font 4 on the default background 0 is 64.
    EXPECT_EQ(map.GetPair(3, 1), 64);
}

TEST(DecodeLineTest, ColoursInForceStartAfreshOnEveryLine)
{
    TIRCColorMap map(0, 0);
    map.DecodeLine(K + "4,1X", 1);
    // The first line ended with 4,1 in force, yet this one starts from the default again.
    EXPECT_EQ(map.DecodeLine("Y", 2), "Y");
    EXPECT_EQ(map.GetPair(1, 2), 16);
}

TEST(DecodeLineTest, LeavesCellsAfterTheLastCharacterAlone)
{
    TIRCColorMap map(0, 0);
    // Widens the row to five columns, leaving 3 and 4 at the default and a mark in column 5.
    map.SetPair(5, 1, 99);
    map.DecodeLine(K + "4,1ab", 1);
    EXPECT_EQ(map.GetPair(2, 1), 65);
    EXPECT_EQ(map.GetPair(3, 1), 16);
    // Decoding a shorter line over an old one does not clear the rest of the row; a caller that
    // reuses a map must do that itself.
    EXPECT_EQ(map.GetPair(5, 1), 99);
}

} // namespace
