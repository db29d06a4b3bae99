// Moving a selection's cells under the select tool: dragging it with the
// mouse, or Alt and the arrow keys.
#include "EditorFixture.h"
#include "WindowParts.h"

#include <QKeyEvent>
#include <QUndoStack>

#include <functional>
#include <string>

namespace {

// A 3 x 2 block of cells unlike each other and the blank, at (2, 2)-(4, 3).
const TGridRect Block{2, 2, 4, 3};

TCell BlockCell(int col, int row)
{
    return {static_cast<char32_t>(U'a' + col + 3 * row), static_cast<std::uint8_t>(col + row),
            static_cast<std::uint8_t>(20 + col)};
}

class MoveSelection : public EditorFixture {
public:
    // What the cases do, by mouse or keyboard.
    void DragBlock(std::pair<int, int> from, std::pair<int, int> to) { Drag({from, to}); }
    void AltKey(Qt::Key key) { Key(key, Qt::AltModifier); }
    // The key held down: a repeat of the last press, as the keyboard sends it.
    void AltKeyRepeat(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(), true);
        QApplication::sendEvent(Grid(), &press);
    }

protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (int row = Block.Top; row <= Block.Bottom; ++row)
            for (int col = Block.Left; col <= Block.Right; ++col)
                Frm->FCanvas->Set(col, row, BlockCell(col, row));
        Frm->FUndoStack->clear();
        Before = Cells();
        Grid()->SetSelection(Block);
    }

    std::vector<TCell> Cells() const
    {
        std::vector<TCell> cells;
        for (int row = 1; row <= Frm->FPicture->Rows(); ++row)
            for (int col = 1; col <= Frm->FPicture->Cols(); ++col)
                cells.push_back(Frm->FPicture->At(col, row));
        return cells;
    }

    // The picture as it should be after the block moved by (cols, rows).
    std::vector<TCell> Moved(int cols, int rows) const
    {
        std::vector<TCell> cells;
        for (int row = 1; row <= Frm->FPicture->Rows(); ++row) {
            for (int col = 1; col <= Frm->FPicture->Cols(); ++col) {
                const int fromCol = col - cols, fromRow = row - rows;
                const bool target = fromCol >= Block.Left && fromCol <= Block.Right && fromRow >= Block.Top &&
                                    fromRow <= Block.Bottom;
                const bool source = col >= Block.Left && col <= Block.Right && row >= Block.Top &&
                                    row <= Block.Bottom;
                cells.push_back(target ? BlockCell(fromCol, fromRow) : source ? BlankCell : Frm->FPicture->Blank());
            }
        }
        return cells;
    }

    std::vector<TCell> Before;
};

struct TMoveRow {
    const char* Name;
    std::function<void(MoveSelection&)> Act;
    int Cols, Rows; // where the block ends up
    int Steps;      // steps of the history made
};

void PrintTo(const TMoveRow& r, std::ostream* os) { *os << r.Name; }

class MoveSelectionCases : public MoveSelection, public ::testing::WithParamInterface<TMoveRow> {};

