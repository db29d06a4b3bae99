#include "DocumentFile.h"
#include "InOutError.h"

#include "FailingStreams.h"
#include "TableGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

const std::string K = "\x03";

struct TRead {
    std::vector<std::string> Rows;
    TReadResult Result;
    std::string Error;
};

TRead Read(const std::string& bytes, TIRCColorMap& colors, TDocumentLimits limits = {},
           ETextEncoding encoding = ETextEncoding::Ansi)
{
    TRead read;
    std::istringstream in(bytes);
    try {
        read.Result = ReadDocument(in, colors, [&](int r, const std::string& plain) {
            EXPECT_EQ(r, static_cast<int>(read.Rows.size()) + 1);
            read.Rows.push_back(plain);
        }, limits, encoding);
    } catch (const std::exception& e) {
        read.Error = e.what();
    }
    return read;
}

TEST(ReadDocumentTest, DecodesEveryLineIntoItsRow)
{
    TIRCColorMap colors(20, 15);
    const TRead read = Read("Hello\r\n" + K + "4,1AB\r\n\r\nxy" + K + "5", colors);
    EXPECT_EQ(read.Rows, (std::vector<std::string>{"Hello", "AB", "", "xy"}));
    EXPECT_EQ(read.Result.Lines, 4);
    EXPECT_EQ(read.Result.Longest, 5);
    EXPECT_FALSE(read.Result.Truncated);
    EXPECT_EQ(colors.RowCount(), 4);
    EXPECT_EQ(colors.GetPair(1, 2), 65);
    EXPECT_EQ(colors.GetPair(2, 2), 65);
    EXPECT_EQ(colors.GetPair(3, 4), 80); // a code at the end colours the next cell
}

TEST(ReadDocumentTest, FirstRowKeepsOldColoursLaterRowsStartFresh)
{
    TIRCColorMap colors(20, 15);
    colors.SetPair(9, 1, 99);
    colors.SetPair(9, 2, 99);
    Read("a\nb\n", colors);
    EXPECT_EQ(colors.GetPair(9, 1), 99);
    EXPECT_EQ(colors.GetPair(9, 2), 16);
    EXPECT_EQ(colors.ColCount(), 20);
}

TEST(ReadDocumentTest, EmptyFileHasNoRows)
{
    TIRCColorMap colors(20, 15);
    const TRead read = Read("", colors);
    EXPECT_TRUE(read.Rows.empty());
    EXPECT_EQ(read.Result.Lines, 0);
    EXPECT_EQ(colors.RowCount(), 15); // nothing read, nothing resized
}

struct TLimitCase {
    std::string Name;
    std::string Bytes;
    TDocumentLimits Limits;
    std::vector<std::string> Rows;
    bool Truncated;
};

void PrintTo(const TLimitCase& p, std::ostream* os)
{
    *os << p.Name;
}

class ReadDocumentLimitTest : public testing::TestWithParam<TLimitCase> {};

TEST_P(ReadDocumentLimitTest, KeepsWhatFits)
{
    const TLimitCase& p = GetParam();
    TIRCColorMap colors(0, 0);
    const TRead read = Read(p.Bytes, colors, p.Limits);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Rows, p.Rows);
    EXPECT_EQ(read.Result.Truncated, p.Truncated);
    EXPECT_LE(colors.ColCount(), p.Limits.MaxCols);
    EXPECT_LE(colors.RowCount(), p.Limits.MaxRows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDocumentLimitTest,
    testing::Values(
        TLimitCase{"Fits", "abc\ndef", {3, 2}, {"abc", "def"}, false},
        TLimitCase{"LongLineCut", "abcdef\nxy", {3, 2}, {"abc", "xy"}, true},
        TLimitCase{"ExtraLineDropped", "a\nb\nc", {3, 2}, {"a", "b"}, true},
        TLimitCase{"ExtraEmptyLineDropped", "a\nb\n\n", {3, 2}, {"a", "b"}, true},
        TLimitCase{"EndAfterLastRowIsNoCut", "a\nb\n", {3, 2}, {"a", "b"}, false},
        TLimitCase{"CtrlZAfterLastRowIsNoCut", "a\nb\n\x1a" "c\n", {3, 2}, {"a", "b"}, false},
        TLimitCase{"CodesDoNotCount", K + "4,1a" + K + "5b" + K + "6c" + K + "7", {3, 1},
                   {"abc"}, false},
        TLimitCase{"CharacterAfterCodeBeyondTheEdge", "abc" + K + "7d", {3, 1}, {"abc"}, true}),
    [](const auto& info) { return info.param.Name; });

