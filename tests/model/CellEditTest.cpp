/*
 * Checks that an edit can take a picture back to its state before a change and forward again, cell
 * for cell. Each case is a script of steps that Record plays on a picture while a TCellEdit
 * watches; Finish closes the edit, and a second script may be appended to it. Cells must be
 * watched before they are written, since writes go straight to the picture and the edit is not
 * told of them. Further tests check which cells an edit reports as changed and how much memory it
 * keeps.
 */
#include "CellEdit.h"

#include "CellText.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

// The steps of an edit as the editor makes them: watch, then write.
struct TWatchCell { int Col, Row; };
struct TWatchRect { TGridRect Rect; };
// TSet and TFill write to the picture alone; without a watch step before them the edit could not
// know the old cells.
struct TSet { int Col, Row; TCell Cell; };
struct TFill { TGridRect Rect; TCell Cell; };
// A block turned where it stands, the cells it leaves taking W.
struct TTurnInPlace { TGridRect Rect; ETurn Turn; };
using TStep = std::variant<TWatchCell, TWatchRect, TSet, TFill, TTurnInPlace>;
using TScript = std::vector<TStep>;

// Defined ahead of EditCases, which copies them while the file's objects are initialised in order.
// Y and W each leave one colour at D, so undo and redo are also tried with that value.
const TCell X = C('x', 4, 1);
const TCell Y = C('y', 52, D);
const TCell W = C(U'\u2588', D, 98);

// The watched frame: the 6 x 4 picture, cells beyond it, and a corner at the limits.
std::vector<TCell> Snapshot(const TPicture& picture)
{
    // Wider than the picture on purpose: cases write past its 6 x 4 size, and a stray write of
    // undo or redo just outside it would show up here.
    std::vector<TCell> cells = CellsOf(picture, {1, 1, 9, 7});
    for (const TCell& cell : CellsOf(picture, {998, 29998, 1000, 30000}))
        cells.push_back(cell);
    return cells;
}

// Plays the steps in order and returns the finished edit. A TTurnInPlace step needs no watch
// before it, because TurnAround is given the picture and does both the recording and the turning.
TCellEdit Record(TPicture& picture, const TScript& script)
{
    TCellEdit edit;
    for (const TStep& step : script) {
        if (const auto* s = std::get_if<TWatchCell>(&step))
            edit.Watch(picture, s->Col, s->Row);
        else if (const auto* s = std::get_if<TWatchRect>(&step))
            edit.Watch(picture, s->Rect);
        else if (const auto* s = std::get_if<TSet>(&step))
            picture.Set(s->Col, s->Row, s->Cell);
        else if (const auto* s = std::get_if<TFill>(&step))
            picture.Fill(s->Rect, s->Cell);
        else if (const auto* s = std::get_if<TTurnInPlace>(&step))
            edit.TurnAround(picture, s->Rect, s->Turn, W);
    }
    // Must come after the last step: where a script ends with a write, this is the edit's only
    // look at the cells redo has to bring back.
    edit.Finish(picture);
    return edit;
}

struct TEditCase {
    const char* Name;
    TScript First;
    TScript Later; // appended to the first when not empty
    // What Empty() must say at the end, after any append. Undo and redo are tried in either case.
    bool Empty = false;
};

void PrintTo(const TEditCase& c, std::ostream* os) { *os << c.Name; }

class CellEditCases : public testing::TestWithParam<TEditCase> {};

// A 6 x 4 picture: cell (c, r) of the first three rows holds a letter in colours c, r.
TPicture StartPicture()
{
    TPicture picture(6, 4);
    // Cell (2, 2) becomes 'a' + 4 = 'e' in colours 2, 2. The table relies on this: setting C('e',
    // 2, 2) there is how a case changes a cell back.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 6; ++c)
            picture.Set(c, r, C(static_cast<char32_t>('a' + c + r), static_cast<std::uint8_t>(c),
                                static_cast<std::uint8_t>(r)));
    // Far outside the 6 x 4 size, so that AtTheLimits overwrites a cell that already holds
    // something.
    picture.Set(1000, 30000, Y);
    return picture;
}

TEST_P(CellEditCases, UndoGivesTheCellsBackAndRedoTheChange)
{
    const TEditCase& p = GetParam();
    TPicture picture = StartPicture();
    const auto before = Snapshot(picture);
    TCellEdit edit = Record(picture, p.First);
    // The second script starts from the picture as the first left it, so the appended edit's old
    // cells are the first edit's new ones. One undo must then go back past both.
    if (!p.Later.empty())
        edit.Append(Record(picture, p.Later));
    const auto after = Snapshot(picture);
    EXPECT_EQ(edit.Empty(), p.Empty);

    // The second round uses the same edit again, so undo and redo must not use up or spoil what
    // they keep.
    for (int round = 0; round < 2; ++round) {
        edit.Undo(picture);
        ASSERT_EQ(Snapshot(picture), before) << "undo " << round;
        edit.Redo(picture);
        ASSERT_EQ(Snapshot(picture), after) << "redo " << round;
    }
}

