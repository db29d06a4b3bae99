/*
 * Drives the grid with keys, mouse and wheel and checks what ends up in the picture, then renders
 * the grid to an image and checks its pixels. A tool is chosen first, and under the insert or
 * clear tool each cell the cursor then enters is changed. Text and Pair read a cell back, with its
 * colours as one number, while Entries records the cells entered. Colour checks on the image have
 * to allow for the selection's tint, so they look at cells away from the cursor unless the tint is
 * the point.
 */
#include "EditorFixture.h"
#include "SelectionLook.h"
#include "PictureAccess.h"

namespace {

using Painting = EditorFixture;

// Font 4 in the high four bits and background 8 in the low four, which makes 72.
constexpr int RedOnYellow = 4 * 16 + 8;

// Three steps right and one down enter (2,1), (3,1), (4,1) and (4,2), so those four are painted
// and (1,1) stays as it was.
TEST_F(Painting, ArrowKeysPaintEveryCellEnteredButNotTheStartCell)
{
    ChooseInsertWithColours();
    Keys(Qt::Key_Right, 3);
    Key(Qt::Key_Down);
    EXPECT_EQ(Text(1, 1), "") << "the cell under the cursor is not painted until entered";
    // 16 is font 1 on background 0, the pair of an empty cell.
    EXPECT_EQ(Pair(1, 1), 16);
    for (auto [c, r] : std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {4, 1}, {4, 2}}) {
        EXPECT_EQ(Text(c, r), "X") << c << "," << r;
        EXPECT_EQ(Pair(c, r), RedOnYellow) << c << "," << r;
    }
    EXPECT_EQ(Text(5, 1), "");
    EXPECT_EQ(State(), QStringLiteral("Modificato"));

    // Moving back onto the start cell paints it too.
    Key(Qt::Key_Up);
    // Up has gone back to (4,1), so three steps left end on (1,1), this time as a cell entered.
    Keys(Qt::Key_Left, 3);
    EXPECT_EQ(Text(1, 1), "X");
    EXPECT_EQ(Pair(1, 1), RedOnYellow);
}

// The cursor already stands on (1,1), so the click moves nowhere; the press itself has to paint.
TEST_F(Painting, ClickingTheCursorCellPaintsIt)
{
    ChooseInsertWithColours();
    Click(1, 1);
    EXPECT_EQ(Text(1, 1), "X");
    EXPECT_EQ(Pair(1, 1), RedOnYellow);
}

// One insert mode with the text and colour pair it should leave in a cell that held something
// else.
struct TModeRow {
    const char* Name;
    int InsPresses; // from the start: 1 both, 2 character, 3 background, 4 font
    const char* Text;
    int Pair;
};

// GoogleTest finds this by argument lookup and names the row in failures instead of dumping its
// bytes.
void PrintTo(const TModeRow& row, std::ostream* os)
{
    *os << row.Name;
}


class InsertMode : public EditorFixture, public ::testing::WithParamInterface<TModeRow> {};

// The old and new cell differ in character, font and background, so a part wrongly written or
// wrongly kept shows up. With OnlyBackground, "o" on 12 * 16 + 14 becomes "o" on 12 * 16 + 8:
// character and font stay, only 14 turns into 8.
TEST_P(InsertMode, WritesOnlyWhatTheModeSays)
{
    const TModeRow& row = GetParam();
    // A cell holding "o", blue (12) on grey (14).
    Grid()->SetCell(2, 1, "o");
    // SetPairOf reads the cell and replaces only its colours, so the "o" stays.
    SetPairOf(*Frm->FCanvas, 2, 1, 12 * 16 + 14);

    SetFontColor(4);
    SetBackColor(8);
    Type(QChar(u'X'));
    // Each press moves on to the next mode, so the number of presses picks it.
    Keys(Qt::Key_Insert, row.InsPresses);
    Key(Qt::Key_Right);
    EXPECT_EQ(Text(2, 1), row.Text);
    EXPECT_EQ(Pair(2, 1), row.Pair);
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
}

