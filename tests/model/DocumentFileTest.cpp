// Reading documents into a picture: rows and cells, the limits and the cut
// notice's figures, encodings, failing streams, huge inputs, progress.
#include "DocumentFile.h"
#include "InOutError.h"

#include "CellText.h"
#include "FailingStreams.h"
#include "GeneratedStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Kept as a string of its own because a hex escape takes every hex digit that follows: "\x03"
// joined to "4,1" in one literal would be read as the single escape \x034.
const std::string K = "\x03";

// Error stays empty when the read succeeds; after an exception Result keeps its initial values and
// Picture whatever the read had left in it.
struct TRead {
    TPicture Picture;
    TReadResult Result;
    std::string Error;
};

// Exceptions become text in Error, so a test that expects success should compare Error with "".
// Tests about the exception's type call ReadDocument themselves.
TRead Read(const std::string& bytes, TDocumentLimits limits = {},
           ETextEncoding encoding = ETextEncoding::Ansi)
{
    TRead read;
    std::istringstream in(bytes);
    try {
        read.Result = ReadDocument(in, read.Picture, limits, encoding);
    } catch (const std::exception& e) {
        read.Error = e.what();
    }
    return read;
}

// The characters kept for a row.
std::u32string Text(const TPicture& picture, int row)
{
    // StoredRow gives only the cells held for the row, so blanks beyond a short line do not appear
    // in the text.
    std::u32string text;
    for (const TCell& cell : picture.StoredRow(row))
        text += cell.Char;
    return text;
}

std::vector<std::u32string> Rows(const TPicture& picture)
{
    std::vector<std::u32string> rows;
    for (int r = 1; r <= picture.Rows(); ++r)
        rows.push_back(Text(picture, r));
    return rows;
}

// The last line has no line end and still counts, which makes four lines. The code before AB takes
// no columns, so the longest line is Hello with 5.
TEST(ReadDocumentTest, DecodesEveryLineIntoItsRow)
{
    const TRead read = Read("Hello\r\n" + K + "4,1AB\r\n\r\nxy" + K + "5");
    EXPECT_EQ(Rows(read.Picture), (std::vector<std::u32string>{U"Hello", U"AB", U"", U"xy"}));
    EXPECT_EQ(read.Result.Lines, 4);
    EXPECT_EQ(read.Result.Longest, 5);
    EXPECT_FALSE(read.Result.Truncated);
    EXPECT_EQ(read.Picture.Cols(), 5);
    EXPECT_EQ(read.Picture.Rows(), 4);
    EXPECT_EQ(read.Picture.Blank(), ReadBlank);
    EXPECT_EQ(read.Picture.At(1, 1), C('H'));
    EXPECT_EQ(read.Picture.At(2, 2), C('B', 4, 1));
    EXPECT_EQ(read.Picture.At(3, 2), ReadBlank); // a short line leaves blanks
    EXPECT_EQ(read.Picture.At(3, 4), ReadBlank); // a code at the end makes no cell
}

// The first line ends in font 4 on background 1, and the next must not inherit it.
TEST(ReadDocumentTest, EveryLineStartsInTheDefaultColours)
{
    const TRead read = Read(K + "4,1a\nb\n");
    EXPECT_EQ(read.Picture.At(1, 1), C('a', 4, 1));
    EXPECT_EQ(read.Picture.At(1, 2), C('b'));
}

// The old picture is larger than the file and has a cell far outside the new size. Looking at that
// cell afterwards shows that it was really removed and not just hidden by the smaller size, and
// that the blank is now the reader's.
TEST(ReadDocumentTest, EmptiesThePictureFirst)
{
    TPicture picture(50, 50);
    picture.Set(40, 40, C('q', 4, 1));
    std::istringstream in("ab");
    ReadDocument(in, picture);
    EXPECT_EQ(picture.Cols(), 2);
    EXPECT_EQ(picture.Rows(), 1);
    EXPECT_EQ(picture.At(40, 40), ReadBlank);
}

