/*
 * Checks which cells the line, rectangle and ellipse functions give for two points, and where a
 * second point goes when a shape is constrained. Art draws the spans into the box of the two
 * points as rows of # and dots, so a case is a small picture to compare. The same picture is
 * expected with the points swapped and, for rectangles and ellipses, with the other two corners,
 * so the result may depend on the box but not on how it was given. Columns grow to the right and
 * rows downwards, and both end points belong to the shape.
 */
#include "ToolArt.h"
#include "tools/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tool_art::Art;
using TArt = std::vector<std::string>;

TGridRect Box(TCellPos a, TCellPos b)
{
    // Puts the corners in order, so Left <= Right and Top <= Bottom whichever way the points were
    // given.
    return {std::min(a.Col, b.Col), std::min(a.Row, b.Row), std::max(a.Col, b.Col), std::max(a.Row, b.Row)};
}

// The four ways to give a box by two corners: as given, reversed, and the
// other diagonal both ways.
std::vector<std::pair<TCellPos, TCellPos>> CornerOrders(TCellPos a, TCellPos b)
{
    // For (2, 3) and (6, 6) the third pair is (2, 6) and (6, 3), and the fourth is that one
    // reversed. In a box of one row or column some pairs coincide, which does no harm.
    return {{a, b}, {b, a}, {{a.Col, b.Row}, {b.Col, a.Row}}, {{b.Col, a.Row}, {a.Col, b.Row}}};
}

struct TShapeCase {
    TCellPos A;
    TCellPos B;
    TArt Cells; // inside the box of A and B
};

TEST(LineCellsTest, CellsOfTheLineFromEitherEnd)
{
    // A line that passes midway between two cells takes the lower or the right one here. From (1,
    // 1) to (5, 3), column 2 would be at row 1.5 and takes row 2, column 4 at 2.5 takes row 3;
    // from (1, 1) to (2, 5), row 3 takes column 2.
    const std::vector<TShapeCase> cases = {
        {{3, 3}, {3, 3}, {"#"}},
        {{1, 1}, {5, 1}, {"#####"}},
        {{2, 1}, {2, 4}, {"#", "#", "#", "#"}},
        {{1, 1}, {4, 4}, {"#...", ".#..", "..#.", "...#"}},
        {{1, 4}, {4, 1}, {"...#", "..#.", ".#..", "#..."}},
        {{1, 1}, {5, 3}, {"#....", ".##..", "...##"}},
        {{1, 1}, {7, 2}, {"###....", "...####"}}, // the middle tie goes down
        {{1, 1}, {2, 5}, {"#.", "#.", ".#", ".#", ".#"}},
    };
    for (const TShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.A.Col << "," << c.A.Row << " -> " << c.B.Col << "," << c.B.Row);
        EXPECT_EQ(Art(LineSpans(c.A, c.B), Box(c.A, c.B)), c.Cells);
        // Ties have to fall the same way from the other end, or a line would change when its ends
        // are swapped.
        EXPECT_EQ(Art(LineSpans(c.B, c.A), Box(c.A, c.B)), c.Cells);
        // In order from A, each step to a neighbour.
        const std::vector<TCellPos> cells = LineCells(c.A, c.B);
        // The pictures show no order, so the list is checked by itself. A single point still gives
        // one cell, which is both front and back.
        EXPECT_EQ(cells.front(), c.A);
        EXPECT_EQ(cells.back(), c.B);
        // Starts at 1, so a line of one cell has no step to check. A diagonal step counts as one,
        // since the larger of the two distances is taken.
        for (std::size_t i = 1; i < cells.size(); ++i)
            EXPECT_LE(std::max(std::abs(cells[i].Col - cells[i - 1].Col), std::abs(cells[i].Row - cells[i - 1].Row)), 1);
    }
}

TEST(RectangleSpansTest, OutlineAndFilledForAnyCornerOrder)
{
    struct TCase {
        TCellPos A;
        TCellPos B;
        TArt Outline;
        TArt Filled;
    };
    // A box up to two cells wide or high has no inside, so outline and filled agree; the 5 by 4
    // box leaves 3 by 2 cells open.
    const std::vector<TCase> cases = {
        {{4, 4}, {4, 4}, {"#"}, {"#"}},
        {{1, 1}, {4, 1}, {"####"}, {"####"}},
        {{1, 1}, {1, 3}, {"#", "#", "#"}, {"#", "#", "#"}},
        {{1, 1}, {2, 2}, {"##", "##"}, {"##", "##"}},
        {{2, 3}, {6, 6}, {"#####", "#...#", "#...#", "#####"}, {"#####", "#####", "#####", "#####"}},
        {{1, 1}, {5, 2}, {"#####", "#####"}, {"#####", "#####"}},
    };
    for (const TCase& c : cases)
        for (const auto& [a, b] : CornerOrders(c.A, c.B)) {
            SCOPED_TRACE(testing::Message() << a.Col << "," << a.Row << " -> " << b.Col << "," << b.Row);
            EXPECT_EQ(Art(RectangleSpans(a, b, false), Box(a, b)), c.Outline);
            EXPECT_EQ(Art(RectangleSpans(a, b, true), Box(a, b)), c.Filled);
        }
}

