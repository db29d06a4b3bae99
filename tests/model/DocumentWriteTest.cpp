// Writing pictures, and what a write and a read give back: the same bytes
// for files the writer wrote, the same cells for any file.
#include "DocumentFile.h"
#include "FileEncoding.h"
#include "InOutError.h"

#include "CellText.h"
#include "FailingStreams.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tests join it to the digits with +, since digits or letters a to f written straight after
// \x03 in the same literal would become part of the escape.
const std::string K = "\x03";

// The encoding used can differ from the preferred one, so tests that read the bytes back take it
// from written.
std::string Write(const TPicture& picture, ETextEncoding preferred = ETextEncoding::Ansi,
                  ETextEncoding* written = nullptr)
{
    std::ostringstream out;
    const ETextEncoding encoding = WriteDocument(out, picture, preferred);
    if (written)
        *written = encoding;
    return out.str();
}

// Uses the default limits and lets exceptions through, so an unexpected one fails the test.
TPicture Read(const std::string& bytes, ETextEncoding encoding, TReadResult* result = nullptr)
{
    std::istringstream in(bytes);
    TPicture picture;
    const TReadResult read = ReadDocument(in, picture, {}, encoding);
    if (result)
        *result = read;
    return picture;
}

// Preferred is what the writer is asked for, Written what it must report. They differ when a
// character does not fit Windows-1252.
struct TWriteCase {
    std::string Name;
    TPicture Picture;
    std::string Bytes;
    ETextEncoding Preferred = ETextEncoding::Ansi;
    ETextEncoding Written = ETextEncoding::Ansi;
};

void PrintTo(const TWriteCase& p, std::ostream* os) { *os << p.Name; }

class WriteDocumentTest : public testing::TestWithParam<TWriteCase> {};

// Beyond the bytes of the whole file, this ties SavedRowBytes to the writer: the size of each row
// must match the distance between line ends, without the two bytes of CR LF. A byte-order mark in
// front of the file counts for row 1, so the row with two marks and a block has 9 bytes. A row
// past the last has 0.
TEST_P(WriteDocumentTest, WritesEveryRowWithCrLf)
{
    const TWriteCase& p = GetParam();
    ETextEncoding written;
    EXPECT_EQ(Write(p.Picture, p.Preferred, &written), p.Bytes);
    EXPECT_EQ(written, p.Written);
    // Each row alone counts the bytes its line takes in the file.
    std::size_t start = 0;
    for (int row = 1; row <= p.Picture.Rows(); ++row) {
        const std::size_t end = p.Bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        EXPECT_EQ(SavedRowBytes(p.Picture, row, written), static_cast<int>(end - start)) << "row " << row;
        start = end + 2;
    }
    EXPECT_EQ(SavedRowBytes(p.Picture, p.Picture.Rows() + 1, written), 0);
}

// Takes the picture by value, so a table entry can resize a temporary. Shrinking leaves the cells
// outside the size stored, which the cases below rely on.
TPicture Sized(TPicture picture, int cols, int rows)
{
    picture.Resize(cols, rows);
    return picture;
}

