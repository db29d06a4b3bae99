// Small hand-made files, one for each kind of real IRC art that once opened
// wrong: each opens as an IRC client shows it, and a save and a new open give
// the same cells.
#include "DocumentFile.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// One file with what it should open as. The last two members have defaults, so that a table entry
// needs to name them only when it tests a cut.
struct TFixtureCase {
    std::string File;
    ETextEncoding Encoding;
    // Holds the characters of the stored cells only, so a row may be shorter than the picture is
    // wide: in background-only.txt the second row is just x beside a first row of four.
    std::vector<std::u32string> Rows;
    // Spot checks of whole cells, colours included, with columns and rows counted from 1.
    std::vector<std::tuple<int, int, TCell>> Cells; // column, row, cell
    TDocumentLimits Limits = {};
    bool Truncated = false;
};

void PrintTo(const TFixtureCase& p, std::ostream* os) { *os << p.File; }

class FixtureFilesTest : public testing::TestWithParam<TFixtureCase> {};

std::u32string Repeat(const std::u32string& text, int times)
{
    std::u32string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string Slurp(const std::string& file)
{
    // Binary mode keeps CR LF and control bytes as they are in the file. The check below is an
    // EXPECT because ASSERT can only be used in functions returning void; a missing file is
    // reported and then read as an empty string.
    std::ifstream in(std::string(TESSELVO_MODEL_FIXTURES) + "/" + file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_P(FixtureFilesTest, OpensAsAnIrcClientShowsIt)
{
    const TFixtureCase& p = GetParam();
    const std::string bytes = Slurp(p.File);
    // The guess is checked and also passed to the reader, so a wrong guess can bring further
    // mismatches below.
    const ETextEncoding encoding = GuessEncoding(bytes);
    EXPECT_EQ(encoding, p.Encoding);

    std::istringstream in(bytes);
    TPicture picture;
    const TReadResult result = ReadDocument(in, picture, p.Limits, encoding);
    std::vector<std::u32string> rows;
    for (int r = 1; r <= picture.Rows(); ++r) {
        rows.emplace_back();
        for (const TCell& cell : picture.StoredRow(r))
            rows.back() += cell.Char;
    }
    // Comparing the whole vectors checks the number of rows as well as their text.
    EXPECT_EQ(rows, p.Rows);
    for (const auto& [col, row, cell] : p.Cells)
        EXPECT_EQ(picture.At(col, row), cell) << "cell " << col << "," << row;
    EXPECT_EQ(result.Truncated, p.Truncated);
}

TEST_P(FixtureFilesTest, SaveAndOpenGiveTheSameCells)
{
    const TFixtureCase& p = GetParam();
    const std::string bytes = Slurp(p.File);
    const ETextEncoding encoding = GuessEncoding(bytes);
    std::istringstream in(bytes);
    TPicture picture;
    ReadDocument(in, picture, p.Limits, encoding);

    std::ostringstream out;
    // The writer returns the encoding it used. It must be the one the file was opened with, and
    // the second read relies on it.
    const ETextEncoding written = WriteDocument(out, picture, encoding);
    EXPECT_EQ(written, encoding);
    std::istringstream again(out.str());
    TPicture back;
    // No limits are passed here: a picture cut on the first read must come back at its cut size
    // without being cut again.
    ReadDocument(again, back, {}, written);
    // Sizes are asserted first, because the cells below are taken over each picture's own bounds.
    ASSERT_EQ(back.Cols(), picture.Cols());
    ASSERT_EQ(back.Rows(), picture.Rows());
    EXPECT_EQ(CellsOf(back, back.Bounds()), CellsOf(picture, picture.Bounds()))
        << testing::PrintToString(out.str());
}

// In digits-after-code.txt the colours change from 1,1 to 15,1 between columns 5 and 6, in the
// middle of a run of zeros, so the text alone would not show a code that took too many or too few
// digits. utf8-too-wide.txt is listed twice: with the default limits all 120 columns stay, with
// limits of 100 the row ends at column 100 and Truncated is expected.
INSTANTIATE_TEST_SUITE_P(
    Files, FixtureFilesTest,
    testing::Values(
        TFixtureCase{"background-only.txt", ETextEncoding::Utf8, {U"ab\u2584\u2584", U"x"},
                     {{2, 1, C('b', 4, 1)}, {3, 1, C(U'\u2584', 4, 10)}, {4, 1, C(U'\u2584', 4, 10)},
                      {1, 2, C('x', D, 2)}, {2, 2, C(0)}}},
        TFixtureCase{"font-then-commas.txt", ETextEncoding::Ansi, {U",,,,,"},
                     {{1, 1, C(',', 0)}, {2, 1, C(',', 0)}, {3, 1, C(',', 4, 1)}, {5, 1, C(',', 4, 1)}}},
        TFixtureCase{"digits-after-code.txt", ETextEncoding::Ansi, {U"0000002:59:43"},
                     {{1, 1, C('0', 1, 1)}, {5, 1, C('0', 1, 1)}, {6, 1, C('0', 15, 1)},
                      {13, 1, C('3', 15, 1)}}},
        TFixtureCase{"utf8-half-blocks.txt", ETextEncoding::Utf8,
                     {Repeat(U"\u2580\u2584", 30), Repeat(U"\u2588\u2591\u2592\u2593", 15)},
                     {{1, 1, C(U'\u2580', 4, 1)}, {60, 1, C(U'\u2584', 4, 1)}, {61, 1, C(0)},
                      {1, 2, C(U'\u2588', 12, 8)}, {60, 2, C(U'\u2593', 12, 8)}}},
        TFixtureCase{"utf8-too-wide.txt", ETextEncoding::Utf8, {Repeat(U"\u2580", 120)},
                     {{120, 1, C(U'\u2580')}}},
        TFixtureCase{"utf8-too-wide.txt", ETextEncoding::Utf8, {Repeat(U"\u2580", 100)},
                     {{100, 1, C(U'\u2580')}, {101, 1, C(0)}}, {100, 100}, true},
        TFixtureCase{"formatting-bytes.txt", ETextEncoding::Ansi, {U"abcdefghij"},
                     {{1, 1, C('a', 4, 1)}, {2, 1, C('b', 4, 1)}, {3, 1, C('c', 1, 4)}, {4, 1, C('d')},
                      {8, 1, C('h')}, {9, 1, C('i', 13, 1)}, {10, 1, C('j')}}},
        TFixtureCase{"byte-order-mark.txt", ETextEncoding::Utf8, {U"ok"},
                     {{1, 1, C('o', 4, 1)}, {2, 1, C('k', 4, 1)}}},
        TFixtureCase{"extended-colours.txt", ETextEncoding::Ansi, {U"abcd"},
                     {{1, 1, C('a', 52, 40)}, {2, 1, C('b', 52, 40)}, {3, 1, C('c')}, {4, 1, C('d', 88, 98)}}},
        TFixtureCase{"windows-1252.txt", ETextEncoding::Ansi, {U"\u00b7\u00b7\u20ac"},
                     {{1, 1, C(U'\u00b7', 4, 1)}, {2, 1, C(U'\u00b7', 4, 1)}, {3, 1, C(U'\u20ac', 1, 0)}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores and must be unique in the
        // suite. utf8-too-wide.txt becomes utf8toowide, and its second entry utf8toowideCut.
        std::string name = info.param.File.substr(0, info.param.File.find('.'));
        std::erase(name, '-');
        return name + (info.param.Truncated ? "Cut" : "");
    });

} // namespace
