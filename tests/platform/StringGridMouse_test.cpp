/*
 * Drives the string grid with synthetic mouse, wheel and key events and checks which cells it
 * raises, where the cursor ends and what is selected. Mouse and wheel events go to View() and key
 * presses to Grid, while the fixture collects the outcome: Entered lists the raised cells in
 * order, CursorDuring the cursor as it stood at each raising. The cursor starts at (1, 1) with
 * range selection on, so a drag test that needs single-cell behaviour switches it off before the
 * press. Cells are (column, row) pairs in which column 0 and row 0 are headers.
 */
#include "GridTestSupport.h"

#include <QContextMenuEvent>
#include <QWheelEvent>

namespace {

// ---------------------------------------------------------------- presses

struct TPressCase {
    // Becomes part of the test's name, where googletest accepts no spaces; the case names inside
    // the wheel and shrinking tests may have them because they appear just in failure messages.
    const char* Name;
    bool RangeSelect;
    Qt::KeyboardModifiers Modifiers;
    TCellPos Target;
    // The cells raised, in order; empty means the press must raise nothing.
    std::vector<TCellPos> Expected;
    TCellPos Final;
    // Left, top, right, bottom, both ends included: {2, 2, 5, 4} covers columns 2 to 5 and rows 2
    // to 4.
    TGridRect Selection;
};

// googletest finds this by argument lookup, so it must stay in the namespace of TPressCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const TPressCase& c, std::ostream* os) { *os << c.Name; }

// Each case starts with the cursor at (2, 2). Shift stretches from there when range selection is
// on, leaving the cursor in place, but acts as a plain press when it is off.
const std::vector<TPressCase> PressCases = {
    {"OtherCell", true, Qt::NoModifier, {5, 4}, {{5, 4}}, {5, 4}, {5, 4, 5, 4}},
    {"CursorCellRaisesToo", true, Qt::NoModifier, {2, 2}, {{2, 2}}, {2, 2}, {2, 2, 2, 2}},
    {"CursorCellWithoutRangeSelect", false, Qt::NoModifier, {2, 2}, {{2, 2}}, {2, 2}, {2, 2, 2, 2}},
    {"ShiftStretchesUnderRangeSelect", true, Qt::ShiftModifier, {5, 4}, {}, {2, 2}, {2, 2, 5, 4}},
    {"ShiftWithoutRangeSelectMoves", false, Qt::ShiftModifier, {5, 4}, {{5, 4}}, {5, 4}, {5, 4, 5, 4}},
    {"HeaderColumnDoesNothing", true, Qt::NoModifier, {0, 3}, {}, {2, 2}, {2, 2, 2, 2}},
    {"HeaderRowDoesNothing", false, Qt::NoModifier, {4, 0}, {}, {2, 2}, {2, 2, 2, 2}},
};

// TGridFixture carries no parameter of its own, so the parameter interface is mixed in here.
class GridPress : public TGridFixture, public ::testing::WithParamInterface<TPressCase> {};

TEST_P(GridPress, RaisesOnDocumentCells)
{
    const TPressCase& c = GetParam();
    Grid.SetRangeSelect(c.RangeSelect);
    // Placing the cursor from code raises nothing, which is why Entered needs no clearing before
    // the click.
    Grid.SetCursor(2, 2);
    QTest::mouseClick(View(), Qt::LeftButton, c.Modifiers, CellCenter(c.Target.first, c.Target.second));
    EXPECT_EQ(Entered, c.Expected);
    EXPECT_EQ(Cursor(), c.Final);
    EXPECT_EQ(Grid.Selection(), c.Selection);
    // The raising comes before the move, so the handler still sees the old cursor. Where nothing
    // is raised the loop has no entries to check.
    for (const TCellPos& during : CursorDuring)
        EXPECT_EQ(during, (TCellPos{2, 2}));
}

INSTANTIATE_TEST_SUITE_P(Table, GridPress, ::testing::ValuesIn(PressCases),
                         [](const auto& info) { return std::string(info.param.Name); });

using GridMouse = TGridFixture;

TEST_F(GridMouse, PressBesideTheCellsDoesNothing)
{
    Grid.SetColCount(5);
    Grid.SetRowCount(5);
    // With five columns and rows the cells end well before the bottom-right corner of the view, so
    // this point belongs to no cell.
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(View()->width() - 2, View()->height() - 2));
    EXPECT_TRUE(Entered.empty());
    // The height 5 is within the header row, but the point lies right of the last column, and that
    // alone makes the answer (-1, -1).
    EXPECT_EQ(Grid.CellAt(QPoint(View()->width() - 2, 5)), (TCellPos{-1, -1}));
}

