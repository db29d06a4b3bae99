/*
 * Checks that lines of text with colour codes turn into the right cells, and that cutting a line
 * into pieces changes nothing. A decoder is used in a fixed order: Start, any number of Feed
 * calls, Finish, and then its results are read. The table cases go through Decode, which makes a
 * new decoder each time. The later tests drive the decoder by hand to reuse one across lines,
 * limit its columns or ask about codes left at the end.
 */
#include "PictureDecoder.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Kept as a string of its own so that digits can follow it: written in one literal, the digits
// after \x03 would be read as part of the escape.
const std::string K = "\x03";

std::vector<TCell> Decode(std::string_view line, ETextEncoding encoding, std::size_t piece = 0,
                          int maxCols = INT_MAX)
{
    TPictureDecoder decoder(maxCols, encoding);
    decoder.Start();
    // Zero stands for the whole line. One more than its length keeps the step above zero even for
    // an empty line, for which the loop does not run at all.
    if (piece == 0)
        piece = line.size() + 1;
    for (std::size_t at = 0; at < line.size(); at += piece)
        decoder.Feed(line.substr(at, piece));
    // Settles what is still open at the end of the line, such as a UTF-8 sequence cut short or a
    // comma that might have led to a background number.
    decoder.Finish();
    return decoder.Cells();
}

