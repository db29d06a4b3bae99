/*
 * Checks that the encoding of some bytes is guessed rightly and that a decoded stream hands the
 * same text on as UTF-8. Two tables drive parameterised tests, one for the guess and one for the
 * decoding, and the helper at the top builds their UTF-16 input in either byte order. Single tests
 * then cover a long run of surrogate pairs, a UTF-16 document read through to picture cells, and
 * the progress callback of a long guess.
 */
#include "DecodedStream.h"
#include "DocumentFile.h"
#include "FileEncoding.h"
#include "GeneratedStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// UTF-16 bytes of a text given as UTF-16 code units.
std::string Utf16(std::u16string_view units, bool littleEndian, bool byteOrderMark = true)
{
    std::string bytes;
    // Splits a unit by value, so the result does not depend on the machine's own byte order:
    // 0x2580 gives 80 25 in little endian and 25 80 in big endian.
    auto put = [&](char16_t unit) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    };
    // The mark goes through the same lambda as the text, so it comes out as FF FE or FE FF to
    // match the units after it.
    if (byteOrderMark)
        put(0xFEFF);
    for (const char16_t unit : units)
        put(unit);
    return bytes;
}

struct TDetectCase {
    std::string Name;
    std::string Bytes;
    EFileEncoding Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failure then shows the case name instead of a dump of the struct's bytes.
void PrintTo(const TDetectCase& p, std::ostream* os) { *os << p.Name; }

class DetectFileEncodingTest : public testing::TestWithParam<TDetectCase> {};

TEST_P(DetectFileEncodingTest, ByteOrderMarksFirstThenTheUtf8Guess)
{
    const TDetectCase& p = GetParam();
    EXPECT_EQ(DetectFileEncoding(p.Bytes), p.Expected);
    // The string and the stream overload must agree on the same bytes.
    std::istringstream in(p.Bytes);
    EXPECT_EQ(DetectFileEncoding(in), p.Expected);
}

// Plain ASCII and empty input count as Ansi, since nothing in them speaks for UTF-8. DB DB is not
// valid UTF-8, because the lead byte DB needs a continuation byte from 80 to BF after it. The
// literal before "a" is closed early because a hex escape would take the a as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectFileEncodingTest,
    testing::Values(
        TDetectCase{"Empty", "", EFileEncoding::Ansi},
        TDetectCase{"Ascii", "abc\r\n", EFileEncoding::Ansi},
        TDetectCase{"Utf8Blocks", "\xe2\x96\x80", EFileEncoding::Utf8},
        TDetectCase{"Utf8ByteOrderMark", "\xef\xbb\xbf" "a", EFileEncoding::Utf8},
        TDetectCase{"Utf16LittleEndian", Utf16(u"ab", true), EFileEncoding::Utf16Le},
        TDetectCase{"Utf16BigEndian", Utf16(u"ab", false), EFileEncoding::Utf16Be},
        TDetectCase{"Utf16MarkAlone", "\xff\xfe", EFileEncoding::Utf16Le},
        TDetectCase{"OneByteOfAMark", "\xff", EFileEncoding::Ansi},
        TDetectCase{"Cp437LooksLikeAnsi", "\xdb\xdb\xb2\xb1", EFileEncoding::Ansi}),
    [](const auto& info) { return info.param.Name; });

struct TDecodeCase {
    std::string Name;
    EFileEncoding Encoding;
    std::string Bytes;
    std::string Utf8;
};

void PrintTo(const TDecodeCase& p, std::ostream* os) { *os << p.Name; }

class DecodedStreamTest : public testing::TestWithParam<TDecodeCase> {};