// No bytes means no line at all, not one empty line.
TEST(ReadDocumentTest, EmptyFileHasNoRows)
{
    const TRead read = Read("");
    EXPECT_EQ(read.Result.Lines, 0);
    EXPECT_EQ(read.Result.TotalLines, 0);
    EXPECT_EQ(read.Picture.Cols(), 0);
    EXPECT_EQ(read.Picture.Rows(), 0);
}

// Rows holds the text expected after the cut, and Truncated whether anything was left out. Name
// also serves as the test's name.
struct TLimitCase {
    std::string Name;
    std::string Bytes;
    TDocumentLimits Limits;
    std::vector<std::u32string> Rows;
    bool Truncated;
};

void PrintTo(const TLimitCase& p, std::ostream* os) { *os << p.Name; }

class ReadDocumentLimitTest : public testing::TestWithParam<TLimitCase> {};

TEST_P(ReadDocumentLimitTest, KeepsWhatFits)
{
    const TLimitCase& p = GetParam();
    const TRead read = Read(p.Bytes, p.Limits);
    // Checked first because Read swallows exceptions, and a failed read could otherwise pass for
    // an empty picture.
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(Rows(read.Picture), p.Rows);
    EXPECT_EQ(read.Result.Truncated, p.Truncated);
    EXPECT_LE(read.Picture.Cols(), p.Limits.MaxCols);
    EXPECT_LE(read.Picture.Rows(), p.Limits.MaxRows);
}

// A cut means that a character or a line was really lost. "a\nb\n" ends with its second row and
// fits in two, but one more "\n" makes a third, empty line that is dropped. Ctrl+Z at the start of
// a line ends the text, so the c after it is no loss. Codes take no columns: a, b and c fill three
// columns despite the codes between them. Empty limits stand for the defaults, where 1000
// characters fit and 1001 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDocumentLimitTest,
    testing::Values(
        TLimitCase{"Fits", "abc\ndef", {3, 2}, {U"abc", U"def"}, false},
        TLimitCase{"LongLineCut", "abcdef\nxy", {3, 2}, {U"abc", U"xy"}, true},
        TLimitCase{"ExtraLineDropped", "a\nb\nc", {3, 2}, {U"a", U"b"}, true},
        TLimitCase{"ExtraEmptyLineDropped", "a\nb\n\n", {3, 2}, {U"a", U"b"}, true},
        TLimitCase{"EndAfterLastRowIsNoCut", "a\nb\n", {3, 2}, {U"a", U"b"}, false},
        TLimitCase{"CtrlZAfterLastRowIsNoCut", "a\nb\n\x1a" "c\n", {3, 2}, {U"a", U"b"}, false},
        TLimitCase{"CodesDoNotCount", K + "4,1a" + K + "5b" + K + "6c" + K + "7", {3, 1}, {U"abc"},
                   false},
        TLimitCase{"CharacterAfterCodeBeyondTheEdge", "abc" + K + "7d", {3, 1}, {U"abc"}, true},
        TLimitCase{"LimitsAboveTheLargestPictureAreTheLargest", "ab", {5000, 90000}, {U"ab"}, false},
        TLimitCase{"NoRowsAtAll", "ab", {3, 0}, {}, true},
        TLimitCase{"WideLineWithinTheLimit", std::string(1000, 'w'), {}, {std::u32string(1000, U'w')},
                   false},
        TLimitCase{"WideLineBeyondTheLimit", std::string(1001, 'w'), {}, {std::u32string(1000, U'w')},
                   true}),
    [](const auto& info) { return info.param.Name; });

