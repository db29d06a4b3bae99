#include "IrcText.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string K = "\x03";

// A 10 x 10 picture of a new document (black on white), with cells set by the tests.
class IrcTextTest : public testing::Test {
protected:
    TPicture Picture{10, 10};
};

TEST_F(IrcTextTest, BlockRowsAsTheWriterWritesThemEndedByLf)
{
    Picture.Set(3, 2, C('A', 4, 8));
    Picture.Set(4, 2, C('1', 4, 8)); // no code before it: nothing to fence
    Picture.Set(3, 3, C('B', D, D));
    // (4, 3) holds the blank: a space in black on white
    EXPECT_EQ(EncodeIrcText(Picture, {3, 2, 4, 3}), K + "4,8A1\n" + "B" + K + "1,0 \n");
    Picture.Set(5, 2, C('2', 4, 8));
    EXPECT_EQ(EncodeIrcText(Picture, {4, 2, 5, 2}), K + "4,0812\n");
    Picture.Set(6, 2, C('3', 5, 8));
    EXPECT_EQ(EncodeIrcText(Picture, {5, 2, 6, 2}), K + "4,082" + K + "053\n");
}

TEST_F(IrcTextTest, ReadBackGivesTheBlock)
{
    Picture.Set(3, 2, C('A', 4, 8));
    Picture.Set(4, 2, C('B', 52, 98));
    Picture.Set(3, 3, C('C'));
    Picture.Set(4, 3, C('7', 3, D));
    const TIrcTextBlock block = DecodeIrcText(EncodeIrcText(Picture, {3, 2, 4, 3}));
    EXPECT_EQ(block.Read.Lines, 2);
    EXPECT_FALSE(block.Read.Truncated);
    ASSERT_EQ(block.Block.Cols(), 2);
    ASSERT_EQ(block.Block.Rows(), 2);
    EXPECT_EQ(CellsOf(block.Block, block.Block.Bounds()), CellsOf(Picture, {3, 2, 4, 3}));
}

// Characters beyond Windows-1252 travel as UTF-8, one cell each.
TEST_F(IrcTextTest, BlockCharactersAsUtf8)
{
    Picture.Set(1, 1, C(U'\u2580', 4, 8));
    Picture.Set(2, 1, C(U'\u00E0', 4, 8));
    const std::string text = EncodeIrcText(Picture, {1, 1, 2, 1});
    EXPECT_EQ(text, K + "4,8\u2580\u00E0\n");
    const TIrcTextBlock block = DecodeIrcText(text);
    EXPECT_EQ(CellsOf(block.Block, {1, 1, 2, 1}), (std::vector<TCell>{C(U'\u2580', 4, 8), C(U'\u00E0', 4, 8)}));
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
        {"ab\r\ncde\r\n", 3, 2, false},        // CR LF, rows of unequal length
        {"x\ny", 1, 2, false},                 // no line end after the last line
        {"", 0, 0, false},                     // no line: nothing to paste
        {std::string(150, 'w') + "\n", 150, 1, false},
        {std::string(120, '\n'), 0, 120, false},
        {std::string(1200, 'w') + "\n", 1000, 1, true}, // beyond the largest picture
    };
    for (const TCase& c : cases) {
        const TIrcTextBlock block = DecodeIrcText(c.Text);
        EXPECT_EQ(block.Block.Cols(), c.Cols) << c.Text.size();
        EXPECT_EQ(block.Block.Rows(), c.Rows) << c.Text.size();
        EXPECT_EQ(block.Read.Truncated, c.Truncated) << c.Text.size();
    }
    EXPECT_EQ(DecodeIrcText("").Read.Lines, 0);
    const TIrcTextBlock cut = DecodeIrcText(std::string(150, 'w') + "\n", {100, 100});
    EXPECT_EQ(cut.Block.Cols(), 100);
    EXPECT_TRUE(cut.Read.Truncated);
    EXPECT_EQ(cut.Read.TotalLongest, 150);
    // A short line is filled with empty cells in the default colours.
    const TIrcTextBlock ragged = DecodeIrcText(K + "4,8ab\nc\n");
    EXPECT_EQ(ragged.Block.At(2, 2), (TCell{0, D, D}));
    EXPECT_EQ(ragged.Block.At(2, 1), C('b', 4, 8));
}

// The copy buffer and the clipboard text carry blocks of pictures larger
// than the old 100 x 100 grid, cell for cell.
TEST(IrcTextBigPicture, CopyBufferAndClipboardTextKeepEveryCell)
{
    TPicture picture(260, 180);
    for (int r = 1; r <= 180; ++r)
        for (int c = 1; c <= 260; ++c)
            picture.Set(c, r, C(U"\u2580\u2584\u2588,7a"[(c + r) % 6], static_cast<std::uint8_t>((c * 7 + r) % 100),
                                static_cast<std::uint8_t>((c + r * 3) % 100)));
    const TGridRect from{20, 30, 250, 175};

    // The copy buffer: a block out, pasted elsewhere.
    const TPicture buffer = picture.Copy(from);
    TPicture target(400, 300);
    target.Paste(buffer, 101, 101);
    EXPECT_EQ(CellsOf(target, {101, 101, 331, 246}), CellsOf(picture, from));

    // The clipboard text: the whole picture and a block, through IRC text.
    for (const TGridRect& rect : {picture.Bounds(), from}) {
        const TIrcTextBlock block = DecodeIrcText(EncodeIrcText(picture, rect));
        EXPECT_FALSE(block.Read.Truncated);
        ASSERT_EQ(block.Block.Cols(), rect.Right - rect.Left + 1);
        ASSERT_EQ(block.Block.Rows(), rect.Bottom - rect.Top + 1);
        EXPECT_EQ(CellsOf(block.Block, block.Block.Bounds()), CellsOf(picture, rect));
    }
}

TEST(IrcTextDecode, ProgressMayCancel)
{
    const std::string text(3u << 20, 'x');
    EXPECT_THROW(DecodeIrcText(text, {}, [](std::uint64_t) { return false; }), EReadCancelled);
}

} // namespace