// Many cases watch the same cell more than once, where the order of the records matters. In
// CellThenBlockOverIt the block sees X at (2, 2) as its old cell, yet undo has to end at the 'e'
// the earlier watch saw. The oblong turns cover a place of another shape: the 3 x 4 block of
// TallBlockTurnedWide becomes 4 x 3 and reaches past column 6.
const TEditCase EditCases[] = {
    {"OneCell", {TWatchCell{2, 2}, TSet{2, 2, X}}, {}},
    {"OnlyTheColourChanges", {TWatchCell{2, 2}, TSet{2, 2, C('e', 9, 9)}}, {}},
    {"SameCellChangesNothing", {TWatchCell{2, 2}, TSet{2, 2, C('e', 2, 2)}}, {}, true},
    {"EmptiedCell", {TWatchCell{1, 1}, TSet{1, 1, BlankCell}}, {}},
    {"BeyondThePicture", {TWatchCell{8, 6}, TSet{8, 6, X}}, {}},
    {"AtTheLimits", {TWatchCell{1000, 30000}, TSet{1000, 30000, X}}, {}},
    {"SmallRectangleAsCells", {TWatchRect{{1, 1, 2, 2}}, TFill{{1, 1, 2, 2}, X}}, {}},
    {"Block", {TWatchRect{{1, 1, 6, 4}}, TFill{{1, 1, 6, 4}, X}}, {}},
    {"BlockBeyondThePicture", {TWatchRect{{4, 3, 9, 7}}, TFill{{4, 3, 9, 7}, W}}, {}},
    {"OnlyACellOfABlock", {TWatchRect{{1, 1, 6, 4}}, TSet{3, 2, X}}, {}},
    {"CellWatchedTwiceKeepsItsFirstState",
     {TWatchCell{2, 2}, TSet{2, 2, X}, TWatchCell{2, 2}, TSet{2, 2, Y}}, {}},
    {"CellChangedAndBack", {TWatchCell{2, 2}, TSet{2, 2, X}, TSet{2, 2, C('e', 2, 2)}}, {}, true},
    {"CellThenBlockOverIt",
     {TWatchCell{2, 2}, TSet{2, 2, X}, TWatchRect{{1, 1, 4, 3}}, TFill{{1, 1, 4, 3}, Y}}, {}},
    // The cell ends as it began, but the block saw it changed in between.
    {"CellChangedBackAfterABlockSawIt",
     {TWatchCell{2, 2}, TSet{2, 2, X}, TWatchRect{{1, 1, 4, 3}}, TSet{2, 2, C('e', 2, 2)}}, {}},
    {"BlockThenCellInIt",
     {TWatchRect{{1, 1, 4, 3}}, TFill{{1, 1, 4, 3}, Y}, TWatchCell{2, 2}, TSet{2, 2, X}}, {}},
    {"BlockThenCellChangedBack",
     {TWatchRect{{1, 1, 4, 3}}, TFill{{1, 1, 4, 3}, Y}, TWatchCell{2, 2}, TSet{2, 2, C('e', 2, 2)}},
     {}},
    {"OverlappingBlocks",
     {TWatchRect{{1, 1, 4, 3}}, TFill{{1, 1, 4, 3}, X}, TWatchRect{{3, 2, 8, 5}},
      TFill{{3, 2, 8, 5}, Y}},
     {}},
    {"AppendedCells", {TWatchCell{1, 1}, TSet{1, 1, X}, TWatchCell{2, 1}, TSet{2, 1, X}},
     {TWatchCell{2, 1}, TSet{2, 1, Y}, TWatchCell{3, 1}, TSet{3, 1, Y}}},
    {"AppendedBlockOverCells", {TWatchCell{2, 2}, TSet{2, 2, X}},
     {TWatchRect{{1, 1, 6, 4}}, TFill{{1, 1, 6, 4}, W}}},
    {"AppendedCellsOverABlock", {TWatchRect{{1, 1, 6, 4}}, TFill{{1, 1, 6, 4}, W}},
     {TWatchCell{2, 2}, TSet{2, 2, X}, TWatchRect{{2, 2, 7, 5}}, TFill{{2, 2, 7, 5}, Y}}},
    {"AppendedChangeBack", {TWatchCell{2, 2}, TSet{2, 2, X}},
     {TWatchCell{2, 2}, TSet{2, 2, C('e', 2, 2)}}},
    {"SquareTurnedInPlace", {TTurnInPlace{{2, 1, 4, 3}, ETurn::RotateRight}}, {}},
    {"OddBlockFlippedOverTheEdge", {TTurnInPlace{{4, 2, 8, 4}, ETurn::FlipH}}, {}},
    {"TurnThenCellInIt", {TTurnInPlace{{1, 1, 6, 3}, ETurn::Rotate180}, TWatchCell{2, 2}, TSet{2, 2, X}}, {}},
    {"CellThenTurnOverIt", {TWatchCell{2, 2}, TSet{2, 2, X}, TTurnInPlace{{1, 1, 3, 3}, ETurn::RotateLeft}}, {}},
    {"AppendedTurn", {TWatchRect{{1, 1, 6, 4}}, TFill{{1, 1, 2, 2}, W}},
     {TTurnInPlace{{1, 1, 4, 4}, ETurn::FlipV}}},
    {"TallBlockTurnedWide", {TTurnInPlace{{4, 2, 6, 5}, ETurn::RotateRight}}, {}},
    {"WideBlockTurnedTall", {TTurnInPlace{{1, 1, 5, 2}, ETurn::RotateLeft}}, {}},
    {"OblongTurnAfterCellsAndBeforeABlock",
     {TWatchCell{5, 1}, TSet{5, 1, X}, TTurnInPlace{{1, 1, 6, 2}, ETurn::RotateRight}, TWatchRect{{2, 2, 4, 6}},
      TFill{{2, 2, 4, 6}, Y}},
     {}},
};

