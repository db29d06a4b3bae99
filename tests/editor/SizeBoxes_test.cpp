// "Seleziona tutto" and the width and height boxes: a click gives a box the
// keyboard, Enter and Esc give it back, typed digits and arrows change the
// number and nothing else, and one held arrow is one step of the history.
#include "EditorFixture.h"

#include "SizeSpinBox.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QUndoStack>

namespace {

using TCellPos = std::pair<int, int>;

// Tests the size boxes against the grid and the undo history: a box's number, the grid's size and
// the number of steps must agree after typing, single presses and held arrows. Many tests run
// several cases on one form, so they reset the sizes and read the cursor, the state or the step
// count just before the action under test.
class SizeBoxes : public EditorFixture {
protected:
    TSizeSpinBox* Box(bool width) const
    {
        // The cast is not checked at run time: both boxes of the form must really be TSizeSpinBox
        // objects.
        return static_cast<TSizeSpinBox*>(width ? Frm->SELarghezza : Frm->SEAltezza);
    }
    // A click in the box's number, as the user gives it the keyboard.
    void ClickNumber(QSpinBox* box)
    {
        // The number is a line edit inside the spin box. Clicking that child, and not the box at
        // large, keeps the click away from the arrows, which would change the value.
        QLineEdit* edit = box->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QApplication::processEvents();
    }
    // The centre of the box's up or down arrow.
    static QPoint Arrow(QSpinBox* box, bool up)
    {
        // Where the arrows lie depends on the style, so the style is asked with an option filled
        // as the box would fill it. The point is in the box's own coordinates, as the mouse calls
        // on the box expect.
        QStyleOptionSpinBox option;
        option.initFrom(box);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        option.buttonSymbols = box->buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        return box->style()
            ->subControlRect(QStyle::CC_SpinBox, &option,
                             up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, box)
            .center();
    }
    // count() also includes steps that have been undone, so it tells how many were made only while
    // nothing has been undone.
    int Steps() const { return Frm->FUndoStack->count(); }
    // A key held down: its first press, then `repeats - 1` auto-repeated ones, then the release.
    static void HoldKey(Qt::Key key, int repeats)
    {
        // The keys go to whatever has the focus, so ClickNumber must come first; with no focus
        // there would be no widget to send to.
        QWidget* edit = QApplication::focusWidget();
        for (int i = 0; i < repeats; ++i) {
            // The last argument marks auto-repeat: for three repeats it is false, true, true. That
            // mark is what sets one held key apart from three presses, and the plain release ends
            // the hold.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
            QApplication::sendEvent(edit, &press);
        }
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(edit, &release);
    }
};

TEST_F(SizeBoxes, SelectAllTakesEveryDocumentCellAndChangesNothingElse)
{
    struct TCase {
        const char* Tool;
        int Cols, Rows;
        TCellPos Cursor;
    };
    const std::vector<TCase> cases = {
        {"Seleziona", 20, 15, {3, 4}}, {"Inserisci", 20, 15, {7, 2}},
        {"Cancella", 20, 15, {1, 1}},  {"Seleziona", 100, 100, {50, 60}},
        {"Inserisci", 1, 1, {1, 1}},
    };
    for (const TCase& c : cases) {
        // Resizing, choosing a tool and moving the cursor may add steps, entries or scrolling of
        // their own. The values to compare are therefore read, and the entries cleared, only after
        // these, so that just Ctrl+A is measured.
        Frm->SELarghezza->setValue(c.Cols);
        Frm->SEAltezza->setValue(c.Rows);
        QToolButton* tool = std::string(c.Tool) == "Inserisci" ? Frm->TBEdit
                            : std::string(c.Tool) == "Cancella" ? Frm->TBClear
                                                                 : Frm->TBSelect;
        QTest::mouseClick(tool, Qt::LeftButton);
        Grid()->SetCursor(c.Cursor.first, c.Cursor.second);
        Grid()->setFocus();
        const int left = Grid()->LeftCol();
        const int top = Grid()->TopRow();
        const int steps = Steps();
        const QString state = State();
        const std::string character = Frm->CurrentChar();
        Entries.clear();

        Key(Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(Grid()->Selection(), (TGridRect{1, 1, c.Cols, c.Rows})) << c.Tool << c.Cols;
        // The cases begin with the insert and clear tools as well; selecting everything must
        // switch to the select tool without their painting or clearing a cell on the way.
        EXPECT_TRUE(Frm->TBSelect->isChecked()) << "the select tool holds a selection";
        EXPECT_EQ(ToolPanel(), "Seleziona");
        EXPECT_TRUE(Entries.empty()) << "no cell entered, none painted";
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(State(), state);
        EXPECT_EQ(Frm->CurrentChar(), character) << "Ctrl+A is no character";
        EXPECT_EQ(Grid()->LeftCol(), left) << "the view stays";
        EXPECT_EQ(Grid()->TopRow(), top);
    }
    EXPECT_EQ(Frm->SelezionaTutto1->text(), "Seleziona t&utto");
    EXPECT_EQ(Frm->SelezionaTutto1->shortcut(), QKeySequence(QKeySequence::SelectAll));
}

TEST_F(SizeBoxes, AClickGivesABoxTheKeyboardAndEnterOrEscGiveItBack)
{
    struct TCase {
        bool Width;
        QString Typed;
        Qt::Key Last;
        int Expected; // the box's number afterwards
    };
    // Enter accepts what was typed and Esc drops it, so "9" with Esc leaves the height at 15. In
    // "1500" the last zero is refused, because 1500 is above 1000, and Enter then accepts 150. An
    // emptied box left with Esc shows 20 again.
    const std::vector<TCase> cases = {
        {true, "45", Qt::Key_Return, 45},   {true, "7", Qt::Key_Enter, 7},
        {false, "30", Qt::Key_Return, 30},  {false, "9", Qt::Key_Escape, 15},
        {true, "250", Qt::Key_Return, 250},
        {true, "1500", Qt::Key_Return, 150}, // a fourth digit would pass the largest width
        {true, "", Qt::Key_Escape, 20},
    };
    for (const TCase& c : cases) {
        TSizeSpinBox* box = Box(c.Width);
        box->setValue(c.Width ? 20 : 15);
        Grid()->setFocus();
        const TCellPos cursor{Grid()->Col(), Grid()->Row()};
        const std::string character = Frm->CurrentChar();
        ClickNumber(box);
        EXPECT_TRUE(box->hasFocus()) << c.Typed.toStdString();
        // This also selects the old number, so the digits typed next replace it and are not added
        // to it.
        QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(Grid()->Selection(), (TGridRect{cursor.first, cursor.second, cursor.first,
                                                  cursor.second}))
            << "Ctrl+A in the box selects its text, not the cells";
        QTest::keyClicks(QApplication::focusWidget(), c.Typed);
        EXPECT_EQ(Frm->CurrentChar(), character) << "typed digits are no character";
        QTest::keyClick(QApplication::focusWidget(), c.Last);
        EXPECT_EQ(box->value(), c.Expected) << c.Typed.toStdString();
        EXPECT_EQ((c.Width ? Grid()->ColCount() : Grid()->RowCount()) - 1, c.Expected);
        EXPECT_TRUE(Grid()->hasFocus()) << "the grid has the keyboard again";
        // A narrower grid cannot keep a cursor beyond its last column: with width 7 the cursor may
        // stand at column 7 at most, otherwise it stays where it was.
        EXPECT_EQ(Grid()->Col(), std::min(cursor.first, Grid()->ColCount() - 1));
    }
}

TEST_F(SizeBoxes, ArrowKeysChangeTheNumberNotTheGrid)
{
    struct TCase {
        bool Width;
        Qt::Key Key;
        int Presses, Expected;
    };
    // The page keys move by ten: 20 becomes 30 and 15 becomes 5. No case goes below 5, so the
    // cursor at (3, 3) is never pushed back by a shrinking grid.
    const std::vector<TCase> cases = {
        {true, Qt::Key_Up, 3, 23},      {true, Qt::Key_Down, 2, 18},
        {false, Qt::Key_Up, 1, 16},     {false, Qt::Key_Down, 5, 10},
        {true, Qt::Key_PageUp, 1, 30},  {false, Qt::Key_PageDown, 1, 5},
    };
    for (const TCase& c : cases) {
        TSizeSpinBox* box = Box(c.Width);
        box->setValue(c.Width ? 20 : 15);
        // With the insert tool a cursor movement in the grid would enter cells and paint them, so
        // an arrow key that leaked through to the grid would show up in Entries.
        ChooseInsertWithColours();
        Grid()->SetCursor(3, 3);
        ClickNumber(box);
        Entries.clear();
        const int steps = Steps();
        for (int i = 0; i < c.Presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), c.Key);
        EXPECT_EQ(box->value(), c.Expected);
        EXPECT_TRUE(Entries.empty()) << "the grid's cursor does not move, nothing is painted";
        EXPECT_EQ(Grid()->Col(), 3);
        EXPECT_EQ(Grid()->Row(), 3);
        EXPECT_EQ(Steps(), steps + c.Presses) << "each press a step of its own";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(Grid()->hasFocus());
    }
}

TEST_F(SizeBoxes, OneHeldArrowIsOneStepAndANewPressAnother)
{
    // Each press: the box, whether the mouse clicks an arrow (else a key is
    // held), which arrow, and how many key presses arrive while it is held
    // (the first one and then auto-repeated ones). The box may add steps of
    // its own while a key repeats: the size reached is what the box shows.
    struct TPress {
        bool Width;
        bool Mouse;
        bool Up;
        int Repeats;
    };
    struct TCase {
        std::vector<TPress> Presses;
        int Steps;
    };
    // Steps follow presses, not sizes. Two holds of the same arrow are two steps, and so are two
    // single presses; a hold on each box makes one step per box; up six and down six stay two
    // steps although they work against each other.
    const std::vector<TCase> cases = {
        {{{true, false, true, 5}}, 1},
        {{{true, false, true, 5}, {true, false, true, 3}}, 2},
        {{{true, false, false, 4}, {false, false, false, 4}}, 2},
        {{{true, true, true, 1}, {true, true, true, 1}, {true, true, false, 1}}, 3},
        {{{false, false, true, 6}, {false, false, false, 6}}, 2},
        {{{true, false, true, 1}, {true, false, true, 1}}, 2},
    };
    for (const TCase& c : cases) {
        Frm->SELarghezza->setValue(20);
        Frm->SEAltezza->setValue(15);
        // Cleared after the sizes are reset, so that the reset is not counted and undoing
        // everything ends at 20 x 15.
        Frm->FUndoStack->clear();
        for (const TPress& p : c.Presses) {
            TSizeSpinBox* box = Box(p.Width);
            const int before = box->value();
            if (p.Mouse) {
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, Arrow(box, p.Up));
            } else {
                ClickNumber(box);
                HoldKey(p.Up ? Qt::Key_Up : Qt::Key_Down, p.Repeats);
            }
            // Only a lower limit for the change can be given, hence "at least" and "at most" here;
            // the exact size is read from the box below and compared with the grid.
            if (p.Up)
                EXPECT_GE(box->value(), before + p.Repeats);
            else
                EXPECT_LE(box->value(), before - p.Repeats);
        }
        const int width = Frm->SELarghezza->value();
        const int height = Frm->SEAltezza->value();
        EXPECT_EQ(Steps(), c.Steps);
        EXPECT_EQ(Grid()->ColCount() - 1, width);
        EXPECT_EQ(Grid()->RowCount() - 1, height);
        // Undone step by step, the grid comes back to 20 x 15.
        while (Frm->FUndoStack->canUndo())
            Frm->FUndoStack->undo();
        EXPECT_EQ(Grid()->ColCount() - 1, 20);
        EXPECT_EQ(Grid()->RowCount() - 1, 15);
        EXPECT_EQ(Frm->SELarghezza->value(), 20);
        EXPECT_EQ(Frm->SEAltezza->value(), 15);
        // Redoing all the steps must reach the size the box showed after the presses, including
        // any repeats the box added itself.
        while (Frm->FUndoStack->canRedo())
            Frm->FUndoStack->redo();
        EXPECT_EQ(Grid()->ColCount() - 1, width);
        EXPECT_EQ(Grid()->RowCount() - 1, height);
    }
}