TEST_F(GridMouse, ClickTakesTheFocus)
{
    Grid.clearFocus();
    // Without this precondition the final check would pass even if the click did nothing.
    ASSERT_FALSE(Grid.hasFocus());
    QTest::mouseClick(View(), Qt::LeftButton, {}, CellCenter(3, 3));
    EXPECT_TRUE(Grid.hasFocus());
}

TEST_F(GridMouse, RightClickAsksForTheMenuAndLeavesTheSelection)
{
    std::vector<QPoint> popups;
    Grid.OnContextPopup = [&](const QPoint& global) { popups.push_back(global); };
    // Makes a two-cell selection, (1, 1) to (2, 1), that a stray move or collapse would visibly
    // change. Unlike a mouse stretch, the key moves the cursor to the new end.
    QTest::keyClick(&Grid, Qt::Key_Right, Qt::ShiftModifier);
    Entered.clear();
    const QPoint at = CellCenter(6, 5);
    QTest::mouseClick(View(), Qt::RightButton, {}, at);
    // The menu request is a separate event from the button press, so it is sent by hand at the
    // same point.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, View()->mapToGlobal(at));
    QApplication::sendEvent(View(), &menu);
    // More than one popup is accepted and the last one examined, so the test holds even if the
    // click itself asks for a menu.
    ASSERT_FALSE(popups.empty());
    EXPECT_EQ(popups.back(), View()->mapToGlobal(at));
    EXPECT_TRUE(Entered.empty());
    EXPECT_EQ(Cursor(), (TCellPos{2, 1}));
    EXPECT_EQ(Grid.Selection(), (TGridRect{1, 1, 2, 1}));
}

TEST_F(GridMouse, MenuKeyOpensTheMenuAtTheCursor)
{
    std::vector<QPoint> popups;
    Grid.OnContextPopup = [&](const QPoint& global) { popups.push_back(global); };
    Grid.SetCursor(4, 3);
    // The position (0, 0) is deliberately far from the cursor: a keyboard request has to ignore it
    // and use the centre of the cursor cell.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(0, 0), Grid.mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&Grid, &menu);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], View()->mapToGlobal(CellCenter(4, 3)));
}

TEST_F(GridMouse, ShiftF10OpensTheMenuAtTheCursor)
{
    std::vector<QPoint> popups;
    Grid.OnContextPopup = [&](const QPoint& global) { popups.push_back(global); };
    Grid.SetCursor(4, 3);
    QTest::keyClick(&Grid, Qt::Key_F10, Qt::ShiftModifier);
    // Neither F10 alone nor Ctrl+Shift+F10 may open the menu, so the three key presses together
    // give one popup.
    QTest::keyClick(&Grid, Qt::Key_F10);
    QTest::keyClick(&Grid, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], View()->mapToGlobal(CellCenter(4, 3)));
    EXPECT_EQ(Grid.Selection(), (TGridRect{4, 3, 4, 3}));
}

// ---------------------------------------------------------------- drags

TEST_F(GridMouse, DragWithoutRangeSelectRaisesForEachCellEntered)
{
    Grid.SetRangeSelect(false);
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCenter(1, 1));
    QTest::mouseMove(View(), CellCenter(2, 1));
    QTest::mouseMove(View(), CellCenter(2, 1) + QPoint(2, 2)); // same cell: nothing
    QTest::mouseMove(View(), CellCenter(3, 1));
    QTest::mouseMove(View(), CellCenter(3, 2));
    // A fast move walks the cursor through every cell on the way.
    QTest::mouseMove(View(), CellCenter(7, 2));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, CellCenter(7, 2));
    QTest::mouseMove(View(), CellCenter(8, 2)); // button up: nothing
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{1, 1}, {2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 2},
                                              {6, 2}, {7, 2}}));
    EXPECT_EQ(Cursor(), (TCellPos{7, 2}));
    EXPECT_EQ(Grid.Selection(), (TGridRect{7, 2, 7, 2}));
}

