// The drawing tools in the window: chosen by button and key, driven by the
// pointer over the real grid, previewed before release, each use one step of
// the history that gives back the exact cells; the picker, mirrors, brush
// size, colour swap and pixel mode.
#include "EditorFixture.h"
#include "PictureAccess.h"

#include "Pixels.h"
#include "drawtools/ToolDriver.h"
#include "tools/Shapes.h"
#include "tools/Tool.h"

#include <QAction>
#include <QButtonGroup>
#include <QUndoStack>

#include <algorithm>

namespace {

// Adds to the editor fixture two ways of looking at the picture, as exact cells and as text art,
// and a pointer that can aim at either half of a cell. Tests usually take Cells() before a
// gesture, check the art after it, then undo and compare the cells again.
class DrawTools : public EditorFixture {
protected:
    // Every cell of the picture (20 x 15 at start), row by row.
    std::vector<TCell> Cells() const
    {
        // Columns and rows count from 1. Whole cells are compared, so a colour left behind by an
        // undo is noticed even where the character is right.
        std::vector<TCell> cells;
        for (int r = 1; r <= Frm->FPicture->Rows(); ++r)
            for (int c = 1; c <= Frm->FPicture->Cols(); ++c)
                cells.push_back(Frm->FPicture->At(c, r));
        return cells;
    }
    // The picture's first rows and columns as text: a cell's character, '.'
    // for an empty cell.
    std::vector<std::string> Art(int cols, int rows) const
    {
        std::vector<std::string> art;
        for (int r = 1; r <= rows; ++r) {
            std::string line;
            for (int c = 1; c <= cols; ++c) {
                const char32_t ch = Frm->FPicture->At(c, r).Char;
                // A character beyond ASCII shows as '?', and a real full stop can't be told from
                // an empty cell, so tests that use the art should draw with other characters.
                line += ch == 0 ? '.' : ch < 128 ? static_cast<char>(ch) : '?';
            }
            art.push_back(line);
        }
        return art;
    }
    // The cells as art, '#' where the spans are.
    static std::vector<std::string> SpanArt(const TSpans& spans, int cols, int rows)
    {
        // Spans count from 1 and include both ends. Parts beyond the right or bottom edge of the
        // art are cut off below, but rows and columns must be at least 1, because they are turned
        // into indexes by subtracting 1.
        std::vector<std::string> art(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
        for (const TSpan& span : spans)
            for (int c = span.Left; c <= span.Right; ++c)
                if (span.Row <= rows && c <= cols)
                    art[static_cast<std::size_t>(span.Row - 1)][static_cast<std::size_t>(c - 1)] = '#';
        return art;
    }

    // Two pixels in from the top left corner, which pixel mode takes as the upper half of the
    // cell; Lower() does the same from the bottom left corner.
    QPoint Upper(int col, int row) const { return Grid()->CellRect(col, row).topLeft() + QPoint(2, 2); }
    QPoint Lower(int col, int row) const { return Grid()->CellRect(col, row).bottomLeft() + QPoint(2, -2); }

    void PressAt(const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(Grid()->viewport(), Qt::LeftButton, mods, pos);
    }
    void MoveTo(const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A move changes no button, hence NoButton, but it must report the left button as held to
        // count as part of a drag.
        QMouseEvent move(QEvent::MouseMove, pos, Grid()->viewport()->mapToGlobal(pos), Qt::NoButton,
                         Qt::LeftButton, mods);
        QApplication::sendEvent(Grid()->viewport(), &move);
    }
    void ReleaseAt(const QPoint& pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, mods, pos);
    }
    void DragCells(std::pair<int, int> from, std::pair<int, int> to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The single move jumps straight to the end cell. Cells in between get no event, so
        // whatever is painted there comes from the tool itself.
        PressAt(CellCentre(from.first, from.second), mods);
        MoveTo(CellCentre(to.first, to.second), mods);
        ReleaseAt(CellCentre(to.first, to.second), mods);
    }

    // "X", red (4) on yellow (8), in the mode that writes all three.
    void CurrentRedXOnYellow()
    {
        // These values make the cell {U'X', 4, 8}, whose packed colour pair is 4 * 16 + 8 = 72.
        SetFontColor(4);
        SetBackColor(8);
        Type(QChar(u'X'));
        Frm->TBSfondoFont->setChecked(true);
    }