// Inserting the buffer copies up to its end. An exception thrown by the buffer is caught by the
// insertion and only sets a state bit on the output, so a failed read shows up as shorter text.
std::string ReadAll(std::istream& in)
{
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST_P(DecodedStreamTest, GivesTheTextAsUtf8)
{
    const TDecodeCase& p = GetParam();
    std::istringstream in(p.Bytes);
    TDecodedStream decoded(in, p.Encoding);
    EXPECT_EQ(ReadAll(decoded.Stream()), p.Utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodedStreamTest,
    testing::Values(
        TDecodeCase{"AnsiPassesThrough", EFileEncoding::Ansi, "\xb7\x03" "4", "\xb7\x03" "4"},
        TDecodeCase{"Utf8PassesThrough", EFileEncoding::Utf8, "\xe2\x96\x80", "\xe2\x96\x80"},
        TDecodeCase{"Utf16LeMarkDropped", EFileEncoding::Utf16Le,
                    Utf16(u"\x03" "4,1\u2580\r\n", true), "\x03" "4,1\xe2\x96\x80\r\n"},
        TDecodeCase{"Utf16BeMarkDropped", EFileEncoding::Utf16Be, Utf16(u"a\u00e9", false),
                    "a\xc3\xa9"},
        TDecodeCase{"Utf16WithoutMark", EFileEncoding::Utf16Le, Utf16(u"ab", true, false), "ab"},
        TDecodeCase{"SurrogatePair", EFileEncoding::Utf16Le, Utf16(u"\U0001F600", true),
                    "\xf0\x9f\x98\x80"},
        TDecodeCase{"LoneHighSurrogate", EFileEncoding::Utf16Le,
                    Utf16(std::u16string{0xD83D, u'a'}, true), "\xef\xbf\xbd" "a"},
        TDecodeCase{"LoneLowSurrogate", EFileEncoding::Utf16Le,
                    Utf16(std::u16string{0xDE00}, true), "\xef\xbf\xbd"},
        TDecodeCase{"HighSurrogateAtEnd", EFileEncoding::Utf16Be,
                    Utf16(std::u16string{0xD83D}, false), "\xef\xbf\xbd"},
        TDecodeCase{"OddByteAtEnd", EFileEncoding::Utf16Le, Utf16(u"a", true) + "b",
                    "a\xef\xbf\xbd"},
        TDecodeCase{"Cp437Blocks", EFileEncoding::Cp437, "\xdb\xdc\xdf\xb0\xb1\xb2",
                    "\xe2\x96\x88\xe2\x96\x84\xe2\x96\x80\xe2\x96\x91\xe2\x96\x92\xe2\x96\x93"},
        TDecodeCase{"Cp437KeepsCodesAndLineEnds", EFileEncoding::Cp437, "\x03" "4,1\xc4\r\n",
                    "\x03" "4,1\xe2\x94\x80\r\n"}),
    [](const auto& info) { return info.param.Name; });

TEST(DecodedStream, PairsAcrossPieceBoundariesStayWhole)
{
    // Far longer than one piece read from the source, with an odd start so
    // that units and pairs fall across every boundary.
    std::u16string units = u"x";
    for (int i = 0; i < 20000; ++i)
        units += u"\U0001F600";
    std::istringstream in(Utf16(units, true));
    TDecodedStream decoded(in, EFileEncoding::Utf16Le);
    const std::string text = ReadAll(decoded.Stream());
    // The x takes one byte and each of the 20000 pairs four, 80001 in all. The search below then
    // shows that no half of a pair was replaced by U+FFFD.
    ASSERT_EQ(text.size(), 1u + 20000u * 4u);
    EXPECT_EQ(text.find("\xef\xbf\xbd"), std::string::npos);
}

TEST(DecodedStream, AUtf16DocumentReadsCellForCell)
{
    std::istringstream in(Utf16(u"\x03" "4,1\u2580\u2584\r\nab\r\n", false));
    TDecodedStream decoded(in, EFileEncoding::Utf16Be);
    TPicture picture;
    // The decoded stream also says which encoding the reader should assume, since its bytes are no
    // longer the UTF-16 of the source. The line end after ab must not add a third row.
    ReadDocument(decoded.Stream(), picture, {}, decoded.ReadAs());
    ASSERT_EQ(picture.Rows(), 2);
    EXPECT_EQ(picture.At(1, 1).Char, U'\u2580');
    EXPECT_EQ(picture.At(2, 1).Char, U'\u2584');
    EXPECT_EQ(picture.At(1, 2).Char, U'a');
    EXPECT_EQ(picture.At(1, 1).Font, 4);
    EXPECT_EQ(picture.At(2, 1).Back, 1);
}

} // namespace

// Finding the encoding of a long ASCII text reads it all: it reports as it
// goes, at least every megabyte, and stops when told to.
TEST(DetectFileEncoding, ReportsAsItReadsAndCanBeCancelled)
{
    constexpr std::size_t size = 8u << 20;
    TGeneratedBuf bytes("", "ascii ", size);
    std::istream in(&bytes);
    std::vector<std::uint64_t> reports;
    EXPECT_EQ(DetectFileEncoding(in, [&](std::uint64_t read) {
                  reports.push_back(read);
                  return true;
              }),
              EFileEncoding::Ansi);
    // Stops the test here if there are no reports, as back() on an empty vector is undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), size);
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_LE(reports[i] - reports[i - 1], 1u << 20);

    // The first buffer has been read to its end, so the cancelled run needs a new one. Its
    // callback returns false once 2 MiB are read, well before the 8 MiB end, and the guess must
    // then throw instead of returning an encoding.
    TGeneratedBuf again("", "ascii ", size);
    std::istream second(&again);
    EXPECT_THROW(DetectFileEncoding(second, [](std::uint64_t read) { return read < (2u << 20); }),
                 EReadCancelled);
}