// A diagonal jump enters the cells of the straight line, each before the cursor moves there.
TEST_F(GridMouse, FastDiagonalDragRaisesForTheCellsOnTheLine)
{
    // Six columns and three rows apart, the walk takes one column per step and half a row, halves
    // rounding up: 2.5 gives row 3, 3 stays 3, 3.5 gives row 4.
    Grid.SetRangeSelect(false);
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCenter(2, 2));
    QTest::mouseMove(View(), CellCenter(8, 5));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, CellCenter(8, 5));
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 5}, {8, 5}}));
    // Each entry is the cell raised just before it in Entered, beginning with the starting cursor
    // (1, 1).
    EXPECT_EQ(CursorDuring, (std::vector<TCellPos>{{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {6, 4}, {7, 5}}));
}

// A cell the handler refuses ends the walk there.
TEST_F(GridMouse, RefusedCellStopsTheWalk)
{
    Grid.SetRangeSelect(false);
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCenter(2, 2));
    // Set after the press, so (2, 2) is still accepted and the refusal first meets the drag at (3,
    // 2). The cells from (4, 2) to (6, 2) are then not even raised.
    Veto = true;
    QTest::mouseMove(View(), CellCenter(6, 2));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, CellCenter(6, 2));
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{2, 2}, {3, 2}}));
    EXPECT_EQ(Cursor(), (TCellPos{2, 2}));
}

TEST_F(GridMouse, DragUnderRangeSelectStretchesWithoutRaising)
{
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCenter(4, 4));
    QTest::mouseMove(View(), CellCenter(5, 5));
    // Crosses to the other side of the pressed cell: the fixed corner (4, 4) becomes the right
    // edge, and the rectangle is still given with its smaller column first, as {2, 4, 4, 6}.
    QTest::mouseMove(View(), CellCenter(2, 6));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, CellCenter(2, 6));
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{4, 4}}));
    EXPECT_EQ(Cursor(), (TCellPos{4, 4}));
    EXPECT_EQ(Grid.Selection(), (TGridRect{2, 4, 4, 6}));
}

TEST_F(GridMouse, ShiftPressThenDragStretchesFromTheCursor)
{
    Grid.SetCursor(3, 3);
    // With Shift the press does not set a new starting cell, so the later drag still measures from
    // (3, 3) and not from (5, 4).
    QTest::mousePress(View(), Qt::LeftButton, Qt::ShiftModifier, CellCenter(5, 4));
    QTest::mouseMove(View(), CellCenter(6, 5));
    QTest::mouseRelease(View(), Qt::LeftButton, Qt::ShiftModifier, CellCenter(6, 5));
    EXPECT_TRUE(Entered.empty());
    EXPECT_EQ(Cursor(), (TCellPos{3, 3}));
    EXPECT_EQ(Grid.Selection(), (TGridRect{3, 3, 6, 5}));
}

// Past the last whole row the grid steps one row every tick, scrolling.
TEST_F(GridMouse, HeldBelowTheCellsStepsDownRaisingForEachRow)
{
    Grid.SetRangeSelect(false);
    const int lastFull = Grid.Geometry().LastFullRow();
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCenter(2, lastFull));
    // The pointer leaves the view downwards while its x lies in column 3, one to the right of the
    // pressed column.
    const QPoint below(CellCenter(3, 1).x(), View()->height() + 2);
    QTest::mouseMove(View(), below);
    // Four entries are the press and three timed steps; more may arrive before the release, so the
    // checks below work with the actual count.
    ASSERT_TRUE(WaitFor([&] { return Entered.size() >= 4; }));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, below);
    const std::size_t count = Entered.size();
    // The first step takes the column under the pointer and one row down; then one row per step.
    ASSERT_GE(count, 4u);
    // Entry 0 is the press itself. If the last full row were 8, entry 1 would be (3, 9) and entry
    // 2 (3, 10).
    for (std::size_t i = 1; i < count; ++i)
        EXPECT_EQ(Entered[i], (TCellPos{3, lastFull + static_cast<int>(i)})) << i;
    EXPECT_EQ(Cursor(), Entered.back());
    EXPECT_GT(Grid.TopRow(), 1);
    EXPECT_FALSE(Grid.CellRect(Grid.Col(), Grid.Row()).isEmpty());
    // Releasing the button stops the stepping.
    QTest::qWait(3 * TStringGrid::DragStepMs);
    EXPECT_EQ(Entered.size(), count);
}

