/*
 * Checks how bytes are taken for UTF-8 or Windows-1252 and how text is converted between the two.
 * The guess is tested on a table of byte strings, each given both as a string and as a stream, and
 * the conversions on fixed texts and on all 256 byte values. Plain ASCII counts as Ansi, since its
 * bytes mean the same either way.
 */
#include "TextEncoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

struct TGuessCase {
    std::string Name;
    std::string Bytes;
    ETextEncoding Expected;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes, which may
// be malformed or 64 KiB long.
void PrintTo(const TGuessCase& p, std::ostream* os)
{
    *os << p.Name;
}

class GuessEncodingTest : public testing::TestWithParam<TGuessCase> {};

TEST_P(GuessEncodingTest, Utf8OnlyWhenValidWithAMultiByteCharacterOrAByteOrderMark)
{
    const TGuessCase& p = GetParam();
    EXPECT_EQ(GuessEncoding(p.Bytes), p.Expected);
    std::istringstream in(p.Bytes);
    EXPECT_EQ(GuessEncoding(in), p.Expected);
}

// Name also becomes the test's suffix, so it must be unique and made of letters and digits.
// Literals are split after some hex escapes because an escape swallows any hex digits that follow
// it. In AcrossChunks the 65535 letters leave one byte of the first chunk, so the three-byte
// character is cut after its first byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuessEncodingTest,
    testing::Values(
        TGuessCase{"Empty", "", ETextEncoding::Ansi},
        TGuessCase{"Ascii", "abc\x03" "4,1x\r\n", ETextEncoding::Ansi},
        TGuessCase{"Windows1252", "\xb7\xb7\x80", ETextEncoding::Ansi},
        TGuessCase{"HalfBlocks", "\xe2\x96\x80\xe2\x96\x84", ETextEncoding::Utf8},
        TGuessCase{"ByteOrderMarkAlone", "\xef\xbb\xbf" "abc", ETextEncoding::Utf8},
        TGuessCase{"ByteOrderMarkThenInvalid", "\xef\xbb\xbf" "\xff", ETextEncoding::Utf8},
        TGuessCase{"InvalidAfterValid", "\xe2\x96\x80\xb7", ETextEncoding::Ansi},
        TGuessCase{"CutAtTheEnd", "\xe2\x96\x80\xe2\x96", ETextEncoding::Ansi},
        TGuessCase{"Overlong", "\xc0\xaf", ETextEncoding::Ansi},
        TGuessCase{"Surrogate", "\xed\xa0\x80", ETextEncoding::Ansi},
        TGuessCase{"BeyondUnicode", "\xf4\x90\x80\x80", ETextEncoding::Ansi},
        TGuessCase{"FourBytes", "\xf0\x9f\x98\x80", ETextEncoding::Utf8},
        // A sequence across the stream reader's 64 KiB chunks.
        TGuessCase{"AcrossChunks", std::string(65535, 'a') + "\xe2\x96\x80", ETextEncoding::Utf8}),
    [](const auto& info) { return info.param.Name; });

TEST(TextEncodingTest, EveryWindows1252ByteRoundTrips)
{
    std::string all;
    for (int i = 0; i < 256; ++i)
        all.push_back(static_cast<char>(i));
    const std::string utf8 = AnsiToUtf8(all);
    // One character per byte, with none dropped or merged, even for the bytes Windows-1252 leaves
    // undefined.
    EXPECT_EQ(Utf8CharCount(utf8), 256u);
    EXPECT_EQ(Utf8ToAnsi(utf8), all);
    EXPECT_EQ(AnsiToUtf8("\x80\xb7\x9f"), "\u20ac\u00b7\u0178");
}

TEST(TextEncodingTest, CharactersWindows1252LacksDoNotConvert)
{
    // One character that cannot be converted refuses the whole text; the 'a' before it is not
    // returned alone.
    EXPECT_EQ(Utf8ToAnsi("a\u2580"), std::nullopt);
    EXPECT_EQ(Utf8ToAnsi("a\xff"), std::nullopt); // malformed UTF-8
    EXPECT_EQ(Utf8ToAnsi("\u00e8\u2122"), "\xe8\x99");
}

TEST(TextEncodingTest, FirstCharacterKeepsItsBytes)
{
    EXPECT_EQ(FirstUtf8Char(""), "");
    EXPECT_EQ(FirstUtf8Char("ab"), "a");
    EXPECT_EQ(FirstUtf8Char("\u2580x"), "\u2580");
    EXPECT_EQ(FirstUtf8Char("\xffx"), "\uFFFD");
}

TEST(TextEncodingTest, TextFilesBecomeUtf8)
{
    // A lone F9 is not valid UTF-8, so it is read as Windows-1252; the next text is valid already
    // and must not be converted twice.
    EXPECT_EQ(TextAsUtf8("Pi\xf9"), "Pi\u00f9");
    EXPECT_EQ(TextAsUtf8("Pi\u00f9"), "Pi\u00f9");
    EXPECT_EQ(TextAsUtf8("\xef\xbb\xbfok"), "ok");
}

} // namespace
