/*
 * Checks how a paint changes one cell and how the cells of a brush stroke are found. A stamp is
 * worked out around an anchor cell and turned into spans, which are runs of columns in a row.
 * Strokes join such stamps along a line, and mirroring adds the reflected spans. Art draws spans
 * as text within a rectangle, so that expected shapes can be read in the test.
 */
#include "ToolArt.h"
#include "tools/Brush.h"
#include "tools/CellPaint.h"
#include "tools/Mirror.h"
#include "tools/Spans.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tool_art::Art;

TEST(CellPaintTest, EachInsertModeWritesItsParts)
{
    // The two cells differ in all three parts. That is what lets the check of Parts below tell a
    // written part from one left alone.
    const TCell current{U'@', 4, 8};
    const TCell cell{U'x', 1, 0};
    struct TCase {
        TInsertMode Mode;
        TCell After;
    };
    const std::vector<TCase> cases = {
        {TInsertMode::CharAndColors, {U'@', 4, 8}},
        {TInsertMode::CharOnly, {U'@', 1, 0}},
        {TInsertMode::BackOnly, {U'x', 1, 8}},
        {TInsertMode::FontOnly, {U'x', 4, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        const TCellPaint paint = TCellPaint::For(c.Mode, current);
        EXPECT_EQ(paint.Apply(cell), c.After);
        // The parts it writes are the parts where the result left the cell.
        const TCellMask parts = paint.Parts();
        // For FontOnly the cell goes from font 1 to 4 and keeps its character and background, so
        // Font must be the one part named.
        EXPECT_EQ(parts.Char, c.After.Char != cell.Char);
        EXPECT_EQ(parts.Font, c.After.Font != cell.Font);
        EXPECT_EQ(parts.Back, c.After.Back != cell.Back);
    }
    EXPECT_EQ(TCellPaint::Whole(BlankCell).Apply({U'x', 7, 9}), BlankCell);
}

TEST(SpansTest, NormalizeJoinsAndSorts)
{
    // A span is row, first column, last column. In row 1 the runs 1-2, 3-3 and 4-4 touch and
    // become 1-4; in row 2 column 7 is free, so 8-9 stays apart. The span in row 3 ends before it
    // starts and is dropped.
    TSpans spans{{2, 5, 6}, {1, 4, 4}, {1, 1, 2}, {2, 1, 4}, {1, 3, 3}, {3, 4, 2}, {2, 8, 9}};
    NormalizeSpans(spans);
    EXPECT_EQ(spans, (TSpans{{1, 1, 4}, {2, 1, 6}, {2, 8, 9}}));
    EXPECT_EQ(SpanCells(spans), 12u);
    // The column comes before the row here, the other way round from a span's own fields.
    EXPECT_TRUE(SpansHold(spans, 6, 2));
    EXPECT_FALSE(SpansHold(spans, 7, 2));
    EXPECT_FALSE(SpansHold(spans, 5, 1));
    EXPECT_FALSE(SpansHold(spans, 1, 3));
    // Columns 3 to 8 of rows 2 to 5 remain: row 1 goes, 1-6 becomes 3-6 and 8-9 becomes 8-8.
    ClipSpans(spans, {3, 2, 8, 5});
    EXPECT_EQ(spans, (TSpans{{2, 3, 6}, {2, 8, 8}}));
}

TEST(BrushTest, StampAroundTheAnchor)
{
    struct TCase {
        int Width;
        int Height;
        TGridRect Rect;
    };
    // An even size has its extra cell to the right or below: width 4 at column 10 covers 9 to 12.
    // Sizes below 1 count as 1, and 25 is cut to 20, giving columns 1 to 20.
    const std::vector<TCase> cases = {
        {1, 1, {10, 10, 10, 10}}, {2, 2, {10, 10, 11, 11}}, {3, 3, {9, 9, 11, 11}},   {4, 1, {9, 10, 12, 10}},
        {1, 5, {10, 8, 10, 12}},  {20, 20, {1, 1, 20, 20}}, {0, -3, {10, 10, 10, 10}}, {25, 1, {1, 10, 20, 10}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
        EXPECT_EQ(StampRect({10, 10}, c.Width, c.Height), c.Rect);
        EXPECT_EQ(SpanCells(StampSpans({10, 10}, c.Width, c.Height)),
                  static_cast<std::size_t>((c.Rect.Right - c.Rect.Left + 1) * (c.Rect.Bottom - c.Rect.Top + 1)));
    }
}

TEST(BrushTest, StrokesLeaveNoGaps)
{
    // A 2 x 1 brush dragged from (1, 1) to (5, 5) in one step.
    EXPECT_EQ(Art(StrokeSpans({1, 1}, {5, 5}, 2, 1, true), {1, 1, 6, 5}),
              (std::vector<std::string>{"##....", ".##...", "..##..", "...##.", "....##"}));
    // The first stamp is left out when it was painted already.
    EXPECT_EQ(Art(StrokeSpans({1, 1}, {4, 1}, 1, 3, false), {1, 1, 4, 3}),
              (std::vector<std::string>{".###", ".###", "...."}));
}

TEST(MirrorTest, MirroredPlacesAboutTheCentre)
{
    struct TCase {
        TCellPos Cell;
        TMirror Mirror;
        // The order counts: the cell itself, its mirror in the column, in the row, then in both. A
        // place that falls on an earlier one is left out, so (5, 4) in the middle row has two
        // places, not four.
        std::vector<TCellPos> Places;
    };
    // A picture of 10 x 7 cells: column 5 mirrors to 6, row 4 is the middle row.
    const std::vector<TCase> cases = {
        {{2, 3}, {false, false}, {{2, 3}}},
        {{2, 3}, {true, false}, {{2, 3}, {9, 3}}},
        {{2, 3}, {false, true}, {{2, 3}, {2, 5}}},
        {{2, 3}, {true, true}, {{2, 3}, {9, 3}, {2, 5}, {9, 5}}},
        {{5, 4}, {true, true}, {{5, 4}, {6, 4}}},
        {{1, 1}, {true, true}, {{1, 1}, {10, 1}, {1, 7}, {10, 7}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cell.Col << "," << c.Cell.Row << " x " << c.Mirror.X << " y " << c.Mirror.Y);
        EXPECT_EQ(MirroredCells(c.Cell, 10, 7, c.Mirror), c.Places);
    }
}

TEST(MirrorTest, AStampIsMirroredAsAShape)
{
    // A 3 x 2 stamp at the left edge of a 9 x 4 picture, mirrored both ways.
    const TSpans stamp = StampSpans({2, 1}, 3, 2);
    // The stamp covers columns 1 to 3 of rows 1 and 2. Column c goes to 10 - c and row r to 5 - r,
    // which adds columns 7 to 9 and rows 3 and 4.
    EXPECT_EQ(Art(MirroredSpans(stamp, 9, 4, {true, true}), {1, 1, 9, 4}),
              (std::vector<std::string>{"###...###", "###...###", "###...###", "###...###"}));
    EXPECT_EQ(Art(MirroredSpans(stamp, 9, 4, {true, false}), {1, 1, 9, 4}),
              (std::vector<std::string>{"###...###", "###...###", ".........", "........."}));
}

} // namespace
