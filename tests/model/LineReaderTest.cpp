/*
 * Checks how a byte stream is cut into lines, read in chunks of a chosen size. ReadLine moves to
 * the next line and returns it whole; NextLine followed by NextPiece hands out the same text in
 * parts, for lines too long to hold. The chunk size must never change the result, and a stream
 * error must not pass for the end of the file.
 */
#include "InOutError.h"
#include "LineReader.h"

#include "FailingStreams.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TFramingCase {
    std::string Name;
    std::string Bytes;
    std::vector<std::string> Lines;
};

void PrintTo(const TFramingCase& p, std::ostream* os)
{
    *os << p.Name;
}

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t chunk)
{
    std::istringstream in(bytes);
    TLineReader reader(in, chunk);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);)
        lines.push_back(line);
    return lines;
}

class LineReaderTest : public testing::TestWithParam<TFramingCase> {};

TEST_P(LineReaderTest, FramesLinesWhateverTheChunkSize)
{
    // With chunks of 1 each CR is parted from its LF and each Ctrl-Z from what follows, so the
    // reader has to carry its state from one read to the next.
    for (std::size_t chunk : {1, 2, 3, 5, 64 * 1024})
        EXPECT_EQ(ReadAll(GetParam().Bytes, chunk), GetParam().Lines) << "chunk " << chunk;
}

const std::string Z = "\x1a";

// Ctrl-Z has three meanings. At the start of a line it ends the file; before a line end or the end
// of the file it is dropped; before other text it is a character. In "ab" + Z + Z + "cd" the
// second one ends the file, so "cd" and "ef" are lost. A CR is removed but still counts as being
// inside the line, so the Ctrl-Z after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineReaderTest,
    testing::Values(
        TFramingCase{"EmptyFile", "", {}},
        TFramingCase{"CrLf", "ab\r\ncd\r\n", {"ab", "cd"}},
        TFramingCase{"LfAlone", "ab\ncd\n", {"ab", "cd"}},
        TFramingCase{"LastLineWithoutEnd", "ab\r\ncd", {"ab", "cd"}},
        TFramingCase{"OnlyALineEnd", "\r\n", {""}},
        TFramingCase{"EmptyLines", "\n\n\r\n", {"", "", ""}},
        TFramingCase{"LoneCrRemoved", "a\rb\r\nc\r", {"ab", "c"}},
        TFramingCase{"CrCrLf", "a\r\r\nb", {"a", "b"}},
        TFramingCase{"CtrlZBeforeMoreTextIsACharacter", "ab" + Z + "cd\r\nef", {"ab" + Z + "cd", "ef"}},
        TFramingCase{"CtrlZsBeforeMoreTextAreCharacters", "a" + Z + "b" + Z + "c", {"a" + Z + "b" + Z + "c"}},
        TFramingCase{"CtrlZBeforeCrLfEndsLineText", "ab" + Z + "\r\ncd", {"ab", "cd"}},
        TFramingCase{"CtrlZBeforeLfEndsLineText", "ab" + Z + "\ncd", {"ab", "cd"}},
        TFramingCase{"CtrlZEndingTheLastLine", "ab" + Z, {"ab"}},
        TFramingCase{"CtrlZAtLineStartEndsFile", "ab\r\ncd\r\n" + Z + "ef\r\ngh", {"ab", "cd"}},
        TFramingCase{"CtrlZFirstByte", Z + "ab", {}},
        TFramingCase{"CtrlZWhileSkippingEndsFile", "ab" + Z + Z + "cd\r\nef", {"ab"}},
        TFramingCase{"CtrlZAfterCrIsInsideTheLine", "\r" + Z + "x\nab", {Z + "x", "ab"}},
        TFramingCase{"CtrlZAtEndOfFile", "ab\r\n" + Z, {"ab"}},
        TFramingCase{"OtherBytesKept", std::string("\x00\x02\x03\x7f\xb7", 5),
                     {std::string("\x00\x02\x03\x7f\xb7", 5)}}),
    [](const auto& info) { return info.param.Name; });

TEST(LineReaderTest, PiecesOfALongLineComeInChunks)
{
    const std::string line(100000, 'x');
    std::istringstream in(line + "\r\nend");
    TLineReader reader(in, 4096);
    // NextLine has to come before the first NextPiece.
    ASSERT_TRUE(reader.NextLine());
    std::size_t total = 0;
    std::string_view piece;
    while (reader.NextPiece(piece)) {
        EXPECT_LE(piece.size(), 4096u);
        // Just the size is kept: a piece is a view, not a string of its own.
        total += piece.size();
    }
    EXPECT_EQ(total, line.size());
    std::string last;
    EXPECT_TRUE(reader.ReadLine(last));
    EXPECT_EQ(last, "end");
    EXPECT_FALSE(reader.NextLine());
}

TEST(LineReaderTest, NextLineSkipsWhatIsLeftOfTheCurrentLine)
{
    std::istringstream in("first line\nsecond");
    TLineReader reader(in, 3);
    ASSERT_TRUE(reader.NextLine());
    std::string_view piece;
    // Takes one piece of at most 3 bytes, leaving the rest of "first line" unread for ReadLine to
    // skip.
    ASSERT_TRUE(reader.NextPiece(piece));
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, "second");
}

TEST(LineReaderTest, FailingStreamRaisesInOutError)
{
    TFailingReadBuf buf("ab\ncd");
    std::istream in(&buf);
    TLineReader reader(in, 2);
    std::string line;
    // If the reader took the failure for the end of the file, the loop would finish quietly and
    // nothing would be thrown.
    EXPECT_THROW(
        {
            while (reader.ReadLine(line)) {
            }
        },
        EInOutError);
}

TEST(LineReaderTest, StreamThatNeverOpenedIsNoEmptyFile)
{
    std::ifstream in("/nonexistent/folder/picture.txt", std::ios::binary);
    // The constructor itself must throw, before any line is asked for; otherwise a missing file
    // would look like an empty picture.
    EXPECT_THROW(TLineReader reader(in), EInOutError);
}

} // namespace