TEST_F(GridMouse, HeldOverTheHeaderStepsUpStretchingUnderRangeSelect)
{
    Grid.SetCursor(2, 15); // scrolled down
    const int top = Grid.TopRow();
    // The stretching end has to climb two rows and still be on a document row: from a top row of 3
    // it reaches row 1.
    ASSERT_GT(top, 2);
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCenter(2, top));
    QTest::mouseMove(View(), QPoint(CellCenter(2, top).x(), 3)); // over the column header
    // The selection is polled because under range selection the steps raise nothing, so Entered
    // cannot show their progress.
    ASSERT_TRUE(WaitFor([&] { return Grid.Selection().Top <= top - 2; }));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(CellCenter(2, top).x(), 3));
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{2, top}}));
    EXPECT_EQ(Cursor(), (TCellPos{2, top}));
    const TGridRect sel = Grid.Selection();
    EXPECT_EQ(sel.Left, 2);
    EXPECT_EQ(sel.Right, 2);
    EXPECT_EQ(sel.Bottom, top);
    EXPECT_EQ(Grid.TopRow(), sel.Top); // scrolled along with the stretching end
}

TEST_F(GridMouse, HeldLeftOfTheFirstColumnStaysThere)
{
    Grid.SetRangeSelect(false);
    QTest::mousePress(View(), Qt::LeftButton, {}, CellCenter(1, 3));
    QTest::mouseMove(View(), QPoint(3, CellCenter(1, 3).y()));
    // Column 1 is already the first document column, so the ticks in this time have nowhere to go
    // and must not raise (1, 3) again.
    QTest::qWait(3 * TStringGrid::DragStepMs);
    QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(3, CellCenter(1, 3).y()));
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{1, 3}}));
}

// ---------------------------------------------------------------- wheel

class GridWheel : public TGridFixture {
protected:
    // Sends one wheel event over cell (3, 3). Qt counts 120 units to a notch and negative angles
    // turn downwards; the pixel delta stays null, so the angle is the sole movement given.
    void Turn(int angle)
    {
        const QPointF at = CellCenter(3, 3);
        QWheelEvent event(at, View()->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View(), &event);
    }
};

TEST_F(GridWheel, EachNotchMovesOneRow)
{
    struct TCase {
        const char* Name;
        TCellPos Start;
        std::vector<int> Angles;
        std::vector<TCellPos> Expected;
        TCellPos Final;
    };
    // The cases share one grid, and a part of a notch is carried from event to event: -60, -30 and
    // -30 make one step. The case that leaves half a notch over stands last, so that it cannot
    // spill into another.
    const std::vector<TCase> cases = {
        {"down", {2, 3}, {-120}, {{2, 4}}, {2, 4}},
        {"up", {2, 3}, {120}, {{2, 2}}, {2, 2}},
        {"three notches at once", {2, 3}, {-360}, {{2, 4}, {2, 5}, {2, 6}}, {2, 6}},
        {"half notches add up", {2, 3}, {-60, -30, -30}, {{2, 4}}, {2, 4}},
        {"half notches cancel", {2, 3}, {-60, 60}, {}, {2, 3}},
        {"up in the first row", {2, 1}, {120}, {}, {2, 1}},
        {"down in the last row", {2, 15}, {-120}, {}, {2, 15}},
        {"stops at the last row", {2, 14}, {-360}, {{2, 15}}, {2, 15}},
        {"half a notch waits", {2, 3}, {-60}, {}, {2, 3}},
    };
    for (const TCase& c : cases) {
        Grid.SetCursor(c.Start.first, c.Start.second);
        Entered.clear();
        for (int angle : c.Angles)
            Turn(angle);
        EXPECT_EQ(Entered, c.Expected) << c.Name;
        EXPECT_EQ(Cursor(), c.Final) << c.Name;
    }
}

TEST_F(GridWheel, CollapsesTheSelectionAndKeepsTheCursorInView)
{
    const int lastFull = Grid.Geometry().LastFullRow();
    // The cursor is the bottom-right cell, so the wheel starts from (4, lastFull), and one row
    // further needs exactly one row of scrolling.
    Grid.SetSelection({2, lastFull - 1, 4, lastFull});
    Turn(-120);
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{4, lastFull + 1}}));
    EXPECT_EQ(Grid.Selection(), (TGridRect{4, lastFull + 1, 4, lastFull + 1}));
    EXPECT_EQ(Grid.TopRow(), 2);
}