    // Tests compare its count before and after a gesture to show that the gesture was one step or
    // none.
    QUndoStack& History() const { return *Frm->FUndoStack; }
};

// ---------------------------------------------------------------- choosing tools

struct TKeyRow {
    // One tool key with what choosing it must show. Caption serves as status panel text, as the
    // name the button is looked up by and as the name of the test case, so it has to stay plain
    // letters.
    Qt::Key Key;
    const char* Caption;
    // Whether the band of insert modes is enabled: true for the tools that paint with a mode,
    // false for the picker and the text tool.
    bool ModesShown;
};

class ToolKeys : public DrawTools, public testing::WithParamInterface<TKeyRow> {};

TEST_P(ToolKeys, AKeyChoosesItsToolAsTheButtonDoes)
{
    const TKeyRow& row = GetParam();
    Key(row.Key);
    const QString caption = QString::fromUtf8(row.Caption);
    EXPECT_EQ(ToolPanel(), caption);
    // Stops the test here, since the next line would dereference a null button.
    ASSERT_NE(Frm->ToolButton(caption), nullptr);
    EXPECT_TRUE(Frm->ToolButton(caption)->isChecked());
    // Checks the group as well as the button, so that the tool chosen before can't remain the
    // group's checked one.
    EXPECT_EQ(Frm->ToolGroup->checkedButton(), Frm->ToolButton(caption));
    EXPECT_EQ(Frm->Bands[1]->isEnabled(), row.ModesShown);
    EXPECT_FALSE(Grid()->RangeSelect());
    // Typing still sets the current character: the tool keys are no letters.
    Type(QChar(u'k'));
    EXPECT_EQ(Frm->CurrentChar(), "k");
    // Esc goes back to the select tool, as before.
    Key(Qt::Key_Escape);
    EXPECT_EQ(ToolPanel(), QStringLiteral("Seleziona"));
    EXPECT_TRUE(Frm->TBSelect->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Keys, ToolKeys,
                         testing::Values(TKeyRow{Qt::Key_F6, "Linea", true}, TKeyRow{Qt::Key_F7, "Rettangolo", true},
                                         TKeyRow{Qt::Key_F8, "Ellisse", true},
                                         TKeyRow{Qt::Key_F9, "Riempimento", true},
                                         TKeyRow{Qt::Key_F11, "Contagocce", false},
                                         TKeyRow{Qt::Key_F12, "Testo", false}),
                         [](const auto& info) { return std::string(info.param.Caption); });

TEST_F(DrawTools, TheOldKeysKeepTheirTools)
{
    // Starts from one of the drawing tools, so that Insert and Delete must really take over from
    // it.
    Key(Qt::Key_F6);
    Key(Qt::Key_Insert);
    EXPECT_EQ(ToolPanel(), QStringLiteral("Inserisci"));
    Key(Qt::Key_Delete);
    EXPECT_EQ(ToolPanel(), QStringLiteral("Cancella"));
    // F2 remains a colour key and sets font colour 2, although other function keys choose tools.
    Key(Qt::Key_F2);
    EXPECT_EQ(Frm->CurrentFontColor(), 2);
}

TEST_F(DrawTools, APaintingToolComingFromTheSelectToolWritesCharacterAndColours)
{
    // The window starts with the mode that writes the font only. Leaving the select tool for F7
    // changes the mode; the later step from F7 to F8 is between two painting tools and must not.
    EXPECT_TRUE(Frm->TBSoloFont->isChecked());
    Key(Qt::Key_F7);
    EXPECT_TRUE(Frm->TBSfondoFont->isChecked());
    // Between painting tools the mode chosen stays.
    Frm->TBSoloSfondo->setChecked(true);
    Key(Qt::Key_F8);
    EXPECT_TRUE(Frm->TBSoloSfondo->isChecked());
}

TEST_F(DrawTools, TogglesHaveTheirKeys)
{
    Key(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(Frm->TBSpecchioX->isChecked());
    Key(Qt::Key_Y, Qt::AltModifier);
    EXPECT_TRUE(Frm->TBSpecchioY->isChecked());
    Key(Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(Frm->TBPieno->isChecked());
    Key(Qt::Key_F4);
    EXPECT_TRUE(Frm->TBPixel->isChecked());
    // The button and the tools' own state are both checked, as the button could change without the
    // mode following.
    EXPECT_TRUE(Frm->FTools->PixelMode());
    Key(Qt::Key_F4);
    EXPECT_FALSE(Frm->FTools->PixelMode());
    // Alt+R swaps the colours and sets no character.
    SetFontColor(4);
    SetBackColor(9);
    // Remembered because the key is a letter, and a plain letter would become the current
    // character. The swap turns 4 on 9 into 9 on 4, and the button then turns it back.
    const std::string before = Frm->CurrentChar();
    Key(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentFontColor(), 9);
    EXPECT_EQ(Frm->CurrentBackColor(), 4);
    EXPECT_EQ(Frm->CurrentChar(), before);
    QTest::mouseClick(Frm->TBScambia, Qt::LeftButton);
    EXPECT_EQ(Frm->CurrentFontColor(), 4);
}

// ---------------------------------------------------------------- shapes

struct TShapeRow {
    // Does three jobs. The part before the underscore names the test case, the part after it is
    // the expected undo text, and the beginning picks the model shape: "Line" and "Ellipse" have
    // their own, and any other name means a rectangle. "BoxFilled_Rettangolo" is thus the case
    // BoxFilled, undone as "Rettangolo".
    const char* Name;
    Qt::Key Key;
    // Turns on the filled toggle before the drag; it is also passed to the model for ellipses and
    // rectangles.
    bool Filled;
    std::pair<int, int> From, To;
    // Holds Shift for the whole drag, and makes the model constrain the end point: a line through
    // ConstrainLine, the other shapes through ConstrainSquare.
    bool Shift;
    std::vector<std::string> Expected; // the top-left 8 x 6 cells; empty: from the model's shape
};

class Shapes : public DrawTools, public testing::WithParamInterface<TShapeRow> {};

// Each row is drawn with the pointer, compared with its art, then undone and redone. Only the
// final picture is checked here; the preview has a test of its own.
TEST_P(Shapes, ADragDrawsTheShapeAsOneStepThatUndoesExactly)
{
    const TShapeRow& row = GetParam();
    CurrentRedXOnYellow();
    Key(row.Key);
    // Set again after the tool key, because choosing a tool can change the mode.
    Frm->TBSfondoFont->setChecked(true);
    if (row.Filled)
        Key(Qt::Key_P, Qt::AltModifier);
    // Something under the shape, to come back on undo.
    Grid()->SetCell(3, 3, "q");
    // Taken with the "q" already in place, so undo has to bring back that letter and not an empty
    // cell. The step count is also taken here, which leaves only the drag to be counted.
    const std::vector<TCell> before = Cells();
    const int steps = History().count();

    const Qt::KeyboardModifiers mods = row.Shift ? Qt::ShiftModifier : Qt::NoModifier;
    DragCells(row.From, row.To, mods);

    std::vector<std::string> expected = row.Expected;
    // Without written art, the expectation comes from the same span functions the model offers.
    // Such a row checks that the pointer, Shift and the filled toggle reach the model properly,
    // not the geometry itself.
    if (expected.empty()) {
        const TCellPos a{row.From.first, row.From.second};
        TCellPos b{row.To.first, row.To.second};
        const std::string name = row.Name;
        TSpans spans = name.starts_with("Line") ? LineSpans(a, row.Shift ? ConstrainLine(a, b) : b)
                       : name.starts_with("Ellipse") ? EllipseSpans(a, row.Shift ? ConstrainSquare(a, b) : b, row.Filled)
                                                     : RectangleSpans(a, row.Shift ? ConstrainSquare(a, b) : b, row.Filled);
        expected = SpanArt(spans, 8, 6);
        for (std::string& line : expected)
            std::replace(line.begin(), line.end(), '#', 'X');
        // Index [2][2] is cell (3,3), where the "q" was put. It is expected to survive only if the
        // shape doesn't cover that cell.
        if (expected[2][2] == '.')
            expected[2][2] = 'q';
    }
    EXPECT_EQ(Art(8, 6), expected);
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 8; ++c) {
            // Only painted cells must have the pair 72; the "q" and the empty cells keep their own
            // colours.
            if (Text(c, r) == "X") {
                EXPECT_EQ(Pair(c, r), 4 * 16 + 8) << c << "," << r;
            }
        }

    ASSERT_EQ(History().count(), steps + 1);
    // For "Line_Linea" this takes section 1, "Linea".
    EXPECT_EQ(History().undoText(), QString::fromUtf8(row.Name).section(QLatin1Char('_'), 1, 1));
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    const std::vector<TCell> after = Cells();
    // Undo and redo are both held against full copies of the cells, so nothing outside the 8 x 6
    // art can change unnoticed.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cells(), before);
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cells(), after);
}

// The rows with written art fix the geometry by hand: the line from (2,2) to (6,2) fills columns 2
// to 6 and leaves the "q" a row below. BoxReversed drags from the opposite corner and expects the
// same art as Box, so the order of the corners must not matter. OneCell shows that a press and
// release in one cell still paints it. The part of each name before the underscore must be unique,
// as it becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, Shapes,
    testing::Values(
        TShapeRow{"Line_Linea", Qt::Key_F6, false, {2, 2}, {6, 2}, false,
                  {"........", ".XXXXX..", "..q.....", "........", "........", "........"}},
        TShapeRow{"LineUp_Linea", Qt::Key_F6, false, {7, 6}, {2, 1}, false, {}},
        TShapeRow{"LineShift_Linea", Qt::Key_F6, false, {1, 1}, {6, 5}, true, {}},
        TShapeRow{"Box_Rettangolo", Qt::Key_F7, false, {2, 2}, {5, 4}, false,
                  {"........", ".XXXX...", ".Xq.X...", ".XXXX...", "........", "........"}},
        TShapeRow{"BoxReversed_Rettangolo", Qt::Key_F7, false, {5, 4}, {2, 2}, false,
                  {"........", ".XXXX...", ".Xq.X...", ".XXXX...", "........", "........"}},
        TShapeRow{"BoxFilled_Rettangolo", Qt::Key_F7, true, {2, 2}, {5, 4}, false,
                  {"........", ".XXXX...", ".XXXX...", ".XXXX...", "........", "........"}},
        TShapeRow{"OneCell_Rettangolo", Qt::Key_F7, false, {4, 4}, {4, 4}, false,
                  {"........", "........", "..q.....", "...X....", "........", "........"}},
        TShapeRow{"Ellipse_Ellisse", Qt::Key_F8, false, {1, 1}, {8, 6}, false, {}},
        TShapeRow{"EllipseFilled_Ellisse", Qt::Key_F8, true, {1, 1}, {7, 6}, false, {}},
        TShapeRow{"EllipseCircle_Ellisse", Qt::Key_F8, false, {1, 1}, {6, 4}, true, {}}),
    [](const auto& info) { return QString::fromUtf8(info.param.Name).section(QLatin1Char('_'), 0, 0).toStdString(); });

TEST_F(DrawTools, ADraggedShapeIsAPreviewUntilRelease)
{
    CurrentRedXOnYellow();
    Key(Qt::Key_F7);
    const std::vector<TCell> before = Cells();
    PressAt(CellCentre(2, 2));
    MoveTo(CellCentre(6, 5));
    // Shown, not painted: the picture is as it was, the grid shows the box.
    EXPECT_EQ(Cells(), before);
    // ShownCell is what the grid displays, preview included, while FPicture holds only what has
    // been painted.
    EXPECT_EQ(Grid()->ShownCell(6, 5), (TCell{U'X', 4, 8}));
    // (4,3) lies inside the unfilled box, so the preview must leave it as it is in the picture.
    EXPECT_EQ(Grid()->ShownCell(4, 3), Frm->FPicture->At(4, 3));
    Grid()->SetCursor(10, 10); // the cursor's highlight away from the box
    EXPECT_EQ(CellBackground(6, 2), Palette(8));
    EXPECT_EQ(CellBackground(4, 3), Palette(0));
    // Moving on takes the box with it.
    MoveTo(CellCentre(4, 4));
    // The box now ends at (4,4), so its old corner and its old top edge at column 6 must show the
    // picture again.
    EXPECT_EQ(Grid()->ShownCell(6, 5), Frm->FPicture->At(6, 5));
    EXPECT_EQ(CellBackground(6, 2), Palette(0));
    EXPECT_EQ(CellBackground(4, 4), Palette(8));
    ReleaseAt(CellCentre(4, 4));
    EXPECT_EQ(Text(4, 4), "X");
    EXPECT_EQ(Text(6, 5), "");
}

// Esc has two meanings here, decided by whether a shape is being dragged: the first press drops
// the shape, the second leaves the tool.
TEST_F(DrawTools, EscDropsTheShapeBeingDraggedAndKeepsTheTool)
{
    CurrentRedXOnYellow();
    Key(Qt::Key_F6);
    const std::vector<TCell> before = Cells();
    const int steps = History().count();
    PressAt(CellCentre(2, 2));
    MoveTo(CellCentre(8, 2));
    EXPECT_EQ(Grid()->ShownCell(5, 2).Char, U'X');
    Key(Qt::Key_Escape);
    EXPECT_EQ(Grid()->ShownCell(5, 2), Frm->FPicture->At(5, 2));
    // The button is still down after Esc. This move and release belong to the dropped drag and
    // must neither revive the shape nor add a step.
    MoveTo(CellCentre(8, 4));
    ReleaseAt(CellCentre(8, 4));
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(History().count(), steps);
    EXPECT_EQ(ToolPanel(), QStringLiteral("Linea"));
    // Without a shape, Esc is the select tool's key as ever.
    Key(Qt::Key_Escape);
    EXPECT_EQ(ToolPanel(), QStringLiteral("Seleziona"));
}

TEST_F(DrawTools, ShapesFollowTheInsertMode)
{
    CurrentRedXOnYellow();
    Grid()->SetCell(3, 2, "a");
    Key(Qt::Key_F6);
    // Has to follow the tool key, because coming from the select tool switches to the mode that
    // writes everything.
    Frm->TBSoloSfondo->setChecked(true);
    DragCells({2, 2}, {4, 2});
    // The background mode leaves characters alone: "a" stays, (2,2) stays empty, and the pair
    // becomes 1 * 16 + 8 = 24, the old font colour 1 on the new background 8.
    EXPECT_EQ(Text(3, 2), "a");
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_EQ(Pair(3, 2), 1 * 16 + 8);
}

// ---------------------------------------------------------------- fill, text, picker

TEST_F(DrawTools, FillPaintsTheConnectedAreaAsOneStep)
{
    // A frame of '#' from (2,2) to (7,6); the fill inside stops at it.
    for (int c = 2; c <= 7; ++c) {
        Grid()->SetCell(c, 2, "#");
        Grid()->SetCell(c, 6, "#");
    }
    for (int r = 2; r <= 6; ++r) {
        Grid()->SetCell(2, r, "#");
        Grid()->SetCell(7, r, "#");
    }
    CurrentRedXOnYellow();
    const std::vector<TCell> before = Cells();
    Key(Qt::Key_F9);
    Click(4, 4);
    // The fill covers columns 3 to 6 and rows 3 to 5, twelve cells, and the frame itself stays
    // "#".
    EXPECT_EQ(Art(8, 7), (std::vector<std::string>{"........", ".######.", ".#XXXX#.", ".#XXXX#.",
                                                    ".#XXXX#.", ".######.", "........"}));
    EXPECT_EQ(History().undoText(), QStringLiteral("Riempimento"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cells(), before);
    // Outside the frame, everything else.
    Key(Qt::Key_Y, Qt::ControlModifier);
    // From the corner the fill goes round the frame as far as (20,15), the last cell.
    Click(1, 1);
    EXPECT_EQ(Text(20, 15), "X");
    EXPECT_EQ(Text(3, 2), "#");
}

// Traces the typing: "C", "i" and "a" go to columns 3 to 5, with "a" over the old "z", and "o" to
// column 6. Backspace steps back so that "!" takes column 6, and Return goes to the next row at
// the clicked column 3, not at column 1. After "2" the cursor therefore stands at (4,4).
TEST_F(DrawTools, TextIsTypedFromTheClickedCellAndIsOneStep)
{
    SetFontColor(2);
    SetBackColor(11);
    Grid()->SetCell(5, 3, "z");
    const std::vector<TCell> before = Cells();
    Key(Qt::Key_F12);
    Click(3, 3);
    for (QChar ch : QStringLiteral("Ciao"))
        Type(ch);
    Key(Qt::Key_Backspace);
    Type(QChar(u'!'));
    Key(Qt::Key_Return);
    Type(QChar(u'2'));
    EXPECT_EQ(Art(8, 4), (std::vector<std::string>{"........", "........", "..Cia!..", "..2....."}));
    EXPECT_EQ(Pair(3, 3), 2 * 16 + 11);
    // Typing changed no current character; the grid cursor shows where text goes.
    EXPECT_EQ(Frm->CurrentChar(), "\u00B7");
    EXPECT_EQ(Grid()->Col(), 4);
    EXPECT_EQ(Grid()->Row(), 4);
    // The typing is one step once it ends (Esc), and undo gives back every cell.
    const int steps = History().count();
    Key(Qt::Key_Escape);
    EXPECT_EQ(History().count(), steps + 1);
    EXPECT_EQ(History().undoText(), QStringLiteral("Testo"));
    EXPECT_EQ(ToolPanel(), QStringLiteral("Testo"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cells(), before);
}

TEST_F(DrawTools, UndoWhileTypingEndsTheTypingFirst)
{
    Key(Qt::Key_F12);
    Click(2, 2);
    Type(QChar(u'a'));
    Type(QChar(u'b'));
    // The open typing is first closed as a step and then undone, so both letters go at once and
    // one redo brings both back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_EQ(Text(3, 2), "");
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Text(3, 2), "b");
}

TEST_F(DrawTools, ThePickerAndAltClickTakeTheCellsCharacterAndColours)
{
    Grid()->SetCell(6, 4, "%");
    // Packed as font * 16 + background: 12 * 16 + 7 = 199 must come apart again as 12 and 7.
    SetPairOf(*Frm->FCanvas, 6, 4, 12 * 16 + 7);
    Key(Qt::Key_F11);
    Click(6, 4);
    EXPECT_EQ(Frm->CurrentChar(), "%");
    EXPECT_EQ(Frm->CurrentFontColor(), 12);
    EXPECT_EQ(Frm->CurrentBackColor(), 7);

    // Alt+click under the insert tool picks and paints nothing.
    Grid()->SetCell(2, 2, "&");
    SetPairOf(*Frm->FCanvas, 2, 2, 3 * 16 + 9);
    QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
    // The insert tool is active, so a click that painted as well as picked would add a step here.
    const int steps = History().count();
    Click(2, 2, Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentChar(), "&");
    EXPECT_EQ(Frm->CurrentFontColor(), 3);
    EXPECT_EQ(Frm->CurrentBackColor(), 9);
    EXPECT_EQ(History().count(), steps);
    EXPECT_EQ(Pair(2, 2), 3 * 16 + 9);
    // An empty cell gives its colours and leaves the character.
    Click(10, 10, Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentChar(), "&");
    EXPECT_EQ(Frm->CurrentFontColor(), 1);
    EXPECT_EQ(Frm->CurrentBackColor(), 0);
    // Colours beyond the sixteen, and the default, come as they are.
    Frm->FCanvas->Set(4, 4, TCell{U'@', 52, DefaultColor});
    // The cell above was set whole on the canvas because a packed pair has room only for colours 0
    // to 15, and 52 would not fit.
    Click(4, 4, Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentFontColor(), 52);
    EXPECT_EQ(Frm->CurrentBackColor(), DefaultColor);
}

// ---------------------------------------------------------------- brush and mirrors

TEST_F(DrawTools, MirrorsPaintAlsoAtTheMirroredPlaces)
{
    // On the 20 x 15 picture a column c mirrors to 21 - c and a row r to 16 - r. So (2,3) also
    // paints (19,3), and with both mirrors on (4,5) also paints (17,5), (4,11) and (17,11).
    ChooseInsertWithColours();
    Key(Qt::Key_X, Qt::AltModifier);
    Click(2, 3);
    EXPECT_EQ(Text(2, 3), "X");
    EXPECT_EQ(Text(19, 3), "X");
    Key(Qt::Key_Y, Qt::AltModifier);
    Click(4, 5);
    for (auto [c, r] : {std::pair{4, 5}, {17, 5}, {4, 11}, {17, 11}})
        EXPECT_EQ(Text(c, r), "X") << c << "," << r;
    // A line, mirrored, is one step.
    Key(Qt::Key_F6);
    // Both mirrors are still on, so the line over columns 1 to 3 of row 1 also appears at columns
    // 18 to 20 and in row 15, all within one step.
    const int steps = History().count();
    DragCells({1, 1}, {3, 1});
    EXPECT_EQ(Text(20, 15), "X");
    EXPECT_EQ(Text(18, 1), "X");
    EXPECT_EQ(History().count(), steps + 1);
}

TEST_F(DrawTools, TheBrushSizeCoversABlockWithKeysAndDrags)
{
    ChooseInsertWithColours();
    Frm->SEPennelloL->setValue(3);
    Frm->SEPennelloA->setValue(2);
    Key(Qt::Key_Right); // the cursor goes from (1,1) to (2,1)
    // A brush 3 wide and 2 high with the cursor at (2,1) covers columns 1 to 3 and rows 1 to 2: it
    // is centred across, and the even height reaches downwards.
    EXPECT_EQ(Art(5, 3), (std::vector<std::string>{"XXX..", "XXX..", "....."}));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Art(5, 3), (std::vector<std::string>{".....", ".....", "....."}));
    Drag({{5, 5}, {6, 5}, {7, 5}});
    // Index 4 is row 5. Centres at columns 5 to 7, each with one column on either side, give
    // columns 4 to 8.
    EXPECT_EQ(Art(9, 6)[4], std::string("...XXXXX."));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Art(9, 6)[4], std::string("........."));
}