TEST(ReadDocumentTest, ColoursBeyondTheEdgeAreDroppedButStillInForce)
{
    TIRCColorMap colors(0, 0);
    Read("ab" + K + "4,1cd\n", colors, {3, 5});
    EXPECT_EQ(colors.ColCount(), 3);
    EXPECT_EQ(colors.GetPair(3, 1), 65);
    EXPECT_EQ(colors.CurFontColor(), 4);
    EXPECT_EQ(colors.CurBackColor(), 1);
}

TEST(ReadDocumentTest, CodesThatOnceFailedOpen)
{
    TIRCColorMap colors(0, 0);
    const TRead read = Read(K + ",10x\r\n" + K + "0,,\r\n" + K + "1,0100000\r\nlast", colors);
    EXPECT_EQ(read.Error, "");
    EXPECT_EQ(read.Rows, (std::vector<std::string>{"x", ",,", "00000", "last"}));
    EXPECT_EQ(colors.GetPair(1, 1), 26); // background 10 on the default font
    EXPECT_EQ(colors.GetPair(2, 2), 0);
    EXPECT_EQ(colors.GetPair(5, 3), 17);
}

TEST(ReadDocumentTest, TellsThePicturesRealSize)
{
    TIRCColorMap colors(0, 0);
    const TRead read = Read("ab\nabc" + K + "4defg\nx\n\n" + K + "5\xb7\xb7", colors, {3, 2});
    EXPECT_TRUE(read.Result.Truncated);
    EXPECT_EQ(read.Result.Lines, 2);
    EXPECT_EQ(read.Result.Longest, 3);
    EXPECT_EQ(read.Result.TotalLines, 5);
    EXPECT_EQ(read.Result.TotalLongest, 7);
    EXPECT_EQ(colors.RowCount(), 2); // the lines beyond are only counted
}

TEST(ReadDocumentTest, TellsWhenColoursBeyondTheSixteenWereReplaced)
{
    for (const auto& [bytes, replaced] : std::vector<std::pair<std::string, bool>>{
             {K + "4,1a\n" + K + "15b", false},
             {"a\n" + K + "40b", true},
             {"a\nb\nc" + K + "1,70", true}}) { // beyond the kept rows too
        TIRCColorMap colors(0, 0);
        EXPECT_EQ(Read(bytes, colors, {5, 2}).Result.Replaced, replaced) << bytes;
    }
}

TEST(ReadDocumentTest, ReadsUtf8ByCharacter)
{
    TIRCColorMap colors(0, 0);
    const std::string halfBlocks = "\u2580\u2584\u2588"; // 9 bytes, 3 characters
    const TRead read = Read(std::string(Utf8ByteOrderMark) + K + "4,1" + halfBlocks + "\r\n" +
                                halfBlocks + halfBlocks,
                            colors, {4, 5}, ETextEncoding::Utf8);
    EXPECT_EQ(read.Rows, (std::vector<std::string>{halfBlocks, halfBlocks + "\u2580"}));
    EXPECT_EQ(read.Result.Longest, 4);     // characters, not bytes
    EXPECT_EQ(read.Result.TotalLongest, 6);
    EXPECT_TRUE(read.Result.Truncated);
    EXPECT_EQ(colors.GetPair(1, 1), 65);   // the byte-order mark is no cell
    EXPECT_EQ(colors.GetPair(3, 1), 65);
    EXPECT_EQ(colors.ColCount(), 4);
}

TEST(ReadDocumentTest, ReadsWindows1252AsCharacters)
{
    TIRCColorMap colors(0, 0);
    const TRead read = Read("\xb7\x80\xe9", colors);
    EXPECT_EQ(read.Rows, (std::vector<std::string>{"\u00b7\u20ac\u00e9"}));
    EXPECT_EQ(read.Result.Longest, 3);
}

// A stream of `size` bytes: head, then filler repeated, made up as it is read.
class TGeneratedBuf : public std::streambuf {
public:
    TGeneratedBuf(std::string head, char filler, std::size_t size)
        : FHead(std::move(head)), FFiller(filler), FLeft(size)
    {
    }

protected:
    int_type underflow() override
    {
        if (FLeft == 0)
            return traits_type::eof();
        const std::size_t n = std::min(FLeft, sizeof FChunk);
        for (std::size_t i = 0; i < n; ++i)
            FChunk[i] = FHeadPos < FHead.size() ? FHead[FHeadPos++] : FFiller;
        FLeft -= n;
        setg(FChunk, FChunk, FChunk + n);
        return traits_type::to_int_type(FChunk[0]);
    }

private:
    std::string FHead;
    char FFiller;
    std::size_t FLeft;
    std::size_t FHeadPos = 0;
    char FChunk[1 << 16];
};

struct THugeCase {
    std::string Name;
    std::string Head;
    char Filler;
    std::size_t Lines;   // rows handed over
    std::size_t Longest;
    bool Truncated;
    ETextEncoding Encoding = ETextEncoding::Ansi;
};

void PrintTo(const THugeCase& p, std::ostream* os)
{
    *os << p.Name;
}

