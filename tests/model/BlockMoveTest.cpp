// Moving a block of cells inside the picture: overlap, edges, what is left behind.
#include "CellText.h"
#include "Picture.h"
#include "tools/BlockMove.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pictures drawn as rows of letters: each letter a cell with colours of its
// own, '.' the eraser's blank.
TCell CellFor(char ch)
{
    // Dots must become the same BlankCell that ApplyMove leaves behind, so an expected drawing can
    // show emptied cells as dots.
    if (ch == '.')
        return BlankCell;
    // Both colours come from the letter, so a move that carried characters without their colours
    // would fail the comparison. 'a' is 97, which gives 97 % 16 = 1 and 97 % 7 + 20 = 26.
    return {static_cast<char32_t>(ch), static_cast<std::uint8_t>(ch % 16), static_cast<std::uint8_t>(ch % 7 + 20)};
}

// The width is taken from the first row, so there must be at least one row and the others must be
// as long as it.
TPicture Drawn(const std::vector<std::string>& rows)
{
    TPicture picture(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), BlankCell);
    for (int row = 1; row <= picture.Rows(); ++row)
        for (int col = 1; col <= picture.Cols(); ++col)
            picture.Set(col, row, CellFor(rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)]));
    return picture;
}

std::vector<TCell> Cells(const TPicture& picture)
{
    return CellsOf(picture, {1, 1, picture.Cols(), picture.Rows()});
}

// Twenty different letters, so each cell of a result tells where it came from.
const std::vector<std::string> Start = {
    "abcde",
    "fghij",
    "klmno",
    "pqrst",
};

struct TMoveRow {
    const char* Name;
    // Corners count from 1 and are inclusive: {1, 1, 3, 2} holds "abc" and "fgh".
    TGridRect From;
    int Cols, Rows; // the move asked for
    std::vector<std::string> After;
};

void PrintTo(const TMoveRow& row, std::ostream* os) { *os << row.Name; }

class BlockMove : public ::testing::TestWithParam<TMoveRow> {};

TEST_P(BlockMove, MovesTheCellsAndBlanksWhatIsLeftBehind)
{
    const TMoveRow& p = GetParam();
    TPicture picture = Drawn(Start);
    // MoveWithin first cuts the move asked for to what the picture has room for; ApplyMove then
    // writes that move, not p.Cols and p.Rows.
    const TBlockMove move = MoveWithin(p.From, p.Cols, p.Rows, picture);
    ApplyMove(picture, move, BlankCell);
    EXPECT_EQ(Cells(picture), Cells(Drawn(p.After)));
}

// The edge cases shorten the move and keep the block whole. In StoppedAtTheRightEdge a block two
// wide starts at column 1 and is asked to go 9 right; in five columns it can go only 3, so "ab"
// ends in columns 4 and 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockMove,
    ::testing::Values(
        TMoveRow{"RightByOneOverlapping", {1, 1, 3, 2}, 1, 0, {".abce", ".fghj", "klmno", "pqrst"}},
        TMoveRow{"LeftByOneOverlapping", {2, 2, 4, 3}, -1, 0, {"abcde", "ghi.j", "lmn.o", "pqrst"}},
        TMoveRow{"DownByOneOverlapping", {2, 1, 3, 3}, 0, 1, {"a..de", "fbcij", "kghno", "plmst"}},
        TMoveRow{"UpByOneOverlapping", {4, 2, 5, 4}, 0, -1, {"abcij", "fghno", "klmst", "pqr.."}},
        TMoveRow{"DiagonalOverlapping", {1, 1, 3, 3}, 1, 1, {"...de", ".abcj", ".fgho", "pklmt"}},
        TMoveRow{"ApartFromTheSource", {1, 1, 2, 1}, 3, 3, {"..cde", "fghij", "klmno", "pqrab"}},
        TMoveRow{"StoppedAtTheRightEdge", {1, 1, 2, 2}, 9, 0, {"..cab", "..hfg", "klmno", "pqrst"}},
        TMoveRow{"StoppedAtTheTopLeftCorner", {4, 3, 5, 4}, -9, -9, {"nocde", "sthij", "klm..", "pqr.."}},
        TMoveRow{"WholeWidthCanOnlyGoDown", {1, 1, 5, 1}, 2, 1, {".....", "abcde", "klmno", "pqrst"}},
        TMoveRow{"ZeroMoveChangesNothing", {2, 2, 3, 3}, 0, 0, Start}));

TEST(BlockMoveShown, PreviewMatchesTheMoveMade)
{
    // What the grid shows while a block is dragged is what the move then writes.
    const TPicture start = Drawn(Start);
    for (const auto& [cols, rows] : std::vector<std::pair<int, int>>{{1, 0}, {-1, 1}, {2, -1}, {0, 0}}) {
        const TBlockMove move = MoveWithin({2, 2, 3, 3}, cols, rows, start);
        TPicture moved = Drawn(Start);
        ApplyMove(moved, move, BlankCell);
        // A cell for which Shown has no value must still hold what it held at the start, hence the
        // fallback to start.
        for (int row = 1; row <= start.Rows(); ++row)
            for (int col = 1; col <= start.Cols(); ++col)
                EXPECT_EQ(move.Shown(start, col, row, BlankCell).value_or(start.At(col, row)), moved.At(col, row))
                    << "move " << cols << "," << rows << " cell " << col << "," << row;
    }
}

TEST(BlockMoveShown, TouchedCoversSourceAndTarget)
{
    const TPicture picture = Drawn(Start);
    const TBlockMove move = MoveWithin({1, 1, 2, 2}, 3, 1, picture);
    // Columns 1..2 move by 3 to 4..5 and rows 1..2 by 1 to 2..3. Touched is the one rectangle
    // around both places, so it also takes in cells that lie in neither.
    EXPECT_EQ(move.To(), (TGridRect{4, 2, 5, 3}));
    EXPECT_EQ(move.Touched(), (TGridRect{1, 1, 5, 3}));
}

} // namespace