// ---------------------------------------------------------------- pixel mode

struct TPixelRow {
    // Names the test case, so it must be unique and made of letters.
    const char* Name;
    Qt::Key Key; // Qt::Key_unknown: the insert tool's button
    bool Lower;  // press and release on the cells' lower halves
    // Both ends use the same half of their cells, chosen by Lower, so these drags run along a
    // single row of pixels.
    std::pair<int, int> From, To;
    // Cells 1..6 of row 2: 'U' upper half in red, 'L' lower half in red, 'B' both, '.' untouched
    const char* Row2;
};

class PixelTools : public DrawTools, public testing::WithParamInterface<TPixelRow> {};

// Paints half cells in red on white and reads them back as two pixels per cell, so the test
// doesn't depend on which block character a cell was stored with.
TEST_P(PixelTools, DrawHalfBlocksInTheFontColour)
{
    const TPixelRow& row = GetParam();
    SetFontColor(4); // red
    SetBackColor(0); // white
    Key(Qt::Key_F4);
    if (row.Key == Qt::Key_unknown)
        QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
    else
        Key(row.Key);
    const std::vector<TCell> before = Cells();
    auto at = [&](std::pair<int, int> cell) {
        return row.Lower ? Lower(cell.first, cell.second) : Upper(cell.first, cell.second);
    };
    PressAt(at(row.From));
    MoveTo(at(row.To));
    ReleaseAt(at(row.To));
    const std::string expected = row.Row2;
    for (int c = 1; c <= 6; ++c) {
        const TCell cell = Frm->FPicture->At(c, 2);
        // Gives no value for a cell that can't be read as two pixels, hence the check before it is
        // dereferenced.
        const auto pixels = CellPixels(cell);
        ASSERT_TRUE(pixels) << c;
        const char want = expected[static_cast<std::size_t>(c - 1)];
        // A half that wasn't painted must be 0, the white background. For "LL...." cell 1 has to
        // be 0 above and 4 below.
        EXPECT_EQ(pixels->Upper, want == 'U' || want == 'B' ? 4 : 0) << row.Name << " col " << c;
        EXPECT_EQ(pixels->Lower, want == 'L' || want == 'B' ? 4 : 0) << row.Name << " col " << c;
    }
    // The row above must stay blank; paint there would mean a half was assigned to the wrong row.
    EXPECT_EQ(Frm->FPicture->At(3, 1), BlankCell);
    ASSERT_TRUE(History().canUndo());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cells(), before);
}

