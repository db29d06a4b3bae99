// Small hand-made files, one for each kind of real IRC art that once opened
// wrong: each opens as an IRC client shows it.
#include "DocumentFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct TFixtureCase {
    std::string File;
    ETextEncoding Encoding;
    std::vector<std::string> Rows;
    std::vector<std::tuple<int, int, unsigned char>> Pairs; // column, row, pair
    bool Truncated = false;
    bool Replaced = false;
};

void PrintTo(const TFixtureCase& p, std::ostream* os)
{
    *os << p.File;
}

class FixtureFilesTest : public testing::TestWithParam<TFixtureCase> {};

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST_P(FixtureFilesTest, OpensAsAnIrcClientShowsIt)
{
    const TFixtureCase& p = GetParam();
    const std::string path = std::string(TESSELVO_MODEL_FIXTURES) + "/" + p.File;
    std::ifstream guess(path, std::ios::binary);
    ASSERT_TRUE(guess) << path;
    const ETextEncoding encoding = GuessEncoding(guess);
    EXPECT_EQ(encoding, p.Encoding);

    std::ifstream in(path, std::ios::binary);
    TIRCColorMap colors(0, 0);
    std::vector<std::string> rows;
    const TReadResult result = ReadDocument(
        in, colors, [&](int, const std::string& plain) { rows.push_back(plain); }, {}, encoding);
    EXPECT_EQ(rows, p.Rows);
    for (const auto& [col, row, pair] : p.Pairs)
        EXPECT_EQ(colors.GetPair(col, row), pair) << "cell " << col << "," << row;
    EXPECT_EQ(result.Truncated, p.Truncated);
    EXPECT_EQ(result.Replaced, p.Replaced);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FixtureFilesTest,
    testing::Values(
        TFixtureCase{"background-only.txt", ETextEncoding::Utf8, {"ab\u2584\u2584", "x"},
                     {{2, 1, 65}, {3, 1, 74}, {4, 1, 74}, {1, 2, 18}}},
        TFixtureCase{"font-then-commas.txt", ETextEncoding::Ansi, {",,,,,"},
                     {{1, 1, 0}, {2, 1, 0}, {3, 1, 65}, {5, 1, 65}}},
        TFixtureCase{"digits-after-code.txt", ETextEncoding::Ansi, {"0000002:59:43"},
                     {{1, 1, 17}, {5, 1, 17}, {6, 1, 241}, {13, 1, 241}}},
        TFixtureCase{"utf8-half-blocks.txt", ETextEncoding::Utf8,
                     {Repeat("\u2580\u2584", 30), Repeat("\u2588\u2591\u2592\u2593", 15)},
                     {{1, 1, 65}, {60, 1, 65}, {61, 1, 16}, {1, 2, 200}, {60, 2, 200}}},
        TFixtureCase{"utf8-too-wide.txt", ETextEncoding::Utf8, {Repeat("\u2580", 100)},
                     {{100, 1, 16}}, true},
        TFixtureCase{"formatting-bytes.txt", ETextEncoding::Ansi, {"abcdefghij"},
                     {{1, 1, 65}, {2, 1, 65}, {3, 1, 20}, {4, 1, 16}, {8, 1, 16}, {9, 1, 209},
                      {10, 1, 16}},
                     false, true},
        TFixtureCase{"byte-order-mark.txt", ETextEncoding::Utf8, {"ok"}, {{1, 1, 65}}},
        TFixtureCase{"extended-colours.txt", ETextEncoding::Ansi, {"abcd"},
                     {{1, 1, 68}, {2, 1, 68}, {3, 1, 16}, {4, 1, 16}}, false, true},
        TFixtureCase{"windows-1252.txt", ETextEncoding::Ansi, {"\u00b7\u00b7\u20ac"},
                     {{1, 1, 65}, {2, 1, 65}, {3, 1, 16}}}),
    [](const auto& info) {
        std::string name = info.param.File.substr(0, info.param.File.find('.'));
        std::erase(name, '-');
        return name;
    });

} // namespace
