/*
 * Checks the bytes EncodeRow makes of a row of coloured cells, and that TPictureDecoder turns them
 * back into the same cells. The table test compares the exact bytes and then decodes them; the
 * random test only decodes, which tells nothing about length but reaches combinations the table
 * lacks. Both bring the source cells into the form the decoder returns before comparing. The
 * decoder must be given the encoding the row was written in, and Start, Feed and Finish run in
 * that order before the cells are read.
 */
#include "RowWriter.h"

#include "CellText.h"
#include "PictureDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Starts a colour: a font number of one or two digits, then optionally a comma and a background
// number. With no number after it, both colours go back to the default.
const std::string K = "\x03";
// Drops the colours and takes no number, so a digit or comma may follow it as text, where a bare K
// could claim it.
const std::string O = "\x0f";
// Bold switched on and off again: it leaves the cells as they are, yet keeps apart two bytes that
// must not meet.
const std::string Fence = "\x02\x02";

// One row and the exact bytes expected for it. A case that names no encoding is written as UTF-8.
struct TWriteCase {
    const char* Name;
    std::vector<TCell> Cells;
    std::string Bytes;
    ETextEncoding Encoding = ETextEncoding::Utf8;
};

void PrintTo(const TWriteCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RowWriterCases : public testing::TestWithParam<TWriteCase> {};

// Each row is written with the shortest codes, and reads back as the same
// cells (empty cells as spaces, trailing default empties left out).
TEST_P(RowWriterCases, WritesTheShortestCodes)
{
    const TWriteCase& p = GetParam();
    const std::string bytes = EncodeRow(p.Cells, p.Encoding);
    EXPECT_EQ(bytes, p.Bytes);

    std::vector<TCell> expected = p.Cells;
    // Has to run before empties become spaces: afterwards an empty at the end would look like a
    // typed space, which is kept. A coloured empty does not match and ends the loop.
    while (!expected.empty() && expected.back() == TCell{0, D, D})
        expected.pop_back();
    for (TCell& cell : expected)
        if (cell.Char == 0)
            cell.Char = U' ';
    TPictureDecoder decoder(INT_MAX, p.Encoding);
    decoder.Start();
    decoder.Feed(bytes);
    decoder.Finish();
    EXPECT_EQ(decoder.Cells(), expected);
}

// A number takes at most two digits, so a digit as text forces padding: font 5 before a 7 is
// written 057, while font 13 needs none and gives 137. A font number alone keeps the background,
// so going from 4,1 to font 4 on the default background needs O first. Byte 0x16 swaps font and
// background, so 1,4 after 4,1 costs one byte. Strings with a NUL state their length, since a
// plain literal would end there, and "\x1a" "b" is split because b would be read as a hex digit.
const TWriteCase WriteCases[] = {
    {"PlainText", Row(U"Hello"), "Hello"},
    {"NoCells", {}, ""},
    {"BothNumbersAtTheStart", Row(U"ab", 4, 1), K + "4,1ab"},
    {"OnlyTheFontChanges", {C('a', 4, 1), C('b', 5, 1)}, K + "4,1a" + K + "5b"},
    {"TheBackgroundChanges", {C('a', 4, 1), C('b', 4, 2)}, K + "4,1a" + K + "4,2b"},
    {"BothChange", {C('a', 4, 1), C('b', 12, 13)}, K + "4,1a" + K + "12,13b"},
    {"FontOnlyOnTheDefaultBackground", {C('a', 4), C('b', 5)}, K + "4a" + K + "5b"},
    {"DigitAfterTheFontIsPadded", {C('a', 4, 1), C('7', 5, 1)}, K + "4,1a" + K + "057"},
    {"DigitAfterTheBackgroundIsPadded", {C('7', 4, 1)}, K + "4,017"},
    {"TwoDigitNumberNeedsNoPadding", {C('a', 4, 1), C('7', 13, 1), C('8', 13, 12)},
     K + "4,1a" + K + "137" + K + "13,128"},
    {"CommaAfterTheFontIsFenced", {C('a', 4, 1), C(',', 5, 1)}, K + "4,1a" + K + "5" + Fence + ","},
    {"CommaAfterTheBackgroundNeedsNothing", {C(',', 4, 1)}, K + "4,1,"},
    {"CommaAfterATwoDigitFont", {C(',', 12)}, K + "12" + Fence + ","},
    {"ResetToTheDefaultBeforeALetter", {C('a', 4, 1), C('b')}, K + "4,1a" + K + "b"},
    {"ResetBeforeADigit", {C('a', 4, 1), C('7')}, K + "4,1a" + O + "7"},
    {"ResetBeforeAComma", {C('a', 4, 1), C(',')}, K + "4,1a" + O + ","},
    {"DefaultFontBesideANumberedBackground", {C('a', 4, 1), C('b', D, 1)}, K + "4,1a" + K + "99b"},
    {"DefaultFontAndADigit", {C('a', 4, 1), C('7', D, 1)}, K + "4,1a" + K + "997"},
    {"DefaultBackgroundBesideANumberedFont", {C('a', 4, 1), C('b', 4, D)}, K + "4,1a" + O + K + "4b"},
    {"DefaultBackgroundAndADigit", {C('a', 4, 1), C('7', 5, D)}, K + "4,1a" + O + K + "057"},
    {"DefaultFontOnANewBackground", {C('a', 4, 1), C('b', D, 2)}, K + "4,1a" + K + "99,2b"},
    {"DefaultColoursAreNeverOneOnZero", {C('a'), C('b', 4), C('c')}, "a" + K + "4b" + K + "c"},
    {"ExplicitOneOnZero", Row(U"ab", 1, 0), K + "1,0ab"},
    {"ExtendedNumbers", {C('a', 52, 98), C('b', 88, 98)}, K + "52,98a" + K + "88b"},
    {"EmptyCellIsASpace", {C(0, 4, 1), C('x', 4, 1)}, K + "4,1 x"},
    {"TrailingDefaultEmptiesLeftOut", {C('a'), C(0), C(0)}, "a"},
    {"DefaultEmptiesInsideKept", {C('a'), C(0), C('b')}, "a b"},
    {"ColouredEmptiesAtTheEndKept", {C('a'), C(0, 4, 1), C(0)}, "a" + K + "4,1 "},
    {"OnlyDefaultEmpties", {C(0), C(0)}, ""},
    {"DefaultSpacesAtTheEndKept", Row(U"a  "), "a  "},
    {"Utf8", Row(U"\u2580\u2584", 4, 1), K + "4,1\u2580\u2584"},
    {"Windows1252", Row(U"\u20ac\u00e9"), "\x80\xe9", ETextEncoding::Ansi},
    {"NulIsItsByte", {C('a'), C(NulChar), C('b')}, std::string("a\0b", 3)},
    {"NulInAnsi", {C(NulChar, 4)}, K + std::string("4\0", 2), ETextEncoding::Ansi},
    {"CtrlZBeforeTextNeedsNothing", Row(U"a\x1a" "b"), "a\x1a" "b"},
    {"CtrlZStartingTheRowIsFenced", Row(U"\x1a" "b"), Fence + "\x1a" "b"},
    {"CtrlZEndingTheRowIsFenced", Row(U"a\x1a"), "a\x1a" + Fence},
    {"CtrlZBeforeCtrlZIsFenced", Row(U"a\x1a\x1a" "b"), "a\x1a" + Fence + "\x1a" "b"},
    {"CtrlZBeforeACodeNeedsNothing", {C('a'), C(0x1a), C('b', 4)}, "a\x1a" + K + "4b"},
    {"ReverseSwapsTheColoursBack", {C('x', 13), C(' ', D, 13), C('y', 13)}, K + "13x\x16 \x16y"},
    {"ReverseOfTwoNumbers", {C('x', 4, 1), C('y', 1, 4), C('z', 4, 1)}, K + "4,1x\x16y\x16z"},
    {"NoReverseBeforeACode", {C('x', 4, 1), C('y', 7, 4)}, K + "4,1x" + K + "7,4y"},
    {"ACodeAfterReverseTurnsItOffFirst", {C('x', 13), C(' ', D, 13), C('y', 4, 13)},
     K + "13x\x16 \x16" + K + "4,13y"},
    {"ReverseNotShorterIsNotUsed", {C('x', 4, 1), C('y', 5, 1)}, K + "4,1x" + K + "5y"},
};

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, RowWriterCases, testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RowWriterTest, AppendsToWhatIsThere)
{
    std::string out = "x";
    // This overload writes at the end of the string it is given and leaves the earlier text alone.
    EncodeRow(Row(U"ab", 4, 1), out);
    EXPECT_EQ(out, "x" + K + "4,1ab");
}