TEST(EllipseSpansTest, OutlineAndFilledForAnyCornerOrder)
{
    struct TCase {
        TCellPos A;
        TCellPos B;
        TArt Outline;
        TArt Filled;
    };
    // Most pictures match a test of cell centres against half the box: in 3 by 3 the corner gives
    // 1 + 1 = 2, within 1.5 * 1.5 = 2.25, and is filled; in 4 by 4 it gives 4.5, beyond 4, and
    // stays open. The 12 by 2 box goes further: its corners would give 0.25 + 30.25 / 36, about
    // 1.09, yet they are filled. Where a row is wider than the one above, the outline takes in the
    // extra cells, as in "##.....##", so it has no gaps.
    const std::vector<TCase> cases = {
        {{5, 5}, {5, 5}, {"#"}, {"#"}},
        {{1, 1}, {2, 2}, {"##", "##"}, {"##", "##"}},
        {{1, 1}, {5, 1}, {"#####"}, {"#####"}},
        {{1, 1}, {1, 4}, {"#", "#", "#", "#"}, {"#", "#", "#", "#"}},
        {{1, 1}, {3, 3}, {"###", "#.#", "###"}, {"###", "###", "###"}},
        {{1, 1}, {4, 4}, {".##.", "#..#", "#..#", ".##."}, {".##.", "####", "####", ".##."}},
        {{1, 1}, {7, 7},
         {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},
         {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."}},
        {{1, 1}, {9, 5},
         {"..#####..", "##.....##", "#.......#", "##.....##", "..#####.."},
         {"..#####..", "#########", "#########", "#########", "..#####.."}},
        // Very flat and very thin boxes still reach all four sides.
        {{1, 1}, {12, 2}, {"############", "############"}, {"############", "############"}},
        {{1, 1}, {2, 6}, {"##", "##", "##", "##", "##", "##"}, {"##", "##", "##", "##", "##", "##"}},
    };
    for (const TCase& c : cases)
        for (const auto& [a, b] : CornerOrders(c.A, c.B)) {
            SCOPED_TRACE(testing::Message() << a.Col << "," << a.Row << " -> " << b.Col << "," << b.Row);
            EXPECT_EQ(Art(EllipseSpans(a, b, false), Box(a, b)), c.Outline);
            EXPECT_EQ(Art(EllipseSpans(a, b, true), Box(a, b)), c.Filled);
        }
}

// For every box up to 14 x 14: the filled ellipse is symmetric, touches all
// four sides, and its outline is a part of it that every row of the filled
// shape starts and ends in.
TEST(EllipseSpansTest, EveryBoxIsSpannedAndSymmetric)
{
    for (int w = 1; w <= 14; ++w)
        for (int h = 1; h <= 14; ++h) {
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            // Begins at column 3 and row 2 rather than at 1, so the spans must follow the box's
            // position; w = 1 gives Left = Right = 3.
            const TGridRect box{3, 2, 2 + w, 1 + h};
            const TArt filled = Art(EllipseSpans({box.Left, box.Top}, {box.Right, box.Bottom}, true), box);
            const TArt outline = Art(EllipseSpans({box.Left, box.Top}, {box.Right, box.Bottom}, false), box);
            for (int r = 0; r < h; ++r) {
                const std::string& row = filled[r];
                EXPECT_EQ(row, std::string(row.rbegin(), row.rend()));
                // The first row holds a # as every row does, so this mirror check also proves that
                // the last row is reached.
                EXPECT_EQ(row, filled[h - 1 - r]);
                // An assertion that stops the test, because the next lines use the found position
                // as an index.
                ASSERT_NE(row.find('#'), std::string::npos);
                EXPECT_EQ(outline[r][row.find('#')], '#');
                EXPECT_EQ(outline[r][row.rfind('#')], '#');
                for (int c = 0; c < w; ++c)
                    EXPECT_TRUE(outline[r][c] != '#' || row[c] == '#') << "outline cell outside, column " << c;
            }
            // The middle row, or the lower of two middle rows when h is even, must span the full
            // width.
            EXPECT_EQ(filled[h / 2][0], '#');
            EXPECT_EQ(filled[h / 2][w - 1], '#');
        }
}

TEST(ShapeConstraintTest, ShiftMovesTheSecondPoint)
{
    struct TCase {
        TCellPos A;
        TCellPos B;
        TCellPos Line;
        TCellPos Square;
    };
    // Only the second point moves. A slope of 2 in 10, about 11 degrees, goes level, while 3 in 6,
    // about 27 degrees, goes to the diagonal. A square takes the longer side for both directions
    // and keeps their signs: (4, 13) is 6 left and 3 down of (10, 10), so it becomes 6 left and 6
    // down, (4, 16).
    const std::vector<TCase> cases = {
        {{10, 10}, {10, 10}, {10, 10}, {10, 10}},
        {{10, 10}, {20, 12}, {20, 10}, {20, 20}},  // nearly level
        {{10, 10}, {11, 20}, {10, 20}, {20, 20}},  // nearly upright
        {{10, 10}, {16, 14}, {16, 16}, {16, 16}},  // near 45 degrees: the longer side wins
        {{10, 10}, {4, 13}, {4, 16}, {4, 16}},     // to the lower left
        {{10, 10}, {7, 5}, {5, 5}, {5, 5}},        // to the upper left
        {{10, 10}, {14, 6}, {14, 6}, {14, 6}},     // exactly 45 degrees up and right
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.B.Col << "," << c.B.Row);
        EXPECT_EQ(ConstrainLine(c.A, c.B), c.Line);
        EXPECT_EQ(ConstrainSquare(c.A, c.B), c.Square);
    }
}

} // namespace