TEST(ReadDocumentTest, CodesThatOnceFailedOpen)
{
    // In the first line the code has a background only. In the second a comma without a digit
    // after it is text, so both commas stay. In the third the background takes two digits at most:
    // 01 is read from 0100000, and five zeros remain as text.
    const TRead read = Read(K + ",10x\r\n" + K + "0,,\r\n" + K + "1,0100000\r\nlast");
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(Rows(read.Picture), (std::vector<std::u32string>{U"x", U",,", U"00000", U"last"}));
    EXPECT_EQ(read.Picture.At(1, 1), C('x', D, 10)); // background 10 on the default font
    EXPECT_EQ(read.Picture.At(2, 2), C(',', 0, D));
    EXPECT_EQ(read.Picture.At(5, 3), C('0', 1, 1));
}

// The figures of the cut notice: what was kept and the picture's real size.
TEST(ReadDocumentTest, TellsThePicturesRealSize)
{
    // The second line is abc and defg with a code between them, so its real length is 7 although 3
    // are kept. The five lines are counted to the end, including the empty one and the last
    // without a line end.
    const TRead read = Read("ab\nabc" + K + "4defg\nx\n\n" + K + "5\xb7\xb7", {3, 2});
    EXPECT_TRUE(read.Result.Truncated);
    EXPECT_EQ(read.Result.Lines, 2);
    EXPECT_EQ(read.Result.Longest, 3);
    EXPECT_EQ(read.Result.TotalLines, 5);
    EXPECT_EQ(read.Result.TotalLongest, 7);
    EXPECT_EQ(read.Picture.Rows(), 2); // the lines beyond are only counted
    EXPECT_EQ(read.Picture.StoredRow(3).size(), 0u);
}

TEST(ReadDocumentTest, KeepsEveryColourNumber)
{
    // A code with one number changes the font only, so b keeps background 88 from the code before.
    // The number 99 selects the default colour, for each side separately: d has font 4 on the
    // default background.
    const TRead read = Read(K + "16,88a" + K + "98b" + K + "99,99c" + K + "4,99d" + K + "0,0e");
    EXPECT_EQ(read.Picture.StoredRow(1).size(), 5u);
    EXPECT_EQ(CellsOf(read.Picture, {1, 1, 5, 1}),
              (std::vector<TCell>{C('a', 16, 88), C('b', 98, 88), C('c'), C('d', 4, D), C('e', 0, 0)}));
}

TEST(ReadDocumentTest, ReadsUtf8ByCharacter)
{
    const std::string halfBlocks = "\u2580\u2584\u2588"; // 9 bytes, 3 characters
    // The second line has six characters in 18 bytes and is cut to four, so the limit must count
    // decoded characters. Cutting by bytes would split a character.
    const TRead read = Read(std::string(Utf8ByteOrderMark) + K + "4,1" + halfBlocks + "\r\n" +
                                halfBlocks + halfBlocks,
                            {4, 5}, ETextEncoding::Utf8);
    EXPECT_EQ(Rows(read.Picture),
              (std::vector<std::u32string>{U"\u2580\u2584\u2588", U"\u2580\u2584\u2588\u2580"}));
    EXPECT_EQ(read.Result.Longest, 4); // characters, not bytes
    EXPECT_EQ(read.Result.TotalLongest, 6);
    EXPECT_TRUE(read.Result.Truncated);
    EXPECT_EQ(read.Picture.At(1, 1), C(U'\u2580', 4, 1)); // the byte-order mark is no cell
    EXPECT_EQ(read.Picture.Cols(), 4);
}

// Just one mark is dropped, and only as the first thing in UTF-8 text. A second mark or one on a
// later line is an ordinary character, and in Windows-1252 the same three bytes are three visible
// characters.
TEST(ReadDocumentTest, ByteOrderMarkOnlyAtTheStartOfUtf8)
{
    const std::string mark(Utf8ByteOrderMark);
    EXPECT_EQ(Rows(Read("a\n" + mark + "b", {}, ETextEncoding::Utf8).Picture),
              (std::vector<std::u32string>{U"a", U"\ufeffb"}));
    EXPECT_EQ(Rows(Read(mark + mark + "b", {}, ETextEncoding::Utf8).Picture),
              (std::vector<std::u32string>{U"\ufeffb"}));
    EXPECT_EQ(Rows(Read(mark + "b", {}, ETextEncoding::Ansi).Picture),
              (std::vector<std::u32string>{U"\u00ef\u00bb\u00bfb"}));
}