TEST_F(GridWheel, WithoutFocusNothingMoves)
{
    Grid.clearFocus();
    Turn(-120);
    EXPECT_TRUE(Entered.empty());
    EXPECT_EQ(Cursor(), (TCellPos{1, 1}));
}

// ---------------------------------------------------------------- shrinking

TEST_F(GridMouse, ShrinkingPullsTheCursorBackRaisingForTheNewCell)
{
    struct TCase {
        const char* Name;
        TCellPos Start;
        int Cols;
        int Rows;
        std::vector<TCellPos> Expected;
        TCellPos Final;
    };
    // Counts include the header, so 11 columns end at column 10. Counts below 2 are raised to 2,
    // one header and one document cell, which is why 0 and -4 lead to (1, 1).
    const std::vector<TCase> cases = {
        {"narrower past the cursor", {15, 4}, 11, 16, {{10, 4}}, {10, 4}},
        {"narrower onto the cursor column", {10, 4}, 11, 16, {}, {10, 4}},
        {"lower past the cursor", {3, 12}, 21, 6, {{3, 5}}, {3, 5}},
        {"both", {15, 12}, 11, 6, {{10, 12}, {10, 5}}, {10, 5}},
        {"growing", {3, 3}, 30, 30, {}, {3, 3}},
        {"below the least size", {3, 3}, 0, -4, {{1, 3}, {1, 1}}, {1, 1}},
    };
    for (const TCase& c : cases) {
        // The previous case may have left a small grid, so the size is restored before the cursor
        // is placed.
        Grid.SetColCount(21);
        Grid.SetRowCount(16);
        Grid.SetCursor(c.Start.first, c.Start.second);
        Entered.clear();
        CursorDuring.clear();
        // Columns shrink first, so a cursor outside in both directions is pulled back twice: (15,
        // 12) goes to (10, 12) and then to (10, 5).
        Grid.SetColCount(c.Cols);
        Grid.SetRowCount(c.Rows);
        EXPECT_EQ(Entered, c.Expected) << c.Name;
        EXPECT_EQ(Cursor(), c.Final) << c.Name;
        EXPECT_EQ(Grid.ColCount(), std::max(c.Cols, 2)) << c.Name;
        EXPECT_EQ(Grid.RowCount(), std::max(c.Rows, 2)) << c.Name;
        // Reading front() of an empty vector is undefined, so cases without a raising skip the
        // check that the handler saw the starting cell.
        if (!c.Expected.empty()) {
            EXPECT_EQ(CursorDuring.front(), c.Start) << c.Name;
        }
    }
}

TEST_F(GridMouse, ShrinkingClipsARangeSelection)
{
    Grid.SetSelection({3, 3, 12, 8});
    Grid.SetColCount(8); // the cursor (12, 8) is pulled back to (7, 8)
    // The selection is not cut down to columns 3 to 7; pulling the cursor back reduces it to the
    // cursor cell.
    EXPECT_EQ(Grid.Selection(), (TGridRect{7, 8, 7, 8}));
    Grid.SetSelection({3, 3, 5, 8});
    Grid.SetRowCount(5); // cursor (5, 8) pulled back; the selection collapses
    EXPECT_EQ(Grid.Selection(), (TGridRect{5, 4, 5, 4}));
}

TEST_F(GridMouse, CellsBeyondTheCountsAreKept)
{
    Grid.SetCell(25, 3, "x");
    Grid.SetCell(15, 2, "W");
    EXPECT_EQ(Grid.Cell(25, 3), "x");
    // Column 15 is now outside the grid, yet its text stays readable: the counts limit what is
    // shown and not what is stored.
    Grid.SetColCount(11);
    EXPECT_EQ(Grid.Cell(15, 2), "W");
    Grid.SetColCount(30);
    EXPECT_EQ(Grid.Cell(15, 2), "W");
    EXPECT_EQ(Grid.Cell(25, 3), "x");
    Grid.SetCell(15, 2, "");
    EXPECT_EQ(Grid.Cell(15, 2), "");
    EXPECT_EQ(Grid.Cell(99, 99), "");
}

} // namespace
