/*
 * Feeds short pieces of ANSI art to ReadAnsi() and checks the picture, the flags and the counts it
 * returns. Three tables carry most of the cases: colour sequences, cursor moves, and input that
 * claims more than it draws. Each table has one parameterized test that reads a case's bytes and
 * compares the result with the values beside them. Cases that depend on a recorded width, flag or
 * code page first pass through WithSauce(), which puts a record after the art. Separate tests
 * cover wrapping, encodings, limits, progress and the recognition of ANSI files.
 */
#include "formats/AnsiReader.h"
#include "formats/Sauce.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Escape and bracket, the start of a control sequence. As a std::string it joins with the literals
// by +, and it keeps the digits that follow apart from the hex escape.
const std::string E = "\x1B[";

// The art followed by a SAUCE record of the given width, flags and height.
std::string WithSauce(const std::string& art, int width, std::uint8_t flags = 0, int height = 0)
{
    TPictureInfo info;
    info.Width = width;
    info.Height = height;
    info.Flags = flags;
    // The record goes after the art and is given the art's length without the record itself.
    return art + Sauce::Write(info, art.size());
}

std::vector<TCell> FirstRow(const TAnsiReadResult& read)
{
    // Takes row 1 over the full width of the picture, so extra cells at its end would fail the
    // comparison too.
    return CellsOf(read.Picture, {1, 1, read.Picture.Cols(), 1});
}

struct TSgrCase {
    const char* Name;
    std::string Art;
    std::vector<TCell> Cells;
    // Cases that give no number expect 0, so each of them also checks that nothing was skipped.
    int Skipped = 0;
};