// An empty cell in colours is written as a space, while trailing empties in the default colours
// are left out. In DigitAndCommaAfterCodes the background 12 has its two digits, so the 7 after it
// is text. The last code names a font only, and the two \x02 bytes keep the comma after it from
// being read as part of the code. In DefaultColoursAsAbsence 99 resets the font alone, \x0f resets
// both colours before font 4, and a bare code resets them for e.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteDocumentTest,
    testing::Values(
        TWriteCase{"PlainRow", PictureOf({Row(U"Hello")}), "Hello\r\n"},
        TWriteCase{"NewDocumentKeepsItsBlackOnWhite", TPicture(3, 2), K + "1,0   \r\n" + K + "1,0   \r\n"},
        TWriteCase{"EmptyCellIsASpace", PictureOf({{C('A', 1, 0), C('B', 1, 0), C('C', 4, 1), C(0, 4, 1)}}),
                   K + "1,0AB" + K + "4,1C \r\n"},
        TWriteCase{"DefaultEmptyRowsAreEmptyLines", Sized(PictureOf({}), 3, 2), "\r\n\r\n"},
        TWriteCase{"NoRows", Sized(PictureOf({Row(U"A")}), 3, 0), ""},
        TWriteCase{"OnlyTheCellsWithinTheSize", Sized(PictureOf({Row(U"ac"), Row(U"z")}), 1, 1), "a\r\n"},
        TWriteCase{"DigitAndCommaAfterCodes", PictureOf({{C('7', 0, 12), C(',', 1, 0), C(',', 2, 0)}}),
                   K + "0,127" + K + "1,0," + K + "2\x02\x02,\r\n"},
        TWriteCase{"DefaultColoursAsAbsence",
                   PictureOf({{C('a'), C('b', 4, 1), C('c', D, 1), C('d', 4, D), C('e')}}),
                   "a" + K + "4,1b" + K + "99c" + "\x0f" + K + "4d" + K + "e\r\n"},
        TWriteCase{"Windows1252WhenItFits", PictureOf({{C(U'\u00b7'), C(U'\u20ac', 4, 1), C(U'\u00e9')}}),
                   "\xb7" + K + "4,1\x80" + K + "\xe9\r\n"},
        TWriteCase{"Utf8WhenACharacterDoesNotFit", PictureOf({{C(U'\u00b7')}, {C(0), C(U'\u2580', 4, 1)}}),
                   "\u00b7\r\n " + K + "4,1\u2580\r\n", ETextEncoding::Ansi, ETextEncoding::Utf8},
        TWriteCase{"Utf8WhenReadSo", PictureOf({{C(U'\u00b7')}}), "\u00b7\r\n", ETextEncoding::Utf8,
                   ETextEncoding::Utf8},
        // A reader drops a byte-order mark at the start: the cell's own comes after one.
        TWriteCase{"ByteOrderMarkInTheFirstCell", PictureOf({{C(U'\ufeff'), C(U'\u2580')}}),
                   "\ufeff\ufeff\u2580\r\n", ETextEncoding::Ansi, ETextEncoding::Utf8},
        TWriteCase{"ColouredByteOrderMarkNeedsNone", PictureOf({{C(U'\ufeff', 4, 1)}}),
                   K + "4,1\ufeff\r\n", ETextEncoding::Ansi, ETextEncoding::Utf8}),
    [](const auto& info) { return info.param.Name; });

// Each row takes a four-byte code, four spaces and CR LF, so the picture needs 30 bytes, more than
// the 5 given to the buffer. The write must then raise and not end quietly.
TEST(WriteDocumentTest, FailingStreamRaisesInOutError)
{
    TFullWriteBuf buf(5);
    std::ostream out(&buf);
    EXPECT_THROW(WriteDocument(out, TPicture(4, 3)), EInOutError);
}

// The chosen line end replaces CR LF after each row, the last one included.
TEST(WriteDocumentTest, LineEndOfTheCallersChoice)
{
    std::ostringstream out;
    WriteDocument(out, PictureOf({Row(U"a"), Row(U"b")}), ETextEncoding::Utf8, "\n");
    EXPECT_EQ(out.str(), "a\nb\n");
}

// Set outside the size stores the cell without growing the picture, so it starts to count only
// once Resize takes it in. The euro sign fits because Windows-1252 has a byte for it.
TEST(FitsAnsiTest, OnlyTheCellsWithinTheSizeCount)
{
    TPicture picture = PictureOf({Row(U"\u00e9\u20ac")});
    EXPECT_TRUE(FitsAnsi(picture));
    picture.Set(3, 1, C(U'\u2580'));
    EXPECT_TRUE(FitsAnsi(picture)); // beyond the size
    picture.Resize(3, 1);
    EXPECT_FALSE(FitsAnsi(picture));
}

// Windows-1252 bytes that a reader would take for UTF-8 or UTF-16 are saved
// as UTF-8; the answer is the same as reading the whole written text.
struct TSaveEncodingCase {
    const char* Name;
    // Every text becomes one row in the default colours, so no codes mix into the bytes being
    // judged.
    std::vector<std::u32string> Rows;
    ETextEncoding Preferred;
    ETextEncoding Expected;
};

void PrintTo(const TSaveEncodingCase& p, std::ostream* os) { *os << p.Name; }

class EncodingToSaveTest : public testing::TestWithParam<TSaveEncodingCase> {};