INSTANTIATE_TEST_SUITE_P(Painting, InsertMode,
                         ::testing::Values(TModeRow{"CharAndColours", 1, "X", 4 * 16 + 8},
                                           TModeRow{"OnlyCharacter", 2, "X", 12 * 16 + 14},
                                           TModeRow{"OnlyBackground", 3, "o", 12 * 16 + 8},
                                           TModeRow{"OnlyFont", 4, "o", 4 * 16 + 14}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The insert tool fills columns 2 to 4, then the clear tool walks over 2 and 3 only. Column 4
// keeps its "X", which shows that clearing stops with the cursor.
TEST_F(Painting, ClearToolEmptiesCellsToBlackOnWhite)
{
    ChooseInsertWithColours();
    Keys(Qt::Key_Right, 3);
    // Leaves the insert tool first, so that Home does not paint the cell it lands on.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Home);
    // Painting has already marked the document modified; resetting the word proves that clearing
    // marks it again.
    Frm->SetStateWord(QStringLiteral("Salvato"));
    Key(Qt::Key_Delete);
    Keys(Qt::Key_Right, 2);
    EXPECT_EQ(Text(2, 1), "");
    EXPECT_EQ(Pair(2, 1), 16);
    EXPECT_EQ(Text(3, 1), "");
    EXPECT_EQ(Pair(3, 1), 16);
    EXPECT_EQ(Text(4, 1), "X");
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
}

// The button shows the whole string while a cell takes one character: "<3" paints "<". A lone "&"
// is doubled for the button, because Qt reads a single one as a mnemonic mark.
TEST_F(Painting, AMultiCharacterCurrentCharacterPaintsItsFirstCharacterOnly)
{
    Frm->SetCurrentChar("<3");
    EXPECT_EQ(Frm->TBChar->text(), QStringLiteral("<3"));
    Key(Qt::Key_Insert);
    Key(Qt::Key_Right);
    EXPECT_EQ(Text(2, 1), "<");
    Frm->SetCurrentChar("&");
    EXPECT_EQ(Frm->TBChar->text(), QStringLiteral("&&")) << "shown literally, not as a mnemonic";
    Key(Qt::Key_Right);
    EXPECT_EQ(Text(3, 1), "&");
}

TEST_F(Painting, DragUnderTheInsertToolPaintsEveryCellEntered)
{
    ChooseInsertWithColours();
    Drag({{2, 2}, {3, 2}, {4, 2}, {4, 3}});
    for (auto [c, r] : std::vector<std::pair<int, int>>{{2, 2}, {3, 2}, {4, 2}, {4, 3}}) {
        EXPECT_EQ(Text(c, r), "X") << c << "," << r;
        EXPECT_EQ(Pair(c, r), RedOnYellow);
    }
    EXPECT_EQ(Text(5, 2), "");
    EXPECT_EQ(Text(1, 1), "");
}

TEST_F(Painting, ADragHeldBeyondTheLastVisibleCellKeepsPaintingAsTheGridScrolls)
{
    // Makes the picture wider than the viewport, so there are columns to scroll to.
    Frm->SELarghezza->setValue(100);
    ChooseInsertWithColours();
    // A point a little inside the right edge gives the last column in view, whatever the window's
    // size.
    const auto [lastCol, unusedRow] =
        Grid()->CellAt(QPoint(Grid()->viewport()->width() - 14, CellCentre(1, 2).y()));
    (void)unusedRow;
    // The press goes one column to the left, which must still be a picture column and not the
    // header, column 0.
    ASSERT_GT(lastCol, 1);
    Press(lastCol - 1, 2);
    MoveHeld(QPoint(Grid()->viewport()->width() + 40, CellCentre(1, 2).y()));
    // The grid steps on its own timer; wait for two steps however slow the machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Grid()->Col() > lastCol; }, 5000));
    // The release comes before the column is read, so scrolling cannot move the cursor between the
    // reading and the checks.
    QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton);
    const int reached = Grid()->Col();
    EXPECT_GT(reached, lastCol);
    // Runs from the pressed cell to the last one reached, so a column skipped while scrolling
    // would fail here.
    for (int c = lastCol - 1; c <= reached; ++c) {
        EXPECT_EQ(Text(c, 2), "X") << c;
        EXPECT_EQ(Pair(c, 2), RedOnYellow) << c;
    }
    EXPECT_EQ(Text(reached + 1, 2), "");
}

TEST_F(Painting, DragUnderTheSelectToolSelectsAndChangesNothing)
{
    Drag({{2, 2}, {3, 2}, {4, 3}});
    EXPECT_EQ((Grid()->Selection()), (TGridRect{2, 2, 4, 3}));
    EXPECT_EQ(Entries.size(), 1u) << "only the press enters a cell";
    // A new picture has 15 rows and 20 columns, so this covers all of it.
    for (int r = 1; r <= 15; ++r)
        for (int c = 1; c <= 20; ++c)
            EXPECT_EQ(Text(c, r), "");
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));

    // Shift+press under the select tool stretches the selection and enters nothing.
    Entries.clear();
    Click(6, 5, Qt::ShiftModifier);
    EXPECT_TRUE(Entries.empty());
}

