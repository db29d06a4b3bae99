/*
 * Checks two ways of measuring the lines of a text: the byte length of each one, and how many
 * exceed a limit. Line ends count in neither, but the two differ on what ends a line.
 */
#include "LineLength.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TCountCase {
    std::string Name;
    std::string Saved;
    std::vector<int> Expected;
};

void PrintTo(const TCountCase& p, std::ostream* os) { *os << p.Name; }

class LineByteCountsTest : public testing::TestWithParam<TCountCase> {};

TEST_P(LineByteCountsTest, CountsEachLineWithoutItsEnd)
{
    EXPECT_EQ(LineByteCounts(GetParam().Saved), GetParam().Expected);
}

// Only CR LF ends a line here, so "a\nb" is one line of 3 bytes. Colour codes count too: the code
// byte, "4,1" and "ab" make 6. A final line end opens no further line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineByteCountsTest,
    testing::Values(TCountCase{"Empty", "", {}},
                    TCountCase{"OneLine", "abc\r\n", {3}},
                    TCountCase{"CodesCount", "\x03" "4,1ab\r\n  \r\n", {6, 2}},
                    TCountCase{"Utf8Bytes", "\xe2\x96\x80\r\n", {3}},
                    TCountCase{"EmptyLines", "\r\n\r\n", {0, 0}},
                    TCountCase{"LoneLineFeedIsText", "a\nb\r\n", {3}},
                    TCountCase{"NoFinalEnd", "ab\r\ncd", {2, 2}}),
    [](const auto& info) { return info.param.Name; });

struct TOverCase {
    std::string Name;
    std::string Text;
    int Limit;
    int Expected;
};

void PrintTo(const TOverCase& p, std::ostream* os) { *os << p.Name; }

class LinesOverLimitTest : public testing::TestWithParam<TOverCase> {};

TEST_P(LinesOverLimitTest, CountsOnlyLinesLongerThanTheLimit)
{
    EXPECT_EQ(LinesOverLimit(GetParam().Text, GetParam().Limit), GetParam().Expected);
}

// Here a lone LF ends a line as well, and a CR before it is not counted. The limit itself is
// allowed: 3 characters pass at 3, 4 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinesOverLimitTest,
    testing::Values(TOverCase{"Empty", "", 3, 0},
                    TOverCase{"AtTheLimit", "abc\r\nab", 3, 0},
                    TOverCase{"OneOver", "abcd\nab", 3, 1},
                    TOverCase{"CarriageReturnNotCounted", "abc\r\n", 3, 0},
                    TOverCase{"LastLineWithoutEnd", "ab\nabcd", 3, 1},
                    TOverCase{"Several", "aaaa\r\nbbbb\r\nc\r\n", 3, 2}),
    [](const auto& info) { return info.param.Name; });

} // namespace