TEST_P(EncodingToSaveTest, MatchesWhatTheWrittenTextReadsAs)
{
    const TSaveEncodingCase& p = GetParam();
    std::vector<std::vector<TCell>> rows;
    for (const std::u32string& text : p.Rows)
        rows.push_back(Row(text));
    const TPicture picture = PictureOf(rows);
    EXPECT_EQ(EncodingToSave(picture, p.Preferred), p.Expected);
    // The rule itself: the whole text as Windows-1252, read back.
    ETextEncoding written;
    const std::string bytes = Write(picture, p.Preferred, &written);
    const bool readsAsAnsi = DetectFileEncoding(std::string_view(bytes)) == EFileEncoding::Ansi;
    // Windows-1252 is right only if the writer used it and its bytes are also detected as such.
    // Failing either, the answer must be UTF-8.
    EXPECT_EQ(written == ETextEncoding::Ansi && readsAsAnsi ? ETextEncoding::Ansi : ETextEncoding::Utf8,
              p.Expected);
}

// The characters U+00C3 U+00A9 become bytes C3 A9, which are also valid UTF-8 for one letter, so
// they cannot be saved as Windows-1252. A lone E8 in another row makes the file as a whole invalid
// UTF-8, before or after that pair, and Windows-1252 is fine again. The bytes FF FE and EF BB BF
// at the start would be taken for byte-order marks.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodingToSaveTest,
    testing::Values(
        TSaveEncodingCase{"Ascii", {U"abc", U"d"}, ETextEncoding::Ansi, ETextEncoding::Ansi},
        TSaveEncodingCase{"AsciiReadAsUtf8", {U"abc"}, ETextEncoding::Utf8, ETextEncoding::Utf8},
        TSaveEncodingCase{"AccentAlone", {U"caff\u00e8"}, ETextEncoding::Ansi, ETextEncoding::Ansi},
        TSaveEncodingCase{"BytesThatAreUtf8", {U"\u00c3\u00a9"}, ETextEncoding::Ansi, ETextEncoding::Utf8},
        TSaveEncodingCase{"Utf8OnlyUntilALaterRow", {U"\u00c3\u00a9", U"\u00e8"}, ETextEncoding::Ansi,
                          ETextEncoding::Ansi},
        TSaveEncodingCase{"NotUtf8FromTheFirstRow", {U"\u00e8", U"\u00c3\u00a9"}, ETextEncoding::Ansi,
                          ETextEncoding::Ansi},
        TSaveEncodingCase{"Utf16ByteOrderMark", {U"\u00ff\u00fe"}, ETextEncoding::Ansi, ETextEncoding::Utf8},
        TSaveEncodingCase{"Utf8ByteOrderMark", {U"\u00ef\u00bb\u00bfx"}, ETextEncoding::Ansi,
                          ETextEncoding::Utf8},
        TSaveEncodingCase{"CharacterBeyondWindows1252", {U"\u2580"}, ETextEncoding::Ansi, ETextEncoding::Utf8}),
    [](const auto& info) { return std::string(info.param.Name); });

// The last check has no cell set: the blank itself is not ASCII and fills the picture, so it
// counts too.
TEST(AllAsciiTest, OnlyTheCellsWithinTheSizeCount)
{
    TPicture picture = PictureOf({Row(U"ab"), Row(U"c")});
    EXPECT_TRUE(AllAscii(picture));
    picture.Set(3, 2, C(U'\u00e9'));
    EXPECT_TRUE(AllAscii(picture)); // beyond the size
    picture.Resize(3, 2);
    EXPECT_FALSE(AllAscii(picture));
    EXPECT_FALSE(AllAscii(TPicture(2, 2, C(U'\u00b7'))));
}