// The Brush row presses in column 2 and moves once to column 4, yet expects column 3 as well, so
// the brush has to join the two points. The Box is one pixel high and so comes out as a plain line
// of upper halves.
INSTANTIATE_TEST_SUITE_P(Table, PixelTools,
                         testing::Values(TPixelRow{"Brush", Qt::Key_unknown, false, {2, 2}, {4, 2}, ".UUU.."},
                                         TPixelRow{"BrushLower", Qt::Key_unknown, true, {1, 2}, {2, 2}, "LL...."},
                                         TPixelRow{"Line", Qt::Key_F6, true, {2, 2}, {5, 2}, ".LLLL."},
                                         TPixelRow{"Box", Qt::Key_F7, false, {2, 2}, {5, 2}, ".UUUU."}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DrawTools, PixelRectangleSpansHalvesAndFillStaysInside)
{
    // With two pixels per row, the upper half of row r is pixel row 2r - 1 and the lower half 2r.
    // The box therefore runs from pixel row 4 to pixel row 9, in columns 2 to 6.
    SetFontColor(4);
    Key(Qt::Key_F4);
    Key(Qt::Key_F7);
    // A box of pixels from the lower half of row 2 to the upper half of row 5:
    // rows 3 and 4 hold its sides, rows 2 and 5 its edges.
    PressAt(Lower(2, 2));
    MoveTo(Upper(6, 5));
    ReleaseAt(Upper(6, 5));
    EXPECT_EQ(Frm->FPicture->At(4, 2), (TCell{UpperHalfBlock, 0, 4})); // written as upper half: white over red
    EXPECT_EQ(Frm->FPicture->At(4, 5), (TCell{UpperHalfBlock, 4, 0}));
    // A side passes through both halves of its cell, which is stored as a full block with the
    // colour as font and background.
    EXPECT_EQ(Frm->FPicture->At(2, 3), (TCell{FullBlock, 4, 4}));
    EXPECT_EQ(Frm->FPicture->At(4, 3), BlankCell);
    // The fill inside paints the six pixels rows 3 and 4 hold between the sides, in blue.
    SetFontColor(12);
    Key(Qt::Key_F9);
    Click(4, 3);
    for (int c = 3; c <= 5; ++c)
        for (int r = 3; r <= 4; ++r)
            EXPECT_EQ(Frm->FPicture->At(c, r), (TCell{FullBlock, 12, 12})) << c << "," << r;
    // The edge cell shares its lower half with the box and its upper half with the outside, so
    // neither may have turned blue; (7,3) shows that the sides held too.
    EXPECT_EQ(Frm->FPicture->At(4, 2), (TCell{UpperHalfBlock, 0, 4}));
    EXPECT_EQ(Frm->FPicture->At(7, 3), BlankCell);
    EXPECT_EQ(History().undoText(), QStringLiteral("Riempimento"));
}

TEST_F(DrawTools, PixelEraserAndPickerUseTheHalves)
{
    // Three kinds of cell for the eraser to cross: both halves red, two different halves, and an
    // ordinary letter.
    Frm->FCanvas->Set(3, 3, {FullBlock, 4, 4});
    Frm->FCanvas->Set(5, 3, {UpperHalfBlock, 12, 9});
    Frm->FCanvas->Set(6, 3, {U'a', 1, 0});
    SetBackColor(0);
    Key(Qt::Key_F4);
    QTest::mouseClick(Frm->TBClear, Qt::LeftButton);
    PressAt(Lower(3, 3));
    MoveTo(Lower(6, 3));
    ReleaseAt(Lower(6, 3));
    // Only the lower halves were crossed: the upper ones keep 4 and 12, and the lower ones become
    // 0, the background set above.
    EXPECT_EQ(Frm->FPicture->At(3, 3), (TCell{UpperHalfBlock, 4, 0}));
    EXPECT_EQ(Frm->FPicture->At(5, 3), (TCell{UpperHalfBlock, 12, 0}));
    EXPECT_EQ(Frm->FPicture->At(6, 3), (TCell{U'a', 1, 0})); // not a pixel cell: left alone
    EXPECT_EQ(History().undoText(), QStringLiteral("Cancella"));
    // The picker takes a pixel's colour as the font colour.
    Key(Qt::Key_F11);
    // The picks below rely on the upper halves that the eraser left, 12 in column 5 and 4 in
    // column 3.
    PressAt(Upper(5, 3));
    ReleaseAt(Upper(5, 3));
    EXPECT_EQ(Frm->CurrentFontColor(), 12);
    // Alt held while the picker is already the tool must still give an ordinary pick.
    PressAt(Upper(3, 3), Qt::AltModifier);
    ReleaseAt(Upper(3, 3), Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentFontColor(), 4);
}

TEST_F(DrawTools, InPixelModeKeysPaintBothPixelsOfACell)
{
    SetFontColor(4);
    QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
    Key(Qt::Key_F4);
    // A key names a cell and not a half, so entering (2,1) paints both pixels, stored as a full
    // block in red.
    Key(Qt::Key_Right);
    EXPECT_EQ(Frm->FPicture->At(2, 1), (TCell{FullBlock, 4, 4}));
}

} // namespace