// Two notches down go from row 1 to 3 and two up return to 1. The fifth has no row to enter, hence
// four entries from five notches.
TEST_F(Painting, EachWheelNotchPaintsTheNextRow)
{
    ChooseInsertWithColours();
    Wheel(-1);
    Wheel(-1);
    EXPECT_EQ(Grid()->Row(), 3);
    EXPECT_EQ(Text(1, 2), "X");
    EXPECT_EQ(Text(1, 3), "X");
    Wheel(1);
    EXPECT_EQ(Grid()->Row(), 2);
    Wheel(1);
    Wheel(1); // already in the first row: nothing
    EXPECT_EQ(Grid()->Row(), 1);
    EXPECT_EQ(Entries.size(), 4u);
}

TEST_F(Painting, CellsShowTheirPaletteColoursOnceTheCursorLeaves)
{
    ChooseInsertWithColours();
    Key(Qt::Key_Right); // paints (2,1), cursor on it
    QImage image = RenderGrid();
    const QRgb highlight = Grid()->palette().color(QPalette::Highlight).rgb();
    // The expected colour is worked out from the cell's own background 8 and font 4, mixed with
    // the palette's highlight.
    EXPECT_EQ(CornerPixel(image, Grid()->CellRect(2, 1)),
              QColor(SelectionLook::Tinted({Palette(8).rgb(), Palette(4).rgb(), true}, highlight).Back))
        << "the cursor cell is tinted, not in its own colours";
    EXPECT_FALSE(CellHasColour(image, Grid()->CellRect(2, 1), Palette(8)));

    // With the insert tool left, moving down uncovers (2,1) without painting the cell below.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Down);
    image = RenderGrid();
    const QRect painted = Grid()->CellRect(2, 1);
    EXPECT_EQ(CornerPixel(image, painted), Palette(8));
    EXPECT_TRUE(CellHasColour(image, painted, Palette(4))) << "the character in the font colour";
    EXPECT_EQ(CornerPixel(image, Grid()->CellRect(5, 5)), Palette(0)) << "empty cell";
    EXPECT_FALSE(CellHasInk(image, Grid()->CellRect(5, 5))) << "an empty cell is a plain rectangle";
    EXPECT_EQ(CornerPixel(image, Grid()->CellRect(3, 0)),
              Grid()->palette().color(QPalette::Button))
        << "header cell";
}