// Every colour pair of the 99 colours and the default, as font and
// background, with characters that codes could take for their own: written
// and read back, the same cells; written again, the same bytes.
TEST(DocumentRoundTripTest, EveryColourNumberAndTheDefault)
{
    const std::u32string chars = U"a7,\u2580";
    for (const ETextEncoding preferred : {ETextEncoding::Ansi, ETextEncoding::Utf8}) {
        for (std::size_t ch = 0; ch < chars.size(); ++ch) {
            // Rows run through the fonts 0 to 99 and columns through the backgrounds, with 99 as
            // the default. The characters rotate with the column, and ch shifts them by one each
            // time, so after four pictures every pair has been written with each character. Each
            // picture contains the block character and therefore ends up as UTF-8 under both
            // preferences.
            TPicture picture(100, 100, ReadBlank);
            for (int r = 1; r <= 100; ++r)
                for (int c = 1; c <= 100; ++c)
                    picture.Set(c, r, C(chars[(ch + static_cast<std::size_t>(c)) % chars.size()],
                                        static_cast<std::uint8_t>(r - 1), static_cast<std::uint8_t>(c - 1)));
            ETextEncoding written;
            const std::string bytes = Write(picture, preferred, &written);
            TReadResult result;
            const TPicture back = Read(bytes, written, &result);
            EXPECT_FALSE(result.Truncated);
            // The size is asserted first, so a wrong one is reported plainly and not as a mismatch
            // of 10000 cells.
            ASSERT_EQ(back.Cols(), 100);
            ASSERT_EQ(back.Rows(), 100);
            ASSERT_EQ(CellsOf(back, back.Bounds()), CellsOf(picture, picture.Bounds()));
            EXPECT_EQ(Write(back, written), bytes);
        }
    }
}

// Files the writer wrote: an open and a save give the very same bytes.
TEST(DocumentRoundTripTest, OpenAndSaveGiveTheSameBytes)
{
    const std::vector<std::string> files = {
        "",
        "Hello\r\n",
        "\r\n\r\n",
        K + "4,1ab" + K + "5c" + K + "5,2d" + K + "e\r\nx" + K + "99,3y\r\n",
        "a" + K + "4b" + K + "4,1c" + K + "057" + K + "12\x02\x02,\r\n",
        K + "52,98\u2580\u2584" + K + "88,16\u2588\r\n" + K + "99,1 \r\n",
        "\ufeff\ufeffx\r\n",
    };
    for (const std::string& file : files) {
        // The encoding is guessed from the bytes, so the guess has to agree with the writer's
        // choice as well.
        const ETextEncoding encoding = GuessEncoding(file);
        EXPECT_EQ(Write(Read(file, encoding), encoding), file) << testing::PrintToString(file);
    }
}

// Bytes that used to be lost or grow on a save: each file reads into the
// cells given and is written back byte for byte.
struct TRoundTripCase {
    // Cells lists for each row the cells to compare; further cells in a row would show up as a
    // difference in the bytes written.
    const char* Name;
    std::string File;
    std::vector<std::vector<TCell>> Cells;
};

void PrintTo(const TRoundTripCase& p, std::ostream* os) { *os << p.Name; }

class RoundTripTest : public testing::TestWithParam<TRoundTripCase> {};

TEST_P(RoundTripTest, ReadsTheCellsAndWritesTheSameBytes)
{
    const TRoundTripCase& p = GetParam();
    const TPicture picture = Read(p.File, ETextEncoding::Ansi);
    ASSERT_EQ(picture.Rows(), static_cast<int>(p.Cells.size()));
    for (int r = 1; r <= picture.Rows(); ++r) {
        const auto& row = p.Cells[static_cast<std::size_t>(r - 1)];
        EXPECT_EQ(CellsOf(picture, {1, r, static_cast<int>(row.size()), r}), row) << "row " << r;
    }
    EXPECT_EQ(Write(picture, ETextEncoding::Ansi), p.File);
}

// Byte 0x1a ends the text only at the start of a line, and byte 0x16 swaps font and background
// until it comes again. Both are separate strings so that letters such as c or b after them do not
// join the escape.
const std::string Z = "\x1a";
const std::string V = "\x16";

