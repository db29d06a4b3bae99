/*
 * Checks how a string grid answers the keyboard: where the cursor goes, what is selected, how the
 * view scrolls and in which order the callbacks run. Key presses are sent to the grid as events;
 * Entered then holds the cells announced by cell-entry events, and CursorDuring where the cursor
 * stood at each of them. An event comes before its move, so a handler can still refuse it. Moves
 * made by code raise none, so a test can set its start cell without disturbing the record.
 */
#include "GridTestSupport.h"

#include "Ansi.h"

#include <QKeyEvent>

#include <string>

namespace {

// A position is column, then row. Selection is left, top, right, bottom, so {4, 2, 20, 2} is row 2
// from column 4 to column 20.
struct TKeyCase {
    const char* Name;
    bool RangeSelect;
    TCellPos Start;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
    std::vector<TCellPos> Expected; // cell-entry events, in order
    TCellPos Final;
    TGridRect Selection;
};

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

void PrintTo(const TKeyCase& c, std::ostream* os) { *os << c.Name; }

// Document cells run from column 1 to 20 and from row 1 to 15. A move past an edge stops there,
// and raises nothing if the cursor is there already: PageDown from row 13 enters row 15, Down from
// row 15 enters no cell. With range select on, Shift keeps the start cell as anchor and the
// rectangle stays ordered when the cursor passes it: from (4, 4) to (3, 3) gives {3, 3, 4, 4}.
// With it off, Shift moves like a plain key.
const std::vector<TKeyCase> KeyCases = {
    {"RightMoves", true, {1, 1}, {{Qt::Key_Right, None}}, {{2, 1}}, {2, 1}, {2, 1, 2, 1}},
    {"DownMoves", false, {3, 4}, {{Qt::Key_Down, None}}, {{3, 5}}, {3, 5}, {3, 5, 3, 5}},
    {"LeftAtFirstColumnRaisesNothing", true, {1, 3}, {{Qt::Key_Left, None}}, {}, {1, 3}, {1, 3, 1, 3}},
    {"UpAtFirstRowRaisesNothing", false, {4, 1}, {{Qt::Key_Up, None}}, {}, {4, 1}, {4, 1, 4, 1}},
    {"DownAtLastRowRaisesNothing", true, {2, 15}, {{Qt::Key_Down, None}}, {}, {2, 15}, {2, 15, 2, 15}},
    {"RightAtLastColumnRaisesNothing", true, {20, 2}, {{Qt::Key_Right, None}}, {}, {20, 2}, {20, 2, 20, 2}},
    {"EachStepRaises", false, {1, 1},
     {{Qt::Key_Right, None}, {Qt::Key_Right, None}, {Qt::Key_Down, None}, {Qt::Key_Left, None}},
     {{2, 1}, {3, 1}, {3, 2}, {2, 2}}, {2, 2}, {2, 2, 2, 2}},
    {"HomeGoesToFirstColumn", true, {7, 4}, {{Qt::Key_Home, None}}, {{1, 4}}, {1, 4}, {1, 4, 1, 4}},
    {"EndGoesToLastColumn", true, {7, 4}, {{Qt::Key_End, None}}, {{20, 4}}, {20, 4}, {20, 4, 20, 4}},
    {"HomeInFirstColumnRaisesNothing", true, {1, 4}, {{Qt::Key_Home, None}}, {}, {1, 4}, {1, 4, 1, 4}},
    {"CtrlHomeGoesToFirstCell", false, {7, 9}, {{Qt::Key_Home, Ctrl}}, {{1, 1}}, {1, 1}, {1, 1, 1, 1}},
    {"CtrlEndGoesToLastCell", false, {7, 9}, {{Qt::Key_End, Ctrl}}, {{20, 15}}, {20, 15}, {20, 15, 20, 15}},
    {"CtrlHomeOnFirstCellRaisesNothing", true, {1, 1}, {{Qt::Key_Home, Ctrl}}, {}, {1, 1}, {1, 1, 1, 1}},
    {"PageUpStopsAtFirstRow", true, {5, 3}, {{Qt::Key_PageUp, None}}, {{5, 1}}, {5, 1}, {5, 1, 5, 1}},
    {"PageUpInFirstRowRaisesNothing", true, {5, 1}, {{Qt::Key_PageUp, None}}, {}, {5, 1}, {5, 1, 5, 1}},
    {"PageDownStopsAtLastRow", true, {5, 13}, {{Qt::Key_PageDown, None}}, {{5, 15}}, {5, 15}, {5, 15, 5, 15}},
    {"CtrlPageUpGoesToTopVisibleRow", true, {5, 4}, {{Qt::Key_PageUp, Ctrl}}, {{5, 1}}, {5, 1}, {5, 1, 5, 1}},
    {"CtrlLeftStopsAtFirstColumn", true, {5, 4}, {{Qt::Key_Left, Ctrl}}, {{1, 4}}, {1, 4}, {1, 4, 1, 4}},
    {"CtrlRightStopsAtLastColumn", true, {18, 4}, {{Qt::Key_Right, Ctrl}}, {{20, 4}}, {20, 4}, {20, 4, 20, 4}},
    {"CtrlDownScrollsOnly", false, {5, 4}, {{Qt::Key_Down, Ctrl}}, {}, {5, 4}, {5, 4, 5, 4}},
    {"ShiftStretchesUnderRangeSelect", true, {2, 2},
     {{Qt::Key_Right, Shift}, {Qt::Key_Down, Shift}}, {{3, 2}, {3, 3}}, {3, 3}, {2, 2, 3, 3}},
    {"ShiftBackOverAnchor", true, {4, 4},
     {{Qt::Key_Left, Shift}, {Qt::Key_Up, Shift}}, {{3, 4}, {3, 3}}, {3, 3}, {3, 3, 4, 4}},
    {"ShiftWithoutRangeSelectMovesOneCell", false, {2, 2},
     {{Qt::Key_Right, Shift}, {Qt::Key_Down, Shift}}, {{3, 2}, {3, 3}}, {3, 3}, {3, 3, 3, 3}},
    {"PlainKeyCollapsesRange", true, {2, 2},
     {{Qt::Key_Right, Shift}, {Qt::Key_Down, None}}, {{3, 2}, {3, 3}}, {3, 3}, {3, 3, 3, 3}},
    {"ShiftEndStretchesToLastColumn", true, {4, 2}, {{Qt::Key_End, Shift}}, {{20, 2}}, {20, 2}, {4, 2, 20, 2}},
    {"OtherKeysRaiseNothing", true, {4, 2},
     {{Qt::Key_A, None}, {Qt::Key_F2, None}, {Qt::Key_Escape, None}, {Qt::Key_Delete, Ctrl}},
     {}, {4, 2}, {4, 2, 4, 2}},
};

class GridKeys : public TGridFixture, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(GridKeys, RaisesBeforeMovingAndEndsOnTheCell)
{
    const TKeyCase& c = GetParam();
    Grid.SetRangeSelect(c.RangeSelect);
    Grid.SetCursor(c.Start.first, c.Start.second);
    for (const auto& [key, modifiers] : c.Keys)
        QTest::keyClick(&Grid, key, modifiers);
    EXPECT_EQ(Entered, c.Expected);
    EXPECT_EQ(Cursor(), c.Final);
    EXPECT_EQ(Grid.Selection(), c.Selection);
    // While each event is raised the cursor still stands on the cell it leaves.
    std::vector<TCellPos> before{c.Start};
    // Each event leaves the cell entered by the one before. Start (1, 1) with events (2, 1) and
    // (3, 1) gives those three cells in order; dropping the last, which the cursor does not leave,
    // gives (1, 1), (2, 1). Without events the list ends up empty.
    before.insert(before.end(), c.Expected.begin(), c.Expected.end());
    before.pop_back();
    EXPECT_EQ(CursorDuring, before);
    // The cursor is kept in view.
    EXPECT_FALSE(Grid.CellRect(Grid.Col(), Grid.Row()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, GridKeys, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.Name); });

using GridKeyPaging = TGridFixture;

TEST_F(GridKeyPaging, PageDownMovesByTheWholeRowsInViewAndScrolls)
{
    // Counts the whole rows in view: if rows 1 to 8 fit, page is 8 and PageDown lands on row 9.
    const int page = Grid.Geometry().LastFullRow() - Grid.TopRow() + 1;
    // Keeps the landing row, 1 + page, at 14 or less, so that the last row, 15, cannot cut the
    // jump short.
    ASSERT_LT(page, 14) << "the test needs a grid taller than its view";
    QTest::keyClick(&Grid, Qt::Key_PageDown);
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{1, 1 + page}}));
    EXPECT_EQ(Grid.TopRow(), 1 + page > Grid.Geometry().MaxTopRow() ? Grid.Geometry().MaxTopRow()
                                                                     : 1 + page);
    QTest::keyClick(&Grid, Qt::Key_PageUp);
    EXPECT_EQ(Entered.back(), (TCellPos{1, 1}));
    EXPECT_EQ(Grid.TopRow(), 1);
}