TEST_F(Painting, EverySelectedCellIsTintedOverItsOwnColour)
{
    SetPairOf(*Frm->FCanvas, 3, 3, 4 * 16 + 8);
    Drag({{2, 2}, {4, 4}});
    const QImage image = RenderGrid();
    const QRgb highlight = Grid()->palette().color(QPalette::Highlight).rgb();
    for (int r = 2; r <= 4; ++r)
        for (int c = 2; c <= 4; ++c) {
            // Cell (3,3) alone has another background, so the expected tint must start from each
            // cell's own colour.
            const QColor own = c == 3 && r == 3 ? Palette(8) : Palette(0);
            EXPECT_EQ(CornerPixel(image, Grid()->CellRect(c, r)),
                      QColor(SelectionLook::Tinted({own.rgb(), own.rgb(), true}, highlight).Back))
                << c << "," << r;
        }
    EXPECT_EQ(CornerPixel(image, Grid()->CellRect(5, 5)), Palette(0));
}

TEST_F(Painting, CellsOutsideTheColourMapArePaintedBlackOnWhite)
{
    // The side panels take room from the grid: the window widens for column 23.
    Frm->resize(Frm->width() + 200, Frm->height());
    // The picture starts with 20 columns, so it has to grow before column 23 can be written.
    Frm->SELarghezza->setValue(25);
    Grid()->SetCell(23, 2, "Q");
    const QImage image = RenderGrid();
    const QRect outside = Grid()->CellRect(23, 2);
    // A pixel read outside the image would be meaningless, so the cell must be fully in view.
    ASSERT_TRUE(image.rect().contains(outside)) << "widen the window for this test";
    EXPECT_EQ(CornerPixel(image, outside), Palette(0));
    EXPECT_TRUE(CellHasInk(image, outside));
}

TEST_F(Painting, ATextWiderThanTheCellIsCentredAndCutAtBothSides)
{
    Grid()->SetCell(3, 3, "\u2E3B"); // the three-em dash, far wider than a cell
    // Font 1 on background 0, so any ink stands out from the plain background.
    SetPairOf(*Frm->FCanvas, 3, 3, 1 * 16 + 0);
    const QImage image = RenderGrid();
    const QRect cell = Grid()->CellRect(3, 3);
    // Strips one pixel wide at the left and right edges: ink in both means the glyph is cut on
    // each side, not just pushed out at one.
    EXPECT_TRUE(CellHasInk(image, QRect(cell.left(), cell.top(), 1, cell.height())));
    EXPECT_TRUE(CellHasInk(image, QRect(cell.right(), cell.top(), 1, cell.height())));
    // Nothing spills into the neighbours, which stay plain white.
    EXPECT_FALSE(CellHasInk(image, Grid()->CellRect(2, 3)));
    EXPECT_FALSE(CellHasInk(image, Grid()->CellRect(4, 3)));
}

// Block characters of UTF-8 pictures are drawn in their font colour: a full
// block covers the middle of its cell, the upper half block only its top.
TEST_F(Painting, BlockCharactersShowInTheirColours)
{
    // Away from the cursor cell, which shows the selection's highlight.
    Grid()->SetCell(2, 2, "\u2588");
    SetPairOf(*Frm->FCanvas, 2, 2, 4 * 16 + 12); // red on blue
    Grid()->SetCell(3, 2, "\u2580");
    SetPairOf(*Frm->FCanvas, 3, 2, 4 * 16 + 12);
    const QImage image = RenderGrid();
    const QRect full = Grid()->CellRect(2, 2);
    const QRect upper = Grid()->CellRect(3, 2);
    EXPECT_EQ(image.pixelColor(full.center()), Palette(4));
    // A quarter of the way down is well inside the upper half; the next check, just above the
    // bottom edge, must find the background 12.
    EXPECT_EQ(image.pixelColor(upper.center().x(), upper.top() + upper.height() / 4), Palette(4));
    EXPECT_EQ(image.pixelColor(upper.center().x(), upper.bottom() - 2), Palette(12));
}

} // namespace