// Random pictures of characters that codes could take for their own (digits
// and commas) in random colours read back cell for cell, in both encodings.
TEST(RowWriterTest, RandomRowsReadBackAsTheSameCells)
{
    // A fixed seed, used with plain remainders instead of the library's distributions, gives the
    // same rows with every standard library, so a failing row comes back on the next run.
    std::mt19937 random(20261216);
    // Characters beyond Windows-1252 only where the row is written as UTF-8.
    const std::u32string ansiChars = std::u32string(U"0123456789,,,,  ab\u00e9\u20ac\x7f\x1a") + NulChar;
    const std::u32string utf8Chars = ansiChars + U"\u2580\u2584\u2588";
    for (int round = 0; round < 3000; ++round) {
        // Even rounds are written as UTF-8 and odd ones as Windows-1252, 1500 of each.
        const ETextEncoding encoding = round % 2 ? ETextEncoding::Ansi : ETextEncoding::Utf8;
        const std::u32string& chars = round % 2 ? ansiChars : utf8Chars;
        // From 0 to 39 cells, so rows without cells are met too.
        const std::size_t length = random() % 40;
        std::vector<TCell> cells;
        for (std::size_t i = 0; i < length; ++i) {
            // One draw in four gives D, one in four 0 to 15, and the rest 0 to 98. The remainders
            // stop short of 99, the number that the codes use for the default.
            const auto color = [&] {
                const unsigned kind = random() % 4;
                return static_cast<std::uint8_t>(kind == 0 ? D : kind == 1 ? random() % 16 : random() % 99);
            };
            // Few colours in a row, so that codes also meet unchanged neighbours.
            TCell cell = cells.empty() || random() % 3 == 0 ? TCell{0, color(), color()} : cells.back();
            // 0 is an empty cell and reads back as a space; NulChar, in both lists, is a character
            // of its own and reads back as itself.
            cell.Char = random() % 8 == 0 ? 0 : chars[random() % chars.size()];
            // On a cell copied from its neighbour this changes the font alone, the case in which a
            // code can leave out the background.
            if (random() % 5 == 0)
                cell.Font = color();
            cells.push_back(cell);
        }
        const std::string bytes = EncodeRow(cells, encoding);

        std::vector<TCell> expected = cells;
        while (!expected.empty() && expected.back() == TCell{0, D, D})
            expected.pop_back();
        for (TCell& cell : expected)
            if (cell.Char == 0)
                cell.Char = U' ';
        TPictureDecoder decoder(INT_MAX, encoding);
        decoder.Start();
        decoder.Feed(bytes);
        decoder.Finish();
        // Ends the test at the first row that differs and shows its bytes.
        ASSERT_EQ(decoder.Cells(), expected) << testing::PrintToString(bytes);
    }
}

} // namespace