TEST_F(GridKeyPaging, CtrlPageDownGoesToLastWholeRowInView)
{
    QTest::keyClick(&Grid, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{1, Grid.Geometry().LastFullRow()}}));
}

TEST_F(GridKeyPaging, DownPastTheViewScrollsTheCursorIntoView)
{
    // Read before the key press, because the scroll changes it: as the top row goes from 1 to 2,
    // the last whole row moves on by one too.
    const int lastFull = Grid.Geometry().LastFullRow();
    Grid.SetCursor(1, lastFull);
    QTest::keyClick(&Grid, Qt::Key_Down);
    EXPECT_EQ(Cursor(), (TCellPos{1, lastFull + 1}));
    EXPECT_EQ(Grid.TopRow(), 2);
    EXPECT_EQ(Grid.Geometry().LastFullRow(), lastFull + 1);
}

TEST_F(GridKeyPaging, VetoedMoveLeavesTheCursor)
{
    Veto = true;
    QTest::keyClick(&Grid, Qt::Key_Right);
    // A refused move is still announced; only the cursor stays.
    EXPECT_EQ(Entered, (std::vector<TCellPos>{{2, 1}}));
    EXPECT_EQ(Cursor(), (TCellPos{1, 1}));
}

TEST_F(GridKeyPaging, SetCursorAndSetSelectionRaiseNothing)
{
    Grid.SetCursor(5, 6);
    EXPECT_EQ(Cursor(), (TCellPos{5, 6}));
    Grid.SetSelection({2, 3, 4, 5});
    EXPECT_EQ(Grid.Selection(), (TGridRect{2, 3, 4, 5}));
    Grid.SetCursor(0, 99); // pulled onto a document cell
    EXPECT_EQ(Cursor(), (TCellPos{1, 15}));
    EXPECT_TRUE(Entered.empty());
}

