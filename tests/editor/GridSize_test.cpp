/*
 * Changes the picture's size through the width and height boxes and checks that the grid, its
 * numbered headers, the stored cells and the cursor follow. The tests start from 20 x 15 cells,
 * and the grid always counts one column and one row more than the boxes, because index 0 is the
 * header. Colours are compared as pairs, text colour * 16 + background, and 16 is the pair of an
 * untouched cell. The last test mixes size changes with random keys and mouse input and checks
 * only what must hold after any sequence.
 */
#include "EditorFixture.h"
#include "PictureAccess.h"
#include "TextEncoding.h"

#include <QLineEdit>

#include <random>

namespace {

using GridSize = EditorFixture;

TEST_F(GridSize, ShrinkingHidesCellsAndGrowingShowsThemUnchanged)
{
    Grid()->SetCell(15, 4, "k");
    SetPairOf(*Frm->FCanvas, 15, 4, 3 * 16 + 9);
    Frm->SELarghezza->setValue(10);
    EXPECT_EQ(Grid()->ColCount(), 11);
    // Asked of the picture, since the grid now ends at column 10.
    EXPECT_EQ(Frm->FPicture->At(15, 4).Char, U'k') << "hidden cells are kept";
    // Three rows hide row 4 too, so the cell is now outside in both directions and both boxes must
    // grow to show it again.
    Frm->SEAltezza->setValue(3);
    EXPECT_EQ(Grid()->RowCount(), 4);

    Frm->SELarghezza->setValue(20);
    Frm->SEAltezza->setValue(15);
    EXPECT_EQ(Grid()->ColCount(), 21);
    EXPECT_EQ(Grid()->RowCount(), 16);
    EXPECT_EQ(Text(15, 4), "k");
    // 3 * 16 + 9 is 57, text colour 3 on 9: the colours must survive the hiding as well as the
    // character.
    EXPECT_EQ(Pair(15, 4), 3 * 16 + 9);
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(Text(c, 0), std::to_string(c));
    for (int r = 1; r <= 15; ++r)
        EXPECT_EQ(Text(0, r), std::to_string(r));
}

TEST_F(GridSize, StepsOneAtATimeAndNumbersTheNewHeaderCells)
{
    // Two steps up from 20 give 22, and the grid has 23 columns with the header.
    Frm->SELarghezza->setFocus();
    QTest::keyClick(Frm->SELarghezza, Qt::Key_Up);
    QTest::keyClick(Frm->SELarghezza, Qt::Key_Up);
    EXPECT_EQ(Frm->SELarghezza->value(), 22);
    EXPECT_EQ(Grid()->ColCount(), 23);
    EXPECT_EQ(Text(21, 0), "21");
    EXPECT_EQ(Text(22, 0), "22");
    QTest::keyClick(Frm->SEAltezza, Qt::Key_Down);
    EXPECT_EQ(Grid()->RowCount(), 15);

    // A typed number counts on Enter, not digit by digit.
    Frm->SELarghezza->findChild<QLineEdit*>()->selectAll();
    // The old number is selected, so the digits replace it; the value stays 22 until Enter takes
    // the 25.
    QTest::keyClicks(Frm->SELarghezza, QStringLiteral("25"));
    EXPECT_EQ(Frm->SELarghezza->value(), 22);
    QTest::keyClick(Frm->SELarghezza, Qt::Key_Return);
    EXPECT_EQ(Frm->SELarghezza->value(), 25);
    EXPECT_EQ(Grid()->ColCount(), 26);
}

TEST_F(GridSize, ValuesAreClampedToThePicturesLimits)
{
    // A value out of range is pulled to the nearest limit, not refused: 5000 gives 1000 columns,
    // 40000 gives 30000 rows and 0 gives 1.
    Frm->SELarghezza->setValue(5000);
    EXPECT_EQ(Frm->SELarghezza->value(), 1000);
    EXPECT_EQ(Grid()->ColCount(), 1001);
    EXPECT_EQ(Text(1000, 0), "1000");
    Frm->SEAltezza->setValue(40000);
    EXPECT_EQ(Frm->SEAltezza->value(), 30000);
    EXPECT_EQ(Text(0, 30000), "30000");
    Frm->SEAltezza->setValue(0);
    EXPECT_EQ(Frm->SEAltezza->value(), 1);
    EXPECT_EQ(Grid()->RowCount(), 2);
}

TEST_F(GridSize, PaintingOutsideTheColourMapGrowsIt)
{
    Frm->SELarghezza->setValue(25);
    for (int c = 21; c <= 25; ++c)
        EXPECT_EQ(Pair(c, 3), 16);
    ChooseInsertWithColours();
    // Putting the cursor on column 24 must not paint it; the arrow key then enters column 25,
    // which gets 4 * 16 + 8. The columns between the old edge and the painted cell must still read
    // 16.
    Grid()->SetCursor(24, 3);
    Key(Qt::Key_Right);
    EXPECT_EQ(Pair(25, 3), 4 * 16 + 8);
    for (int c = 21; c <= 24; ++c) {
        EXPECT_EQ(Pair(c, 3), 16) << c;
        EXPECT_EQ(Pair(c, 1), 16) << c;
    }
}

TEST_F(GridSize, ShrinkingOverTheCursorPaintsTheCellItIsPulledBackTo)
{
    ChooseInsertWithColours();
    Grid()->SetCursor(18, 5);
    // Drops what was recorded while placing the cursor, so that the one entry expected below comes
    // from the shrink.
    Entries.clear();
    Frm->SELarghezza->setValue(10);
    EXPECT_EQ(Grid()->Col(), 10);
    EXPECT_EQ(Grid()->Row(), 5);
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_EQ(Entries.size(), 1u);
    EXPECT_EQ(Entries.front(), std::make_pair(10, 5));
    EXPECT_EQ(Text(10, 5), "X");
    EXPECT_EQ(Pair(10, 5), 4 * 16 + 8);
}

// A long random mix of keys, clicks, drags, wheel notches and size changes
// must keep the grid and the colour map in step and one character per cell.
TEST_F(GridSize, RandomInputKeepsTheDocumentConsistent)
{
    // The fixed seed gives the same steps on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    // Gives 0 to n - 1; n must be above 0.
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                            Qt::Key_Home,   Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
                            Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Escape, Qt::Key_F2,
                            Qt::Key_F3,     Qt::Key_F5};
    const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
    for (int step = 0; step < 1500; ++step) {
        switch (pick(6)) {
        // Keys take two of the six cases, so they come up about twice as often as each other kind
        // of input.
        case 0:
        case 1:
            Key(keys[pick(std::size(keys))], mods[pick(3)]);
            break;
        case 2:
            // Codes 32 to 255: nothing below the space, but characters beyond ASCII, which take
            // more than one byte in UTF-8.
            Type(QChar(static_cast<char16_t>(32 + pick(224))));
            break;
        case 3: {
            const QPoint p(pick(Grid()->viewport()->width()), pick(Grid()->viewport()->height()));
            QTest::mousePress(Grid()->viewport(), Qt::LeftButton, mods[pick(2)], p);
            // The drag stays at the height of the press, and the button is released back at the
            // starting point.
            MoveHeld(QPoint(pick(Grid()->viewport()->width()), p.y()));
            QTest::mouseRelease(Grid()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
            break;
        }
        case 4:
            Wheel(pick(2) ? 1 : -1);
            break;
        // Sizes run from 1 to 30, so a shrink can cut off the cell the cursor is on.
        default:
            (pick(2) ? Frm->SELarghezza : Frm->SEAltezza)->setValue(1 + pick(30));
            break;
        }
    }
    EXPECT_EQ(Grid()->ColCount(), Frm->SELarghezza->value() + 1);
    EXPECT_EQ(Grid()->RowCount(), Frm->SEAltezza->value() + 1);
    EXPECT_GE(Grid()->Col(), 1);
    EXPECT_LT(Grid()->Col(), Grid()->ColCount());
    EXPECT_GE(Grid()->Row(), 1);
    EXPECT_LT(Grid()->Row(), Grid()->RowCount());
    // 40 is beyond the largest size set above, so cells hidden or never shown are checked too.
    for (int r = 1; r <= 40; ++r)
        for (int c = 1; c <= 40; ++c)
            EXPECT_LE(Utf8CharCount(Text(c, r)), 1u) << c << "," << r;
    // Every cell entry happened in the grid as it stood: never in a header cell.
    for (const auto& [c, r] : Entries) {
        EXPECT_GE(c, 1);
        EXPECT_GE(r, 1);
    }
}

} // namespace