TEST_F(SizeBoxes, TheMouseHeldOnAnArrowMakesOneStep)
{
    QSpinBox* box = Frm->SEAltezza;
    // Pressed but not released: the wait runs the event loop, which lets the box's own timer
    // repeat the step. From 15, a height of 18 proves at least three changes within the one press.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, Arrow(box, true));
    // The box repeats its step while the button is down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->value() >= 18; }, 5000));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, Arrow(box, true));
    // Read after the release, since the box may have gone past 18 by then.
    const int height = box->value();
    EXPECT_EQ(Grid()->RowCount() - 1, height);
    EXPECT_EQ(Steps(), 1);
    Frm->FUndoStack->undo();
    EXPECT_EQ(Grid()->RowCount() - 1, 15);
    EXPECT_EQ(box->value(), 15);
}

TEST_F(SizeBoxes, AHeldArrowThatPullsTheCursorBackUndoesAsOneStep)
{
    ChooseInsertWithColours();
    // The cursor stands in the last column, so each narrower width pushes it one column left: 19,
    // 18, 17. With the insert tool each column it enters is painted, and the painting has to join
    // the resize in the same step.
    Grid()->SetCursor(20, 2);
    ClickNumber(Frm->SELarghezza);
    HoldKey(Qt::Key_Down, 3);
    const int width = Grid()->ColCount() - 1;
    EXPECT_LE(width, 17);
    EXPECT_EQ(Steps(), 1);
    // Starts at the new width and ends at 19, leaving out column 20 where the cursor began. The
    // columns beyond the new width are read too: they are out of the grid but keep their text.
    for (int c = width; c <= 19; ++c)
        EXPECT_EQ(Text(c, 2), "X") << c << ": painted as the cursor was pulled back";
    // One undo must give back the width and also clear the painted cells to no text and pair 16;
    // had the painting been a step of its own, some of the "X" would remain.
    Frm->FUndoStack->undo();
    EXPECT_EQ(Grid()->ColCount() - 1, 20);
    for (int c = width; c <= 19; ++c) {
        EXPECT_EQ(Text(c, 2), "") << c;
        EXPECT_EQ(Pair(c, 2), 16) << c;
    }
    Frm->FUndoStack->redo();
    EXPECT_EQ(Grid()->ColCount() - 1, width);
    EXPECT_EQ(Text(width, 2), "X");
    EXPECT_EQ(Text(19, 2), "X");
}

} // namespace
