#include "IrcText.h"

#include "ColorMap.h"
#include "TableGrid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string K = "\x03";

// Cell (c, r) of the picture holds a letter; pairs are default except where set.
class IrcTextTest : public testing::Test {
protected:
    void Put(int col, int row, const std::string& text, int pair)
    {
        Grid.Cells[{col, row}] = text;
        Colors.SetPair(col, row, static_cast<unsigned char>(pair));
    }

    TTableGrid Grid;
    TIRCColorMap Colors{10, 10};
};

TEST_F(IrcTextTest, BlockRowsAsTheWriterWritesThemEndedByLf)
{
    Put(3, 2, "A", 0x48); // red on yellow
    Put(4, 2, "1", 0x48); // a digit after the code is fenced
    Put(3, 3, "B", 16);
    // (4, 3) empty: a space
    EXPECT_EQ(EncodeIrcText(Grid, Colors, {3, 2, 4, 3}), K + "4,8A1\n" + "B \n");
    Put(5, 2, "2", 0x48);
    EXPECT_EQ(EncodeIrcText(Grid, Colors, {4, 2, 5, 2}), K + "4,8\x02\x02" "12\n");
}

TEST_F(IrcTextTest, ReadBackGivesTheBlock)
{
    Put(3, 2, "A", 0x48);
    Put(4, 2, "B", 0x1C);
    Put(3, 3, "C", 16);
    Put(4, 3, "7", 0x30);
    const TIrcTextBlock block = DecodeIrcText(EncodeIrcText(Grid, Colors, {3, 2, 4, 3}), {});
    EXPECT_EQ(block.Read.Lines, 2);
    EXPECT_FALSE(block.Read.Truncated);
    ASSERT_EQ(block.Region.ColCount(), 2);
    ASSERT_EQ(block.Region.RowCount(), 2);
    const char chars[2][2] = {{'A', 'B'}, {'C', '7'}};
    const int pairs[2][2] = {{0x48, 0x1C}, {16, 0x30}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c) {
            EXPECT_EQ(block.Region.GetValue(c, r), chars[r - 1][c - 1]) << c << "," << r;
            EXPECT_EQ(block.Region.Colors().GetPair(c, r), pairs[r - 1][c - 1]) << c << "," << r;
        }
}

// Characters beyond Windows-1252 travel as UTF-8, one cell each.
TEST_F(IrcTextTest, BlockCharactersAsUtf8)
{
    Put(1, 1, "\u2580", 0x48);
    Put(2, 1, "\u00E0", 0x48);
    const std::string text = EncodeIrcText(Grid, Colors, {1, 1, 2, 1});
    EXPECT_EQ(text, K + "4,8\u2580\u00E0\n");
    const TIrcTextBlock block = DecodeIrcText(text, {});
    ASSERT_EQ(block.Region.ColCount(), 2);
    EXPECT_EQ(block.Region.GetValue(1, 1), U'\u2580');
    EXPECT_EQ(block.Region.GetValue(2, 1), U'\u00E0');
    EXPECT_EQ(block.Region.Colors().GetPair(2, 1), 0x48);
}

TEST(IrcTextDecode, ForeignText)
{
    struct TCase {
        std::string Text;
        int Cols;
        int Rows;
        bool Truncated;
    };
    const TCase cases[] = {
        {"ab\r\ncde\r\n", 3, 2, false},      // CR LF, rows of unequal length
        {"x\ny", 1, 2, false},               // no line end after the last line
        {"", 1, 1, false},                   // no line: nothing to paste
        {std::string(150, 'w') + "\n", 100, 1, true},
        {std::string(120, '\n'), 1, 100, true},
    };
    for (const TCase& c : cases) {
        const TIrcTextBlock block = DecodeIrcText(c.Text, {100, 100});
        EXPECT_EQ(block.Region.ColCount(), c.Cols) << c.Text.size();
        EXPECT_EQ(block.Region.RowCount(), c.Rows) << c.Text.size();
        EXPECT_EQ(block.Read.Truncated, c.Truncated) << c.Text.size();
    }
    EXPECT_EQ(DecodeIrcText("", {}).Read.Lines, 0);
    // A short line is filled with spaces in default colours.
    const TIrcTextBlock ragged = DecodeIrcText(K + "4,8ab\nc\n", {});
    EXPECT_EQ(ragged.Region.GetValue(2, 2), ' ');
    EXPECT_EQ(ragged.Region.Colors().GetPair(2, 2), 16);
    EXPECT_EQ(ragged.Region.Colors().GetPair(2, 1), 0x48);
}

} // namespace