// GoogleTest finds this by the argument's type, so it must stand in the same namespace. A failed
// case is then shown by its name and not by its raw bytes.
void PrintTo(const TSgrCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnsiSgr : public testing::TestWithParam<TSgrCase> {};

TEST_P(AnsiSgr, GivesTheCells)
{
    const TAnsiReadResult read = ReadAnsi(GetParam().Art);
    EXPECT_EQ(FirstRow(read), GetParam().Cells);
    EXPECT_EQ(read.Skipped, GetParam().Skipped);
}

// The expected numbers are those of the picture's palette, not of ANSI: 31 gives 5, and with bold
// it gives 4, whichever of the two comes first. In Reverse, font 4 on background 2 is drawn as
// font 2 on background 4 until 27 or a reset. A sequence that can't be used adds one to Skipped
// and leaves the colours as they were, so after the broken 38;5 the B still has font 5. A sequence
// cut short by another escape costs one as well, yet the second is obeyed.
INSTANTIATE_TEST_SUITE_P(
    Colours, AnsiSgr,
    testing::Values(
        TSgrCase{"Plain", "AB", {C('A'), C('B')}},
        TSgrCase{"NormalFont", E + "31mX", {C('X', 5)}},
        TSgrCase{"BoldIsBrightFont", E + "1;31mX", {C('X', 4)}},
        TSgrCase{"BoldAfterTheColour", E + "31;1mX", {C('X', 4)}},
        TSgrCase{"BoldOff", E + "1;31m" + E + "22mX", {C('X', 5)}},
        TSgrCase{"EveryNormalFont", E + "30mA" + E + "32mB" + E + "33mC" + E + "34mD" + E + "35mE" + E + "36mF" + E + "37mG",
                 {C('A', 1), C('B', 3), C('C', 7), C('D', 2), C('E', 6), C('F', 10), C('G', 15)}},
        TSgrCase{"EveryBrightFont", E + "90mA" + E + "92mB" + E + "93mC" + E + "94mD" + E + "95mE" + E + "96mF" + E + "97mG",
                 {C('A', 14), C('B', 9), C('C', 8), C('D', 12), C('E', 13), C('F', 11), C('G', 0)}},
        TSgrCase{"Backgrounds", E + "40mA" + E + "47mB" + E + "100mC" + E + "107mD",
                 {C('A', D, 1), C('B', D, 15), C('C', D, 14), C('D', D, 0)}},
        TSgrCase{"BlinkWithoutIce", E + "5;44mX", {C('X', D, 2)}},
        TSgrCase{"Table256BySixteenName", E + "38;5;1;48;5;12mX", {C('X', 5, 12)}},
        TSgrCase{"Table256Nearest", E + "38;5;196;48;5;21mX", {C('X', 4, 60)}},
        TSgrCase{"Table256Grey", E + "38;5;250mX", {C('X', 96)}},
        TSgrCase{"TrueColour", E + "38;2;255;140;0;48;2;0;0;0mX", {C('X', 53, 1)}},
        TSgrCase{"ResetAndDefaults", E + "31;44mA" + E + "39mB" + E + "49mC" + E + "31mD" + E + "0mE" + E + "31mF" + E + "mG",
                 {C('A', 5, 2), C('B', D, 2), C('C'), C('D', 5), C('E'), C('F', 5), C('G')}},
        TSgrCase{"Reverse", E + "1;31;44;7mA" + E + "27mB" + E + "7mC" + E + "0mD",
                 {C('A', 2, 4), C('B', 4, 2), C('C', 2, 4), C('D')}},
        TSgrCase{"OtherAttributesIgnored", E + "4;3;31mX", {C('X', 5)}},
        TSgrCase{"UnknownSequenceSkipped", "A" + E + "5XB", {C('A'), C('B')}, 1},
        TSgrCase{"PrivateModesIgnored", E + "?7h" + E + "?33hAB", {C('A'), C('B')}},
        TSgrCase{"BrokenByAnotherEscape", E + "12" + E + "31mB", {C('B', 5)}, 1},
        TSgrCase{"TwoByteEscapeSkipped", "A\x1BZB", {C('A'), C('B')}, 1},
        TSgrCase{"Broken256Colour", E + "31mA" + E + "38;5mB", {C('A', 5), C('B', 5)}, 1},
        TSgrCase{"TrueColourOutOfRange", E + "38;2;300;0;0mB", {C('B')}, 1},
        TSgrCase{"SubParametersSkipped", E + "38:5:196mB", {C('B')}, 1},
        TSgrCase{"EndInsideASequence", "A" + E + "3", {C('A')}, 1},
        TSgrCase{"HugeNumbersClamped", E + "99999999999999999999mA", {C('A')}}));

// A character at a column and row.
struct TAt {
    // Column and row share one nested member, so that the test's loop can take a case apart into a
    // place and a character.
    struct {
        int Col, Row;
    } At;
    char32_t Ch;
};

// Chars has to list every character left in the picture, because the test also counts them.
struct TMoveCase {
    const char* Name;
    std::string Art;
    std::vector<TAt> Chars;
    int Cols, Rows;
};

void PrintTo(const TMoveCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnsiCursor : public testing::TestWithParam<TMoveCase> {};

TEST_P(AnsiCursor, PutsCharactersInTheirCells)
{
    const TMoveCase& c = GetParam();
    const TAnsiReadResult read = ReadAnsi(c.Art);
    EXPECT_EQ(read.Picture.Cols(), c.Cols);
    EXPECT_EQ(read.Picture.Rows(), c.Rows);
    // Counting the filled cells catches a character left in a wrong place, which looking at the
    // listed places alone would miss.
    int written = 0;
    for (int r = 1; r <= read.Picture.Rows(); ++r)
        for (int col = 1; col <= read.Picture.Cols(); ++col)
            written += read.Picture.At(col, r).Char != 0;
    EXPECT_EQ(written, static_cast<int>(c.Chars.size()));
    for (const auto& [at, ch] : c.Chars)
        EXPECT_EQ(read.Picture.At(at.Col, at.Row).Char, ch) << at.Col << "," << at.Row;
    // Each move in the table is a known sequence, so none may be counted as skipped.
    EXPECT_EQ(read.Skipped, 0);
}

// Writing moves the cursor on by one: after A it stands in column 2, and 2C takes it to 4, where B
// is put. Tabs go to columns 9 and 17, eight apart. Moves stop at the first row and column and at
// column 80, while the picture is only as large as what was written. Clearing the screen also
// sends the cursor home and forgets the old extent, so a single X leaves a 1 x 1 picture. The byte
// \x1A ends the art, and CD after it is not read.
INSTANTIATE_TEST_SUITE_P(
    Moves, AnsiCursor,
    testing::Values(
        TMoveCase{"Forward", "A" + E + "2CB", {{{1, 1}, 'A'}, {{4, 1}, 'B'}}, 4, 1},
        TMoveCase{"ForwardStopsAtTheLastColumn", E + "200CX", {{{80, 1}, 'X'}}, 80, 1},
        TMoveCase{"Back", "AB" + E + "DC", {{{1, 1}, 'A'}, {{2, 1}, 'C'}}, 2, 1},
        TMoveCase{"BackStopsAtTheFirstColumn", "AB" + E + "9DC", {{{1, 1}, 'C'}, {{2, 1}, 'B'}}, 2, 1},
        TMoveCase{"DownAndUp", E + "2BX" + E + "AY", {{{1, 3}, 'X'}, {{2, 2}, 'Y'}}, 2, 3},
        TMoveCase{"UpStopsAtTheTop", E + "5AX", {{{1, 1}, 'X'}}, 1, 1},
        TMoveCase{"Position", E + "3;5HX" + E + "fY", {{{5, 3}, 'X'}, {{1, 1}, 'Y'}}, 5, 3},
        TMoveCase{"PositionF", E + "2;2fX", {{{2, 2}, 'X'}}, 2, 2},
        TMoveCase{"SaveAndRestore", "A" + E + "sB" + E + "5;1HC" + E + "uD",
                  {{{1, 1}, 'A'}, {{2, 1}, 'D'}, {{1, 5}, 'C'}}, 2, 5},
        TMoveCase{"SaveAndRestoreByEsc78", "A\x1B" "7B\x1B[3;3HC\x1B" "8D",
                  {{{1, 1}, 'A'}, {{2, 1}, 'D'}, {{3, 3}, 'C'}}, 3, 3},
        TMoveCase{"CarriageReturn", "AB\rC", {{{1, 1}, 'C'}, {{2, 1}, 'B'}}, 2, 1},
        TMoveCase{"LineFeedStartsTheNextRow", "AB\nC", {{{1, 1}, 'A'}, {{2, 1}, 'B'}, {{1, 2}, 'C'}}, 2, 2},
        TMoveCase{"CrLf", "A\r\n\r\nB", {{{1, 1}, 'A'}, {{1, 3}, 'B'}}, 1, 3},
        TMoveCase{"Tab", "A\tB\tC", {{{1, 1}, 'A'}, {{9, 1}, 'B'}, {{17, 1}, 'C'}}, 17, 1},
        TMoveCase{"ClearScreen", "AB\r\nCD" + E + "2JX", {{{1, 1}, 'X'}}, 1, 1},
        TMoveCase{"EndOfFileByte", "AB\x1A" "CD", {{{1, 1}, 'A'}, {{2, 1}, 'B'}}, 2, 1}));

TEST(AnsiCursor, WrapsAtEightyAndALineEndAfterAFullRowMakesAnEmptyRow)
{
    // The first 80 letters fill row 1 and B goes to row 2. The next 80 fill row 3, and the cursor
    // moves on to row 4 at once, so the line end that follows starts row 5 and row 4 stays empty.
    const TAnsiReadResult read = ReadAnsi(std::string(80, 'a') + "B\r\n" + std::string(80, 'c') + "\r\nD");
    EXPECT_EQ(read.Picture.Cols(), 80);
    EXPECT_EQ(read.Picture.Rows(), 5);
    EXPECT_EQ(read.Picture.At(80, 1).Char, U'a');
    EXPECT_EQ(read.Picture.At(1, 2).Char, U'B');
    EXPECT_EQ(read.Picture.At(80, 3).Char, U'c');
    EXPECT_EQ(read.Picture.At(1, 4).Char, 0u);
    EXPECT_EQ(read.Picture.At(1, 5).Char, U'D');
}

TEST(AnsiCursor, WrapsAtTheSauceWidth)
{
    // Twelve characters at width 10: the digits fill row 1, and A and B land in columns 1 and 2 of
    // row 2.
    const TAnsiReadResult read = ReadAnsi(WithSauce("0123456789AB", 10));
    EXPECT_EQ(read.Picture.Cols(), 10);
    EXPECT_EQ(read.Picture.Rows(), 2);
    EXPECT_EQ(read.Picture.At(10, 1).Char, U'9');
    EXPECT_EQ(read.Picture.At(2, 2).Char, U'B');
}

TEST(AnsiIce, BlinkBrightensTheBackgroundOnlyWithTheFlag)
{
    // With the flag, blink turns background 5 into 4, 15 into 0 and 1 into 14. Without it the
    // backgrounds stay as they are. Z is bold too, which brightens its font in both runs.
    const std::string art = E + "5;41mX" + E + "5;47mY" + E + "1;5;30;40mZ";
    for (const bool ice : {false, true}) {
        const TAnsiReadResult read = ReadAnsi(WithSauce(art, 3, ice ? IceColorFlag : 0));
        const std::vector<TCell> expected = ice ? std::vector<TCell>{C('X', D, 4), C('Y', D, 0), C('Z', 14, 14)}
                                                : std::vector<TCell>{C('X', D, 5), C('Y', D, 15), C('Z', 14, 1)};
        EXPECT_EQ(FirstRow(read), expected) << "iCE " << ice;
    }
}

TEST(AnsiEncoding, Cp437UnlessUtf8)
{
    struct TCase {
        std::string Art;
        std::u32string Text;
        bool Utf8;
    };
    // Bytes that don't form valid UTF-8 are read as CP437, where even control values such as \x01
    // have a picture. The fourth case has a byte-order mark, which is taken as a sign of UTF-8 and
    // not drawn.
    const TCase cases[] = {
        {"\xDB\xB0\xDC\xDF", U"\u2588\u2591\u2584\u2580", false},
        {"\x01\x03\x7F", U"\u263A\u2665\u2302", false},
        {"\xE2\x96\x88\xE2\x96\x84", U"\u2588\u2584", true},
        {"\xEF\xBB\xBF\xE2\x96\x88", U"\u2588", true},
        // The SAUCE font names an IBM code page: the same bytes are CP437.
        {"\xE2\x96\x88", U"\u0393\u00FB\u00EA", false},
        // The same for the bytes of a byte-order mark: characters of their own.
        {"\xEF\xBB\xBF\xDB", U"\u2229\u2557\u2510\u2588", false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The cases from index 4 on get a record, so a new case without one belongs before them.
        // The recorded width equals the length of the text, because a wider picture would add
        // empty cells to the row compared below.
        const std::string file = i >= 4 ? WithSauce(cases[i].Art, static_cast<int>(cases[i].Text.size())) : cases[i].Art;
        const TAnsiReadResult read = ReadAnsi(file);
        EXPECT_EQ(read.Utf8, cases[i].Utf8) << i;
        EXPECT_EQ(FirstRow(read), Row(cases[i].Text)) << i;
    }
}

TEST(AnsiLimits, CellsBeyondTheLimitsAreDropped)
{
    // The limits are 3 columns and 2 rows, so D, E and F and the whole third line fall outside.
    const TAnsiReadResult read = ReadAnsi("ABCDEF\r\nGH\r\nIJ", {3, 2});
    EXPECT_TRUE(read.Truncated);
    EXPECT_EQ(read.Picture.Cols(), 3);
    EXPECT_EQ(read.Picture.Rows(), 2);
    EXPECT_EQ(read.Picture.At(3, 1).Char, U'C');
    // Asking for a cell outside the picture gives an empty one.
    EXPECT_EQ(read.Picture.At(4, 1).Char, 0u);
}

TEST(AnsiLimits, EndlessMovesDownStayBounded)
{
    std::string art;
    // A thousand moves of 9999 rows come to nearly ten million, far more than a picture may have.
    // The X after them lies beyond the limit and is dropped, which sets Truncated.
    for (int i = 0; i < 1000; ++i)
        art += E + "9999B";
    const TAnsiReadResult read = ReadAnsi(art + "X");
    EXPECT_TRUE(read.Truncated);
    EXPECT_LE(read.Picture.Rows(), TPicture::MaxRows);
}

// Files whose record or escapes claim more than they draw: the picture is
// as high as the rows written to, and what lies beyond the limits is told
// with the size read.
struct THostileCase {
    const char* Name;
    std::string File;
    int Cols, Rows;
    bool Truncated;
    // How far the characters of the file reached, counted before the limits cut anything off; Cols
    // and Rows are what was kept.
    long long ReadCols, ReadRows;
};

void PrintTo(const THostileCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnsiHostile : public testing::TestWithParam<THostileCase> {};

TEST_P(AnsiHostile, KeepsThePictureToWhatWasDrawn)
{
    const THostileCase& c = GetParam();
    const TAnsiReadResult read = ReadAnsi(c.File);
    EXPECT_EQ(read.Picture.Cols(), c.Cols);
    EXPECT_EQ(read.Picture.Rows(), c.Rows);
    EXPECT_EQ(read.Truncated, c.Truncated);
    EXPECT_EQ(read.ReadCols, c.ReadCols);
    EXPECT_EQ(read.ReadRows, c.ReadRows);
}

// Too large for a 64-bit integer, so the reader has to clamp it while reading the digits.
const std::string HugeRow = "99999999999999999999999999999"; // 29 digits

// A row number alone draws nothing, so AB with a huge move stays 2 x 1 and is not truncated. With
// an X after the move, the X is dropped and the row is told as 99999, the clamped value. Row 30000
// is the last that is kept and 30001 the first that is lost; 40000 down from row 1 is row 40001. A
// recorded width of 80 sets the columns even for one letter, 65535 is passed over for 80, and the
// recorded height never adds rows.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AnsiHostile,
    testing::Values(
        THostileCase{"SauceHeightOf65535OverOneRow", WithSauce("A", 80, 0, 65535), 80, 1, false, 1, 1},
        THostileCase{"SauceOf65535By65535", WithSauce("A", 65535, 0, 65535), 80, 1, false, 1, 1},
        THostileCase{"SauceHeightBelowTheArt", WithSauce("A\r\nB\r\nC", 4, 0, 2), 4, 3, false, 1, 3},
        THostileCase{"SauceHeightWithEmptyRowsAfterTheArt", WithSauce("A\r\n\r\n\r\n", 4, 0, 25), 4, 1, false, 1, 1},
        THostileCase{"HugeCursorRowWithNothingAfter", "AB" + E + HugeRow + ";1H", 2, 1, false, 2, 1},
        THostileCase{"HugeCursorRowThenACharacter", "AB" + E + HugeRow + ";1HX", 2, 1, true, 2, 99999},
        THostileCase{"HugeCursorRowAlone", E + HugeRow + ";1HX", 0, 0, true, 1, 99999},
        THostileCase{"CursorRowJustBeyondTheLimit", "A" + E + "30001;3HX", 1, 1, true, 3, 30001},
        THostileCase{"CursorDownBeyondTheLimit", "A" + E + "40000BX", 1, 1, true, 2, 40001},
        THostileCase{"LineFeedsWithoutArt", "A" + std::string(40000, '\n'), 1, 1, false, 1, 1},
        THostileCase{"CursorRowAtTheLimitIsArt", E + "30000;1HX", 1, 30000, false, 1, 30000}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AnsiProgress, ToldAsTheFileIsReadAndACancelStopsIt)
{
    // 3 << 20 is 3,145,728 characters, which at 80 to a row need 39,322 rows. That is more than a
    // picture may have, and enough input for progress to be told more than once.
    const std::string art(3 << 20, 'x');
    std::vector<std::uint64_t> told;
    // The empty braces take the default limits. The callback gets the number of bytes read so far
    // and returns true to go on.
    const TAnsiReadResult read = ReadAnsi(art, {}, [&](std::uint64_t bytes) {
        told.push_back(bytes);
        return true;
    });
    EXPECT_EQ(read.Picture.Rows(), TPicture::MaxRows);
    ASSERT_GE(told.size(), 2u);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_LE(told.back(), art.size());
    // Returning false ends the reading with an exception, so the caller gets no half-read picture.
    EXPECT_THROW(ReadAnsi(art, {}, [](std::uint64_t) { return false; }), EReadCancelled);
}

TEST(AnsiSniff, AFileStartingWithAnEscapeIsAnsi)
{
    // The escape must be followed by its bracket, so a lone one is not enough. A byte-order mark
    // may come before it, and a text that starts with the colour code \x03 is not taken for ANSI.
    EXPECT_TRUE(LooksLikeAnsi("\x1B[0m"));
    EXPECT_TRUE(LooksLikeAnsi("\xEF\xBB\xBF\x1B[2J"));
    EXPECT_FALSE(LooksLikeAnsi("\x03" "4,1X"));
    EXPECT_FALSE(LooksLikeAnsi("\x1B"));
    EXPECT_FALSE(LooksLikeAnsi(""));
}

} // namespace