TEST_F(GridKeyPaging, SwitchingRangeSelectOffKeepsTheRangeUntilTheNextMove)
{
    QTest::keyClick(&Grid, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&Grid, Qt::Key_Down, Qt::ShiftModifier);
    // The block of 2 by 2 cells is left alone here. The next move goes from (2, 2) to (3, 2) and
    // shrinks the selection to that one cell.
    Grid.SetRangeSelect(false);
    EXPECT_EQ(Grid.Selection(), (TGridRect{1, 1, 2, 2}));
    QTest::keyClick(&Grid, Qt::Key_Right);
    EXPECT_EQ(Grid.Selection(), (TGridRect{3, 2, 3, 2}));
}

// ---------------------------------------------------------------- key callbacks

class GridKeyCallbacks : public TGridFixture {
protected:
    void SetUp() override
    {
        TGridFixture::SetUp();
        Grid.OnKeyDown = [this](int key, Qt::KeyboardModifiers modifiers) {
            Log.push_back("down " + std::to_string(key) +
                          ((modifiers & Qt::ShiftModifier) ? " shift" : ""));
        };
        Grid.OnKeyPress = [this](unsigned char ch) { Log.push_back("press " + std::to_string(ch)); };
        // The handler already set is wrapped, not replaced: it still records the event and can
        // refuse the move through mayMove, which is passed on by reference.
        auto record = Grid.OnSelectCell;
        Grid.OnSelectCell = [this, record](int col, int row, bool& mayMove) {
            Log.push_back("enter " + std::to_string(col) + "," + std::to_string(row));
            record(col, row, mayMove);
        };
    }
    // Sends a key press that carries text but key code 0, which OnKeyDown logs as down 0.
    // sendEvent returns once the event has been handled, so Log can be compared straight
    // afterwards.
    void SendText(const QString& text)
    {
        QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(&Grid, &event);
    }
    std::vector<std::string> Log;
};

TEST_F(GridKeyCallbacks, KeyDownComesBeforeTheMove)
{
    QTest::keyClick(&Grid, Qt::Key_Down, Qt::ShiftModifier);
    // The Shift key itself comes first, as a key of its own.
    EXPECT_EQ(Log, (std::vector<std::string>{"down " + std::to_string(Qt::Key_Shift) + " shift",
                                             "down " + std::to_string(Qt::Key_Down) + " shift",
                                             "enter 1,2"}));
}

TEST_F(GridKeyCallbacks, TypedCharacterFollowsKeyDownAsItsByte)
{
    // Key_A is code 65, yet the byte is 97: the press callback follows the typed text, a small a,
    // not the key code.
    QTest::keyClick(&Grid, Qt::Key_A);
    EXPECT_EQ(Log, (std::vector<std::string>{"down " + std::to_string(Qt::Key_A), "press 97"}));
}

TEST_F(GridKeyCallbacks, CharactersArriveAsWindows1252Bytes)
{
    struct TCase {
        QString Text;
        std::vector<std::string> Expected;
    };
    // The euro sign shows a real conversion: U+20AC becomes 128, where keeping its low byte would
    // give 172. A character without a Windows-1252 byte still raises the key down, but no key
    // press.
    const std::vector<TCase> cases = {
        {QStringLiteral("\u00a3"), {"down 0", "press 163"}},   // pound sign
        {QStringLiteral("\u20ac"), {"down 0", "press 128"}},   // euro sign
        {QStringLiteral("\u00e9"), {"down 0", "press 233"}},   // e acute
        {QStringLiteral("\u4e2d"), {"down 0"}},                // no such byte
        {QStringLiteral(" "), {"down 0", "press 32"}},
    };
    for (const TCase& c : cases) {
        Log.clear();
        SendText(c.Text);
        EXPECT_EQ(Log, c.Expected) << c.Text.toStdString();
    }
    EXPECT_TRUE(Entered.empty());
}

} // namespace