TEST(ReadDocumentTest, ReadsWindows1252AsCharacters)
{
    // Byte 0x80 is the telling one: Windows-1252 has the euro sign there, where Latin-1 has a
    // control character.
    const TRead read = Read("\xb7\x80\xe9");
    EXPECT_EQ(Rows(read.Picture), (std::vector<std::u32string>{U"\u00b7\u20ac\u00e9"}));
    EXPECT_EQ(read.Result.Longest, 3);
}

// A stream error must not look like the end of a shorter file. ReadDocument is called directly
// because Read would keep only the message and lose the exception's type.
TEST(ReadDocumentTest, FailingStreamRaisesInOutError)
{
    TFailingReadBuf buf("ab\ncd");
    std::istream in(&buf);
    TPicture picture;
    EXPECT_THROW(ReadDocument(in, picture), EInOutError);
}

// Head comes once, then Filler is repeated until the stream has its full size. Encoding stands
// last with a default, so most rows can leave it out.
struct THugeCase {
    std::string Name;
    std::string Head;
    std::string Filler;
    TDocumentLimits Limits;
    int Lines; // rows kept
    int Longest;
    bool Truncated;
    ETextEncoding Encoding = ETextEncoding::Ansi;
};

void PrintTo(const THugeCase& p, std::ostream* os) { *os << p.Name; }

class ReadDocumentHugeTest : public testing::TestWithParam<THugeCase> {};

// Whatever a file holds, the picture stays within the limits, in memory too.
TEST_P(ReadDocumentHugeTest, StaysWithinTheLimits)
{
    const THugeCase& p = GetParam();
    TGeneratedBuf buf(p.Head, p.Filler, 4u << 20);
    std::istream in(&buf);
    TPicture picture;
    const TReadResult result = ReadDocument(in, picture, p.Limits, p.Encoding);
    // Lines and Longest are what was kept, so they must equal the picture's size: it is only as
    // wide as its longest kept line, not as wide as the limit.
    EXPECT_EQ(result.Lines, p.Lines);
    EXPECT_EQ(result.Longest, p.Longest);
    EXPECT_EQ(result.Truncated, p.Truncated);
    EXPECT_EQ(picture.Cols(), p.Longest);
    EXPECT_EQ(picture.Rows(), p.Lines);
    // The bound is every cell of the largest allowed picture plus 64 bytes a row for bookkeeping.
    // With Small that is 15 cells and 192 bytes, against an input of 4 MiB.
    EXPECT_LE(picture.Bytes(), static_cast<std::size_t>(p.Limits.MaxCols) * p.Limits.MaxRows *
                                       sizeof(TCell) + static_cast<std::size_t>(p.Limits.MaxRows) * 64);
}

// Small makes the limits bite after a few cells; Largest takes the defaults, 1000 columns by 30000
// rows.
const TDocumentLimits Small{5, 3};
const TDocumentLimits Largest{};