TEST_P(MoveSelectionCases, MovesTheCellsAndTheSelectionAndUndoes)
{
    const TMoveRow& p = GetParam();
    p.Act(*this);

    EXPECT_EQ(Cells(), Moved(p.Cols, p.Rows));
    const TGridRect at{Block.Left + p.Cols, Block.Top + p.Rows, Block.Right + p.Cols, Block.Bottom + p.Rows};
    EXPECT_EQ(Grid()->Selection(), at);
    EXPECT_EQ(Frm->FUndoStack->count(), p.Steps);
    for (int i = 0; i < p.Steps; ++i)
        Frm->FUndoStack->undo();
    EXPECT_EQ(Cells(), Before);
    EXPECT_EQ(Grid()->Selection(), Block);
    for (int i = 0; i < p.Steps; ++i)
        Frm->FUndoStack->redo();
    EXPECT_EQ(Cells(), Moved(p.Cols, p.Rows));
    EXPECT_EQ(Grid()->Selection(), at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoveSelectionCases,
    ::testing::Values(
        TMoveRow{"DragOverlappingItself",
                 [](MoveSelection& t) { t.DragBlock({3, 2}, {4, 3}); }, 1, 1, 1},
        TMoveRow{"DragLeftOverlapping",
                 [](MoveSelection& t) { t.DragBlock({4, 3}, {3, 3}); }, -1, 0, 1},
        TMoveRow{"DragApart",
                 [](MoveSelection& t) { t.DragBlock({2, 2}, {10, 8}); }, 8, 6, 1},
        TMoveRow{"DragStopsAtTheEdges",
                 [](MoveSelection& t) { t.DragBlock({2, 2}, {20, 15}); }, 16, 12, 1},
        TMoveRow{"DragPastTheTopLeft",
                 [](MoveSelection& t) { t.DragBlock({4, 3}, {1, 1}); }, -1, -1, 1},
        TMoveRow{"AltRightTwice",
                 [](MoveSelection& t) {
                     t.AltKey(Qt::Key_Right);
                     t.AltKey(Qt::Key_Right);
                 },
                 2, 0, 2},
        TMoveRow{"AltRightHeldIsOneStep",
                 [](MoveSelection& t) {
                     t.AltKey(Qt::Key_Right);
                     t.AltKeyRepeat(Qt::Key_Right);
                     t.AltKeyRepeat(Qt::Key_Right);
                 },
                 3, 0, 1},
        TMoveRow{"AltRightHeldThenPressedAgain",
                 [](MoveSelection& t) {
                     t.AltKey(Qt::Key_Right);
                     t.AltKeyRepeat(Qt::Key_Right);
                     t.AltKey(Qt::Key_Down);
                 },
                 2, 1, 2},
        TMoveRow{"AltUpStopsAtTheTop",
                 [](MoveSelection& t) {
                     t.AltKey(Qt::Key_Up);
                     t.AltKey(Qt::Key_Up);
                 },
                 0, -1, 1},
        TMoveRow{"AltLeftAndDown",
                 [](MoveSelection& t) {
                     t.AltKey(Qt::Key_Left);
                     t.AltKey(Qt::Key_Down);
                 },
                 -1, 1, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MoveSelection, DraggedBlockShowsWhereItWouldLandBeforeTheRelease)
{
    Press(3, 2);
    MoveHeld(CellCentre(6, 4));
    // Shown at (5, 4)-(7, 5), blank where it was; the picture is untouched.
    EXPECT_EQ(Grid()->ShownCell(5, 4), BlockCell(2, 2));
    EXPECT_EQ(Grid()->ShownCell(7, 5), BlockCell(4, 3));
    EXPECT_EQ(Grid()->ShownCell(2, 2), BlankCell);
    EXPECT_EQ(Cells(), Before);
    // The tint and the marching outline go with the block.
    EXPECT_EQ(Grid()->ShownSelection(), (TGridRect{5, 4, 7, 5}));
    EXPECT_TRUE(Grid()->AntsMarching());
    Release(6, 4);
    EXPECT_EQ(Grid()->ShownSelection(), Grid()->Selection());
    EXPECT_EQ(Grid()->Selection(), (TGridRect{5, 4, 7, 5}));
    EXPECT_EQ(Cells(), Moved(3, 2));
    EXPECT_EQ(Frm->FUndoStack->undoText(), QStringLiteral("Sposta"));
}

// The tint and the outline are drawn where the selection is: a block
// dropped elsewhere keeps neither once the selection moves on, nor after an
// undo takes the block back, a resize or a zoom.
TEST_F(MoveSelection, TheDroppedBlocksLookFollowsTheSelection)
{
    // Whether the cell is drawn in its own colours, untinted, its top-left
    // pixel free of the outline.
    const auto plain = [&](int col, int row) {
        const QImage image = RenderGrid();
        const QRect rect = Grid()->CellRect(col, row);
        const QColor own = Palette(Frm->FPicture->At(col, row).Back);
        return CornerPixel(image, rect) == own && image.pixelColor(rect.topLeft()) == own;
    };
    Drag({{3, 2}, {6, 4}}); // the block lands at (5, 4)-(7, 5)
    ASSERT_EQ(Grid()->Selection(), (TGridRect{5, 4, 7, 5}));
    EXPECT_FALSE(plain(5, 4)) << "the landed block is selected";

    Click(10, 9);
    EXPECT_TRUE(plain(5, 4));
    EXPECT_TRUE(plain(7, 5));
    EXPECT_FALSE(Grid()->AntsMarching());

    Frm->Annulla1->trigger();
    ASSERT_EQ(Grid()->Selection(), Block);
    EXPECT_TRUE(plain(5, 4));
    EXPECT_FALSE(plain(2, 2)) << "the outline is back round the block";
    Frm->SELarghezza->setValue(Frm->SELarghezza->value() + 1);
    ActionOf(*Frm, "Ingrandisci1")->trigger();
    EXPECT_TRUE(plain(5, 4));
    EXPECT_TRUE(plain(7, 5));
    EXPECT_FALSE(plain(2, 2));
}

TEST_F(MoveSelection, ClickInsideTheSelectionWithoutADragSelectsTheCell)
{
    Click(3, 3);
    EXPECT_EQ(Grid()->Selection(), (TGridRect{3, 3, 3, 3}));
    EXPECT_EQ(Cells(), Before);
    EXPECT_EQ(Frm->FUndoStack->count(), 0);
}

TEST_F(MoveSelection, OtherPressesSelectAsBefore)
{
    // A drag that starts outside the selection selects a new range.
    Drag({{6, 6}, {8, 7}});
    EXPECT_EQ(Grid()->Selection(), (TGridRect{6, 6, 8, 7}));
    // A drag from a lone cursor cell selects too.
    Click(3, 3);
    Drag({{3, 3}, {4, 4}});
    EXPECT_EQ(Grid()->Selection(), (TGridRect{3, 3, 4, 4}));
    EXPECT_EQ(Cells(), Before);
    EXPECT_EQ(Frm->FUndoStack->count(), 0);
}

TEST_F(MoveSelection, DrawingToolsPaintInsideASelection)
{
    // Under Inserisci a drag through the old selection paints, it never moves it.
    ChooseInsertWithColours();
    Grid()->SetSelection(Block);
    Drag({{3, 2}, {4, 2}});
    EXPECT_EQ(Frm->FPicture->At(3, 2).Char, U'X');
    EXPECT_EQ(Frm->FPicture->At(4, 2).Char, U'X');
    EXPECT_EQ(Frm->FPicture->At(2, 3), BlockCell(2, 3));
    EXPECT_EQ(Frm->FPicture->At(5, 2), Frm->FPicture->Blank());
}

TEST_F(MoveSelection, SelectAllThenMoveHasNowhereToGo)
{
    Frm->SelezionaTutto1->trigger();
    Key(Qt::Key_Right, Qt::AltModifier);
    Drag({{5, 5}, {7, 7}});
    EXPECT_EQ(Cells(), Before);
    EXPECT_EQ(Frm->FUndoStack->count(), 0);
}

} // namespace