// The name becomes part of the test's name, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, CellEditCases, testing::ValuesIn(EditCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CellEditTest, ChangesNamesOnlyChangedCells)
{
    TPicture picture = StartPicture();
    // Covers the ways a cell can be left out: (2, 1) is watched but not written, (5, 4) lies in a
    // watched rectangle where only (6, 4) is written, and (9, 9) is not watched at all.
    TCellEdit edit = Record(picture, {TWatchCell{1, 1}, TSet{1, 1, X}, TWatchCell{2, 1},
                                      TWatchRect{{3, 3, 6, 4}}, TSet{6, 4, Y}});
    EXPECT_TRUE(edit.Changes(1, 1));
    EXPECT_FALSE(edit.Changes(2, 1));
    EXPECT_TRUE(edit.Changes(6, 4));
    EXPECT_FALSE(edit.Changes(5, 4));
    EXPECT_FALSE(edit.Changes(9, 9));

    // Every cell of a rectangle turned in place counts, none outside it.
    TPicture turned = StartPicture();
    const TCellEdit turn = Record(turned, {TTurnInPlace{{1, 1, 2, 2}, ETurn::Rotate180}});
    EXPECT_TRUE(turn.Changes(1, 1));
    EXPECT_TRUE(turn.Changes(2, 2));
    EXPECT_FALSE(turn.Changes(3, 1));
    // One wide and two high becomes two wide and one high from the same top left corner. It now
    // covers (1, 1) and (2, 1) and leaves (1, 2) to take W; (2, 2) is in neither place.
    const TCellEdit oblong = Record(turned, {TTurnInPlace{{1, 1, 1, 2}, ETurn::RotateLeft}});
    EXPECT_TRUE(oblong.Changes(2, 1));
    EXPECT_TRUE(oblong.Changes(1, 2));
    EXPECT_FALSE(oblong.Changes(2, 2));
}

// A fill of a whole picture keeps two copies of its cells; an edit that
// changed nothing keeps next to nothing.
TEST(CellEditMemory, AStepHoldsOnlyWhatItChanged)
{
    TPicture picture(300, 200);
    TCellEdit full = Record(picture, {TWatchRect{picture.Bounds()}, TFill{picture.Bounds(), X}});
    EXPECT_FALSE(full.Empty());
    // Old and new cells, with 64 bytes allowed for each of the 200 rows in both copies.
    EXPECT_LE(full.Bytes(), 2u * 300 * 200 * sizeof(TCell) + 2 * 200 * 64);

    // A turn where the block stands keeps no cells of a square, and of an
    // oblong only those its turned place covers outside it: undo turns back.
    TCellEdit turn = Record(picture, {TTurnInPlace{{1, 1, 200, 200}, ETurn::RotateRight}});
    // Every cell held X before this turn, yet the edit is not empty: it is kept as a turn and not
    // found by comparing cells.
    EXPECT_FALSE(turn.Empty());
    EXPECT_LE(turn.Bytes(), 1024u); // beside 320,000 for the cells
    TCellEdit oblong = Record(picture, {TTurnInPlace{{1, 1, 200, 100}, ETurn::RotateRight}});
    // 200 x 100 turns into 100 x 200. Rows 1..100 of that lie inside the old place, so only the
    // 100 x 100 cells below it have to be kept, with 64 bytes a row and 1024 for the rest.
    EXPECT_LE(oblong.Bytes(), 100u * 100 * sizeof(TCell) + 100 * 64 + 1024);

    // Both cells are watched and neither is written, so Finish has to let go of what the watches
    // stored.
    TCellEdit none = Record(picture, {TWatchCell{3, 3}, TWatchCell{4, 4}});
    EXPECT_TRUE(none.Empty());
    EXPECT_LE(none.Bytes(), 64u);
}

} // namespace