class ReadDocumentHugeTest : public testing::TestWithParam<THugeCase> {};

TEST_P(ReadDocumentHugeTest, StaysWithinTheGrid)
{
    const THugeCase& p = GetParam();
    TGeneratedBuf buf(p.Head, p.Filler, 20u << 20);
    std::istream in(&buf);
    TIRCColorMap colors(0, 0);
    std::size_t rows = 0;
    const TReadResult result = ReadDocument(in, colors, [&](int, const std::string& plain) {
        EXPECT_LE(plain.size(), 100u * 3);
        ++rows;
    }, {}, p.Encoding);
    EXPECT_EQ(rows, p.Lines);
    EXPECT_EQ(static_cast<std::size_t>(result.Longest), p.Longest);
    EXPECT_EQ(result.Truncated, p.Truncated);
    EXPECT_LE(colors.ColCount(), 100);
    EXPECT_LE(colors.RowCount(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadDocumentHugeTest,
    testing::Values(
        THugeCase{"OneLongLine", "", 'x', 1, 100, true},
        THugeCase{"ManyLines", "", '\n', 100, 0, true},
        THugeCase{"CodeBytes", "", '\x03', 1, 0, false},
        THugeCase{"BoldBytes", "", '\x02', 1, 0, false},
        THugeCase{"LoneCarriageReturns", "", '\r', 1, 0, false},
        THugeCase{"CommasAfterOneCode", K + "4", ',', 1, 100, true},
        THugeCase{"DigitsAfterOneCode", K, '7', 1, 100, true},
        THugeCase{"MalformedUtf8", "\u2580", '\x80', 1, 100, true, ETextEncoding::Utf8},
        THugeCase{"Windows1252HighBytes", "", '\x80', 1, 100, true}),
    [](const auto& info) { return info.param.Name; });

TEST(ReadDocumentTest, FailingStreamRaisesInOutError)
{
    TFailingReadBuf buf("ab\ncd");
    std::istream in(&buf);
    TIRCColorMap colors(0, 0);
    EXPECT_THROW(ReadDocument(in, colors, [](int, const std::string&) {}), EInOutError);
}

struct TWriteCase {
    std::string Name;
    int Cols, Rows;
    std::vector<std::pair<std::pair<int, int>, std::string>> Cells;
    std::vector<std::pair<std::pair<int, int>, unsigned char>> Pairs;
    std::string Bytes;
    ETextEncoding Preferred = ETextEncoding::Ansi;
};

void PrintTo(const TWriteCase& p, std::ostream* os)
{
    *os << p.Name;
}

class WriteDocumentTest : public testing::TestWithParam<TWriteCase> {};

TEST_P(WriteDocumentTest, WritesEveryRowWithCrLf)
{
    const TWriteCase& p = GetParam();
    TTableGrid grid;
    for (const auto& [at, text] : p.Cells)
        grid.Cells[at] = text;
    TIRCColorMap colors(20, 15);
    for (const auto& [at, pair] : p.Pairs)
        colors.SetPair(at.first, at.second, pair);
    std::ostringstream out;
    const ETextEncoding written = WriteDocument(out, grid, p.Cols, p.Rows, colors, p.Preferred);
    EXPECT_EQ(out.str(), p.Bytes);
    EXPECT_EQ(written, GuessEncoding(p.Bytes) == ETextEncoding::Utf8 ? ETextEncoding::Utf8
                                                                      : p.Preferred);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteDocumentTest,
    testing::Values(
        TWriteCase{"PlainRow", 5, 1,
                   {{{1, 1}, "H"}, {{2, 1}, "e"}, {{3, 1}, "l"}, {{4, 1}, "l"}, {{5, 1}, "o"}},
                   {}, "Hello\r\n"},
        TWriteCase{"EmptyCellIsASpace", 4, 1,
                   {{{1, 1}, "A"}, {{2, 1}, "B"}, {{3, 1}, "C"}},
                   {{{3, 1}, 65}, {{4, 1}, 65}}, "AB" + K + "4,1C \r\n"},
        TWriteCase{"EmptyRowsAreWritten", 3, 2, {}, {}, "   \r\n   \r\n"},
        TWriteCase{"NoRows", 3, 0, {{{1, 1}, "A"}}, {}, ""},
        TWriteCase{"OnlyTheDocumentCells", 2, 1,
                   {{{0, 0}, "0"}, {{1, 1}, "a"}, {{3, 1}, "c"}, {{1, 2}, "z"}}, {}, "a \r\n"},
        TWriteCase{"ManyCharacterCell", 2, 1, {{{1, 1}, "ab"}, {{2, 1}, "c"}},
                   {{{2, 1}, 65}}, "a" + K + "4,1b" + K + "1,0c\r\n"},
        TWriteCase{"DigitAfterCodeFenced", 2, 1, {{{1, 1}, "7"}, {{2, 1}, ","}},
                   {{{1, 1}, 12}, {{2, 1}, 16}},
                   K + "0,12\x02\x02" "7" + K + "1,0\x02\x02,\r\n"},
        TWriteCase{"Windows1252WhenItFits", 3, 1,
                   {{{1, 1}, "\u00b7"}, {{2, 1}, "\u20ac"}, {{3, 1}, "\u00e9"}}, {{{2, 1}, 65}},
                   "\xb7" + K + "4,1\x80" + K + "1,0\xe9\r\n"},
        TWriteCase{"Utf8WhenACharacterDoesNotFit", 2, 2,
                   {{{1, 1}, "\u00b7"}, {{2, 2}, "\u2580"}}, {{{2, 2}, 65}},
                   "\u00b7 \r\n " + K + "4,1\u2580\r\n"},
        TWriteCase{"Utf8WhenReadSo", 1, 1, {{{1, 1}, "\u00b7"}}, {}, "\u00b7\r\n",
                   ETextEncoding::Utf8},
        // A reader drops a byte-order mark at the start: the cell's own comes after one.
        TWriteCase{"ByteOrderMarkInTheFirstCell", 2, 1, {{{1, 1}, "\ufeff"}, {{2, 1}, "\u2580"}},
                   {}, "\ufeff\ufeff\u2580\r\n"}),
    [](const auto& info) { return info.param.Name; });

TEST(WriteDocumentTest, FailingStreamRaisesInOutError)
{
    TTableGrid grid;
    TIRCColorMap colors(0, 0);
    TFullWriteBuf buf(5);
    std::ostream out(&buf);
    EXPECT_THROW(WriteDocument(out, grid, 4, 3, colors), EInOutError);
}

// Every picture that the writer produces reads back cell for cell, with the
// same characters and colour pairs, whichever encoding it was written in.
TEST(DocumentRoundTripTest, RandomPicturesReadBackUnchanged)
{
    std::mt19937 random(20240601);
    // Characters that the framing or the codes take for themselves never reach a cell.
    const std::vector<std::string> ansiChars = {"0", "5", "9", ",", ",", ",", " ", "a", "X",
                                                "\x01", "\x7f", "\u00b7", "\u00ff", "\u20ac"};
    const std::vector<std::string> blocks = {"\u2580", "\u2584", "\u2588", "\u2591", "\u25a0"};
    const std::vector<unsigned char> pairs = {16, 16, 16, 65, 0, 255, 0x1F, 0xAB, 12};
    for (int picture = 0; picture < 1000; ++picture) {
        const int cols = 1 + static_cast<int>(random() % 12);
        const int rows = 1 + static_cast<int>(random() % 5);
        const bool withBlocks = picture % 2 == 1;
        const auto preferred = picture % 4 < 2 ? ETextEncoding::Ansi : ETextEncoding::Utf8;
        TTableGrid grid;
        TIRCColorMap colors(0, 0);
        for (int r = 1; r <= rows; ++r) {
            for (int c = 1; c <= cols; ++c) {
                if (random() % 6 != 0) {
                    const bool block = withBlocks && random() % 3 == 0;
                    grid.Cells[{c, r}] = block ? blocks[random() % blocks.size()]
                                               : ansiChars[random() % ansiChars.size()];
                }
                const unsigned char pair = random() % 3 == 0
                    ? static_cast<unsigned char>(random() % 256)
                    : pairs[random() % pairs.size()];
                colors.SetPair(c, r, pair);
            }
        }
        std::ostringstream out;
        const ETextEncoding written = WriteDocument(out, grid, cols, rows, colors, preferred);

        TIRCColorMap back(0, 0);
        std::vector<std::string> plain;
        std::istringstream in(out.str());
        // Opening guesses the encoding; a UTF-8 file of plain ASCII reads the same either way.
        const ETextEncoding guessed = GuessEncoding(in);
        if (written == ETextEncoding::Ansi) {
            ASSERT_EQ(guessed, ETextEncoding::Ansi) << out.str();
        }
        in.clear();
        in.seekg(0);
        const TReadResult result = ReadDocument(in, back, [&](int, const std::string& p) {
            plain.push_back(p);
        }, {}, guessed);
        ASSERT_EQ(result.Lines, rows);
        ASSERT_FALSE(result.Truncated);
        for (int r = 1; r <= rows; ++r) {
            std::string expected;
            for (int c = 1; c <= cols; ++c) {
                const std::string cell = grid.Cell(c, r);
                expected += cell.empty() ? " " : cell;
                ASSERT_EQ(back.GetPair(c, r), colors.GetPair(c, r)) << c << "," << r;
            }
            ASSERT_EQ(plain[r - 1], expected) << out.str();
        }
    }
}

} // namespace