struct TDecodeCase {
    const char* Name;
    std::string Line;
    std::vector<TCell> Cells;
    // Comes last with a default, so that only the Windows-1252 rows have to name an encoding.
    ETextEncoding Encoding = ETextEncoding::Utf8;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// TDecodeCase. Failures then show the name instead of the raw bytes.
void PrintTo(const TDecodeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PictureDecoderCases : public testing::TestWithParam<TDecodeCase> {};

// Every line reads the same whole and fed in pieces of any size.
TEST_P(PictureDecoderCases, ReadsAsIrcClientsShowIt)
{
    const TDecodeCase& p = GetParam();
    // Small pieces cut between a code and its digits, around the comma and inside a multibyte
    // character, so the decoder has to carry its state from one Feed to the next.
    for (std::size_t piece : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(3)})
        EXPECT_EQ(Decode(p.Line, p.Encoding, piece), p.Cells) << "pieces of " << piece;
}

// A number takes two digits at most: 123 is font 12 and the text 3, and 1,234 is font 1,
// background 23 and the text 4. A comma belongs to the code only if a digit follows. 99 resets
// just the half it is given for. A hex code without six digits resets both colours, and what
// follows it is text.
const TDecodeCase DecodeCases[] = {
    {"PlainTextInTheDefaultColours", "ab", {C('a'), C('b')}},
    {"BothNumbers", K + "4,1ab", {C('a', 4, 1), C('b', 4, 1)}},
    {"CodeAfterTheLastCharacterMakesNoCell", "a" + K + "5", {C('a')}},
    {"CodesAndResetsAfterTheLastCharacter", "a" + K + "5,2\x0f\x02" + K, {C('a')}},
    {"LineOfCodesOnly", K + "4,1" + K + "5", {}},
    {"FontOnlyKeepsTheBackground", K + "4,1a" + K + "5b", {C('a', 4, 1), C('b', 5, 1)}},
    {"BackgroundOnly", K + "5a" + K + ",2b", {C('a', 5, D), C('b', 5, 2)}},
    {"BareCodeResets", K + "5,2a" + K + "b", {C('a', 5, 2), C('b')}},
    {"ResetByte", K + "5,2a\x0f" "b", {C('a', 5, 2), C('b')}},
    {"NinetyNineIsTheDefault", K + "99,99a" + K + "4,99b" + K + "99,3c",
     {C('a'), C('b', 4, D), C('c', D, 3)}},
    {"ExtendedNumbersKept", K + "52,98a" + K + "16,88b", {C('a', 52, 98), C('b', 16, 88)}},
    {"TwoDigitsAtMost", K + "123", {C('3', 12, D)}},
    {"TwoDigitsAtMostInTheBackground", K + "1,234", {C('4', 1, 23)}},
    {"LeadingZero", K + "04,01x", {C('x', 4, 1)}},
    {"CommaWithoutDigitIsACharacter", K + "4,x", {C(',', 4, D), C('x', 4, D)}},
    {"BareCodeBeforeComma", K + "4a" + K + ",x", {C('a', 4, D), C(','), C('x')}},
    {"ReverseSwaps", K + "4,1a\x16" "b\x16" "c", {C('a', 4, 1), C('b', 1, 4), C('c', 4, 1)}},
    {"ReverseOfTheDefault", "\x16" "a", {C('a')}},
    {"HexColourNearestNumber", "\x04" "FF0000a\x04" "000000,FFFFFFb", {C('a', 4, D), C('b', 1, 0)}},
    {"HexWithoutSixDigitsResets", K + "4,1a\x04" "zz", {C('a', 4, 1), C('z'), C('z')}},
    {"FormattingBytesShowNothing", "a\x02\x1d\x1f\x1e\x11" "b", {C('a'), C('b')}},
    {"BoldFenceEndsACode", K + "4\x02\x02" ",5", {C(',', 4, D), C('5', 4, D)}},
    {"Utf8Characters", K + "4,1\u2580\u2584\u2588", {C(U'\u2580', 4, 1), C(U'\u2584', 4, 1), C(U'\u2588', 4, 1)}},
    {"MalformedUtf8", "a\x80" "b\xe2\x96", {C('a'), C(0xFFFD), C('b'), C(0xFFFD), C(0xFFFD)}},
    {"Windows1252", "\x80\xb7\xe9", {C(U'\u20ac'), C(U'\u00b7'), C(U'\u00e9')}, ETextEncoding::Ansi},
    {"Windows1252AfterCode", K + "4,1\xe9", {C(U'\u00e9', 4, 1)}, ETextEncoding::Ansi},
    {"SecondCodeBeforeTheSameCharacter", K + "4,1" + K + "5X", {C('X', 5, 1)}},
    {"ControlBytesAreCharacters", std::string("a\0\x1b\t", 4), {C('a'), C(NulChar), C(0x1b), C('\t')}},
    {"TwoDigitsAtMostThenText", K + "15,0102:59", {C('0', 15, 1), C('2', 15, 1), C(':', 15, 1), C('5', 15, 1), C('9', 15, 1)}},
    {"CommaAfterBothNumbersIsText", K + "4,1,2X", {C(',', 4, 1), C('2', 4, 1), C('X', 4, 1)}},
    {"CommasAfterFontOnlyAreText", K + "0,,x", {C(',', 0, D), C(',', 0, D), C('x', 0, D)}},
    {"CommaAtLineEndIsText", K + "4,1,", {C(',', 4, 1)}},
    {"HexBothColoursNearestNumbers", "\x04" "ff0000,0000FFa", {C('a', 4, 60)}},
    {"HexWithoutSixDigitsIsText", K + "4,1\x04" "FFa", {C('F'), C('F'), C('a')}},
    {"HexBadBackgroundIsText", "\x04" "FF0000,00x", {C(',', 4, D), C('0', 4, D), C('0', 4, D), C('x', 4, D)}},
    {"Utf8CutByACode", "\xe2" + K + "4x", {C(0xFFFD), C('x', 4, D)}},
};

INSTANTIATE_TEST_SUITE_P(Table, PictureDecoderCases, testing::ValuesIn(DecodeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PictureDecoderTest, KeepsOnlyMaxColsButCountsEveryCharacter)
{
    TPictureDecoder decoder(2);
    decoder.Start();
    // Five characters, a, b, c, the half block and d, are counted although two are kept. The half
    // block is three bytes but one column, and the codes add none.
    decoder.Feed("ab" + K + "4,1c\u2580d" + K + "5");
    decoder.Finish();
    EXPECT_EQ(decoder.Cells(), (std::vector<TCell>{C('a'), C('b')}));
    EXPECT_EQ(decoder.Columns(), 5);
    EXPECT_TRUE(decoder.Dropped());

    // The same decoder goes on to a line that fills the limit exactly. Start must have cleared the
    // old cells and the dropped mark, and the closing code must not count as a character.
    decoder.Start();
    decoder.Feed("xy" + K + "5");
    decoder.Finish();
    EXPECT_EQ(decoder.Cells(), (std::vector<TCell>{C('x'), C('y')}));
    EXPECT_FALSE(decoder.Dropped());
}

TEST(PictureDecoderTest, StartForgetsTheColoursInForce)
{
    TPictureDecoder decoder;
    decoder.Start();
    // The line ends with colour 5 in force and a comma just read. Neither may reach the next line,
    // where b has to stand alone in the default colours.
    decoder.Feed(K + "4,1a" + K + "5,");
    decoder.Finish();
    decoder.Start();
    decoder.Feed("b");
    decoder.Finish();
    EXPECT_EQ(decoder.Cells(), (std::vector<TCell>{C('b')}));
}

struct TTrailCase {
    const char* Line;
    // A reset, a reverse or a bare colour code counts as naming both. Any character after a code
    // clears the marks, as the b in the row with 5b does.
    bool Font, Back; // named by the codes after the last character
};

// What the codes after the last character named, whole and in pieces: the
// colour map's reading colours the next cell with it.
TEST(PictureDecoderTest, TellsWhatTheCodesAfterTheLastCharacterNamed)
{
    for (const TTrailCase& c : {TTrailCase{"ab", false, false}, TTrailCase{"a\x03" "5", true, false},
                                TTrailCase{"a\x03" ",2", false, true}, TTrailCase{"a\x03" "5,2", true, true},
                                TTrailCase{"a\x03" "5" "\x03" ",2", true, true}, TTrailCase{"a\x03" "5b", false, false},
                                TTrailCase{"a\x0f", true, true}, TTrailCase{"a\x16", true, true},
                                TTrailCase{"a\x03", true, true}, TTrailCase{"\x03" "4", true, false},
                                TTrailCase{"\x04" "FF0000", true, false}, TTrailCase{"", false, false}}) {
        // One byte at a time, and 64, which is longer than any of these lines and so feeds them
        // whole.
        for (std::size_t piece : {std::size_t(1), std::size_t(64)}) {
            TPictureDecoder decoder;
            decoder.Start();
            const std::string_view line = c.Line;
            for (std::size_t at = 0; at < line.size(); at += piece)
                decoder.Feed(line.substr(at, piece));
            decoder.Finish();
            EXPECT_EQ(decoder.CodesAfterLastChar().Font, c.Font) << c.Line << " pieces of " << piece;
            EXPECT_EQ(decoder.CodesAfterLastChar().Back, c.Back) << c.Line << " pieces of " << piece;
        }
    }
}

} // namespace