// ManyFullLines has lines of 1201 bytes: 4194304 bytes hold 3492 whole ones and a partial one,
// hence 3493 rows. Streams of bare codes, or of carriage returns without a line feed, stay one
// line without cells and lose nothing. After one code, commas are text at once and digits from the
// third on. In MalformedUtf8 stray bytes still make cells, so they too run into the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDocumentHugeTest,
    testing::Values(
        THugeCase{"OneLongLine", "", "x", Largest, 1, 1000, true},
        THugeCase{"OneLongLineSmall", "", "x", Small, 1, 5, true},
        THugeCase{"ManyLines", "", "\n", Largest, 30000, 0, true},
        THugeCase{"ManyShortLines", "", "ab\n", {TPicture::MaxCols, 2000000}, 30000, 2, true},
        THugeCase{"ManyLinesSmall", "", "\n", Small, 3, 0, true},
        THugeCase{"ManyFullLines", "", std::string(1200, 'y') + "\n", Largest, 3493, 1000, true},
        THugeCase{"CodeBytes", "", "\x03", Largest, 1, 0, false},
        THugeCase{"BoldBytes", "", "\x02", Small, 1, 0, false},
        THugeCase{"LoneCarriageReturns", "", "\r", Small, 1, 0, false},
        THugeCase{"CommasAfterOneCode", K + "4", ",", Small, 1, 5, true},
        THugeCase{"DigitsAfterOneCode", K, "7", Largest, 1, 1000, true},
        THugeCase{"ColourChangeAtEveryCell", "", K + "12,5x" + K + "3,98y", Small, 1, 5, true},
        THugeCase{"MalformedUtf8", "\u2580", "\x80", Small, 1, 5, true, ETextEncoding::Utf8},
        THugeCase{"Utf8Blocks", "", "\u2580\u2584\n", Largest, 30000, 2, true, ETextEncoding::Utf8},
        THugeCase{"Utf8LongLine", "", "\u2580\u2584", Largest, 1, 1000, true, ETextEncoding::Utf8},
        THugeCase{"Windows1252HighBytes", "", "\x80", Small, 1, 5, true}),
    [](const auto& info) { return info.param.Name; });

// The progress callback hears of the bytes read and may cancel.
TEST(ReadDocumentProgressTest, CancelStopsTheRead)
{
    struct TCase {
        const char* Name;
        std::string Filler;
    };
    // The second input never ends its line, so a reader that reported only between lines would
    // fail on it.
    for (const TCase& c : {TCase{"lines", "abcdefg\n"}, TCase{"one line", "abcdefg"}}) {
        TGeneratedBuf buf("", c.Filler, 64u << 20);
        std::istream in(&buf);
        TPicture picture;
        std::vector<std::uint64_t> told;
        const auto progress = [&](std::uint64_t bytes) {
            told.push_back(bytes);
            // The callback agrees twice and refuses the third time.
            return told.size() < 3;
        };
        EXPECT_THROW(ReadDocument(in, picture, {}, ETextEncoding::Ansi, progress), EReadCancelled)
            << c.Name;
        // Exactly three calls also means that none followed the refusal. The assertion stops the
        // test before told is indexed.
        ASSERT_EQ(told.size(), 3u) << c.Name;
        EXPECT_LT(told[0], told[1]);
        EXPECT_LT(told[1], told[2]);
        // Asked at least every few megabytes, never only at the end.
        EXPECT_LE(told[2], 8u << 20) << c.Name;
    }
}

// Rows beyond the limit are still read and counted: 5 MiB of four-byte lines are 1310720 lines, of
// which 30000 are kept.
TEST(ReadDocumentProgressTest, ReadGoesOnWhileTheCallbackAgrees)
{
    TGeneratedBuf buf("", "abc\n", 5u << 20);
    std::istream in(&buf);
    TPicture picture;
    int calls = 0;
    const TReadResult result = ReadDocument(in, picture, {}, ETextEncoding::Ansi, [&](std::uint64_t) {
        ++calls;
        return true;
    });
    EXPECT_GE(calls, 3);
    EXPECT_EQ(result.TotalLines, (5 << 20) / 4);
    EXPECT_EQ(picture.Rows(), 30000);
}

// The callback would cancel if it were called, so the two rows also show that the read ran to its
// end.
TEST(ReadDocumentProgressTest, SmallFilesAreNotReported)
{
    std::istringstream in("ab\ncd\n");
    TPicture picture;
    int calls = 0;
    ReadDocument(in, picture, {}, ETextEncoding::Ansi, [&](std::uint64_t) {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(picture.Rows(), 2);
}

} // namespace