// The strings with zero bytes are given their length, 5, because a plain literal would end at the
// first zero. NulChar is a real character, unlike Char 0, which marks an empty cell. The two \x02
// bytes make no cell but stop Ctrl+Z from standing at the very start or end of its line. After
// reversing font 13, the space has the default font on background 13.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTripTest,
    testing::Values(
        TRoundTripCase{"NulIsACell", std::string("a\0b\r\n", 5), {{C('a'), C(NulChar), C('b')}}},
        TRoundTripCase{"NulInColour", K + std::string("4\0\0\r\n", 5), {{C(NulChar, 4), C(NulChar, 4)}}},
        TRoundTripCase{"CtrlZInsideALineIsACell", "ab" + Z + "cd\r\nef\r\n",
                       {{C('a'), C('b'), C(0x1a), C('c'), C('d')}, Row(U"ef")}},
        TRoundTripCase{"CtrlZAtTheStartIsFencedOnSave", "x\r\n\x02\x02" + Z + "y\r\n",
                       {Row(U"x"), {C(0x1a), C('y')}}},
        TRoundTripCase{"CtrlZAtTheEndIsFencedOnSave", "y" + Z + "\x02\x02\r\n", {{C('y'), C(0x1a)}}},
        TRoundTripCase{"ReverseAndBack", "x" + K + "13y" + V + " " + V + "z\r\n",
                       {{C('x'), C('y', 13), C(' ', D, 13), C('z', 13)}}},
        TRoundTripCase{"ReverseOfAPair", K + "4,1a" + V + "b" + V + "c\r\n",
                       {{C('a', 4, 1), C('b', 1, 4), C('c', 4, 1)}}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A reversed row keeps its size: byte 22 is written where it is the shortest.
TEST(RoundTripTest, ReversedArtDoesNotGrow)
{
    // Each pair of cells takes four bytes, so the line is 3 + 48 * 4 + 3 = 198 bytes. Going to the
    // reversed colours by a code, as 99,13, would cost six bytes where byte 22 costs one.
    std::string line = K + "13";
    for (int i = 0; i < 48; ++i)
        line += "x" + V + " " + V;
    const std::string file = line + "x\r\n";
    EXPECT_EQ(Write(Read(file, ETextEncoding::Ansi), ETextEncoding::Ansi), file);
}

// Any file: written and read back, the same cells and size, also where the
// writer writes it differently.
TEST(DocumentRoundTripTest, AnyFileKeepsItsCells)
{
    const std::vector<std::string> files = {
        K + "4,1a" + K + "5" + "\r\n" + K + "7",              // codes after the last character
        K + "04,01a" + K + "99,99b" + K + "4,99c" + "\x0f" "d", // long forms of short codes
        K + "4,1a\x16" "b\x02" "c\x1d\x1f\x1e\x11" "d",          // reverse and formatting
        "\x04" "FF0000,0000FFa\x04" "zz",                       // hex colours
        K + "4,x" + K + ",5y" + K + "123" + K + "1,234",        // commas and digits
        "\x80\xb7 \x01\x7f\r\n\r\n   \r\n",                     // Windows-1252, spaces, controls
        "\u2580\x80\xe2\x96",                                   // malformed UTF-8
        std::string(Utf8ByteOrderMark) + "\ufeff" + K + "3\ufeff",
    };
    for (const std::string& file : files) {
        // Every file is read both ways, also in the encoding it was not meant for, since any bytes
        // must give cells that survive a save.
        for (const ETextEncoding encoding : {ETextEncoding::Ansi, ETextEncoding::Utf8}) {
            const TPicture picture = Read(file, encoding);
            ETextEncoding written;
            const std::string bytes = Write(picture, encoding, &written);
            const TPicture back = Read(bytes, written);
            ASSERT_EQ(back.Cols(), picture.Cols()) << testing::PrintToString(file);
            ASSERT_EQ(back.Rows(), picture.Rows()) << testing::PrintToString(file);
            EXPECT_EQ(CellsOf(back, back.Bounds()), CellsOf(picture, picture.Bounds()))
                << testing::PrintToString(file) << " -> " << testing::PrintToString(bytes);
            // None of the files asks for font 1 on background 0, so finding it would mean that the
            // default colours had been written out as black on white.
            EXPECT_EQ(bytes.find("1,0"), std::string::npos) << testing::PrintToString(bytes);
        }
    }
}

// The largest picture: its corners and its size come back.
TEST(DocumentRoundTripTest, LargestPicturesCorners)
{
    TPicture picture(TPicture::MaxCols, TPicture::MaxRows, ReadBlank);
    const std::vector<std::pair<std::pair<int, int>, TCell>> corners = {
        {{1, 1}, C('7', 4, 1)},
        {{1000, 1}, C(U'\u2580', 98, 88)},
        {{1, 30000}, C(',', 52, D)},
        {{1000, 30000}, C('z', D, 16)},
        {{500, 15000}, C('m')},
    };
    for (const auto& [at, cell] : corners)
        picture.Set(at.first, at.second, cell);
    ETextEncoding written;
    const std::string bytes = Write(picture, ETextEncoding::Ansi, &written);
    // The block character at the end of row 1 does not fit Windows-1252, so one cell decides the
    // encoding of the whole file.
    EXPECT_EQ(written, ETextEncoding::Utf8);
    TReadResult result;
    const TPicture back = Read(bytes, written, &result);
    EXPECT_FALSE(result.Truncated);
    EXPECT_EQ(back.Cols(), 1000);
    EXPECT_EQ(back.Rows(), 30000);
    for (const auto& [at, cell] : corners)
        EXPECT_EQ(back.At(at.first, at.second), cell) << at.first << "," << at.second;
    // Row 1 has a cell in its last column, so the gap before it had to be written as spaces. Row 2
    // holds nothing, is an empty line in the file and comes back as blanks.
    EXPECT_EQ(back.At(999, 1), C(' '));
    EXPECT_EQ(back.At(2, 2), ReadBlank);
    EXPECT_EQ(Write(back, written), bytes);
}

// Random pictures in all colours and the default, written and read back:
// the same cells, empty ones as spaces, trailing default empties left out.
TEST(DocumentRoundTripTest, RandomPicturesReadBackUnchanged)
{
    // The seed is fixed and the generator's sequence is set by the standard, so a failing round
    // fails again on the next run.
    std::mt19937 random(20240601);
    const std::u32string ansiChars = U"059,,, aX\x01\x7f\u00b7\u00ff\u20ac";
    const std::u32string blocks = U"\u2580\u2584\u2588\u2591\u25a0";
    for (int round = 0; round < 500; ++round) {
        const int cols = 1 + static_cast<int>(random() % 12);
        const int rows = 1 + static_cast<int>(random() % 5);
        // Together with the next line this goes through all four combinations of blocks and
        // preferred encoding in every four rounds. Every third round starts from the other blank.
        const bool withBlocks = round % 2 == 1;
        const auto preferred = round % 4 < 2 ? ETextEncoding::Ansi : ETextEncoding::Utf8;
        TPicture picture(cols, rows, round % 3 ? ReadBlank : BlankCell);
        const auto color = [&] {
            return static_cast<std::uint8_t>(random() % 3 == 0 ? D : random() % 99);
        };
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) {
                // About a quarter of the cells stay untouched, which leaves gaps within rows and
                // empties at their ends.
                if (random() % 4 == 0)
                    continue; // the blank
                const bool block = withBlocks && random() % 3 == 0;
                const char32_t ch = random() % 6 == 0 ? 0
                                    : block       ? blocks[random() % blocks.size()]
                                                  : ansiChars[random() % ansiChars.size()];
                picture.Set(c, r, C(ch, color(), color()));
            }
        ETextEncoding written;
        const std::string bytes = Write(picture, preferred, &written);
        // Opening guesses the encoding; a UTF-8 file of plain ASCII reads the same either way.
        const ETextEncoding guessed = GuessEncoding(bytes);
        // Windows-1252 text must be recognised as such, or opening it again would change its
        // characters. For UTF-8 the guess may differ, since a file without other characters than
        // ASCII looks the same in both.
        if (written == ETextEncoding::Ansi) {
            ASSERT_EQ(guessed, ETextEncoding::Ansi) << testing::PrintToString(bytes);
        }
        const TPicture back = Read(bytes, guessed);
        // Only the rows are compared, as the picture read back can be narrower when the ends of
        // all rows were left out.
        ASSERT_EQ(back.Rows(), rows);
        for (int r = 1; r <= rows; ++r) {
            // Finds the last cell the writer has to write. A row of 'a' and two default empties
            // has length 1, but an empty cell with a colour of its own at the end keeps the full
            // length.
            int length = cols;
            while (length > 0 && picture.At(length, r) == TCell{0, D, D})
                --length;
            for (int c = 1; c <= cols; ++c) {
                // Past that length the file has nothing, so the reader's blank is expected, even
                // outside the new width. Before it an empty cell was written as a space and keeps
                // its colours.
                TCell want = c > length ? ReadBlank : picture.At(c, r);
                if (c <= length && want.Char == 0)
                    want.Char = U' ';
                ASSERT_EQ(back.At(c, r), want) << c << "," << r << " " << testing::PrintToString(bytes);
            }
        }
    }
}

} // namespace
