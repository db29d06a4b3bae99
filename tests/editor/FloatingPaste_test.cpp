// "Incolla" lifts the block over the picture: it floats at the selection's
// top-left cell until Enter or a click outside it places it (one step of the
// history), moved by a drag from inside it or the arrow keys; Esc drops it.
// Anything else the user does first places it.
#include "EditorFixture.h"

#include "FloatingPaste.h"
#include "SelectionLook.h"
#include "document/Document.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include <functional>
#include <string>

namespace {

// A 2 x 2 block of four colours, copied from (2, 2).
const TCell Block[2][2] = {{{U'a', 1, 4}, {U'b', 1, 8}}, {{U'c', 0, 9}, {U'd', 0, 12}}};

class FloatingPaste : public EditorFixture {
public:
    // What the table's cases do.
    using EditorFixture::CellCentre;
    using EditorFixture::Grid;
    using EditorFixture::Key;
    using EditorFixture::Type;
    TFrmMain& Form() const { return *Frm; }

protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                Frm->FCanvas->Set(2 + c, 2 + r, Block[r][c]);
        Grid()->SetSelection({2, 2, 3, 3});
        Frm->Copia1->trigger();
        Frm->FUndoStack->clear();
        Before = Cells();
    }

    std::vector<TCell> Cells() const
    {
        std::vector<TCell> cells;
        for (int row = 1; row <= Frm->FPicture->Rows(); ++row)
            for (int col = 1; col <= Frm->FPicture->Cols(); ++col)
                cells.push_back(Frm->FPicture->At(col, row));
        return cells;
    }
    // The picture as it should be with the block written at (col, row).
    std::vector<TCell> PastedAt(int col, int row) const
    {
        std::vector<TCell> cells = Before;
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c)
                if (col + c <= Frm->FPicture->Cols() && row + r <= Frm->FPicture->Rows())
                    cells[static_cast<std::size_t>((row + r - 1) * Frm->FPicture->Cols() + col + c - 1)] =
                        Block[r][c];
        return cells;
    }
    // Ctrl+V with the selection's top-left cell at (col, row).
    void PasteAt(int col, int row)
    {
        Grid()->SetSelection({col, row, col, row});
        Key(Qt::Key_V, Qt::ControlModifier);
    }
    bool Floating() const { return Frm->FloatingPaste().Floating(); }
    // Whether the block shows at (col, row) on screen: its cells' own
    // colours under the selection's tint, the picture untouched.
    bool ShownAt(int col, int row) const
    {
        const QImage image = RenderGrid();
        const QRgb highlight = Grid()->palette().color(QPalette::Highlight).rgb();
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                const QRgb own = Palette(Block[r][c].Back).rgb();
                if (CornerPixel(image, Grid()->CellRect(col + c, row + r)) !=
                    QColor(SelectionLook::Tinted({own, own, true}, highlight).Back))
                    return false;
            }
        return true;
    }

    std::vector<TCell> Before;
};

TEST_F(FloatingPaste, TheBlockFloatsUntilEnterPlacesItInOneStep)
{
    PasteAt(6, 5);
    EXPECT_TRUE(Floating());
    EXPECT_TRUE(ShownAt(6, 5));
    EXPECT_EQ(Cells(), Before) << "nothing is written while it floats";
    EXPECT_EQ(Frm->FUndoStack->count(), 0);
    EXPECT_EQ(Grid()->Selection(), (TGridRect{6, 5, 7, 6}));

    Key(Qt::Key_Return);
    EXPECT_FALSE(Floating());
    EXPECT_EQ(Cells(), PastedAt(6, 5));
    EXPECT_EQ(Frm->FUndoStack->count(), 1);
    EXPECT_EQ(Frm->FUndoStack->undoText(), QStringLiteral("Incolla"));
    Frm->Annulla1->trigger();
    EXPECT_EQ(Cells(), Before);
}

TEST_F(FloatingPaste, TheArrowsMoveItAndStopAtThePicturesEdge)
{
    PasteAt(3, 2);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_TRUE(ShownAt(5, 3));
    EXPECT_FALSE(ShownAt(3, 2));
    Keys(Qt::Key_Up, 4);
    Keys(Qt::Key_Left, 9);
    EXPECT_EQ(Frm->FloatingPaste().Rect(), (TGridRect{1, 1, 2, 2}));
    EXPECT_EQ(Cells(), Before);
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Cells(), PastedAt(1, 1));
}

TEST_F(FloatingPaste, ADragFromInsideMovesItAndAClickOutsidePlacesIt)
{
    PasteAt(4, 4);
    Press(5, 5);
    MoveHeld(CellCentre(8, 7));
    Release(8, 7);
    EXPECT_TRUE(Floating());
    EXPECT_TRUE(ShownAt(7, 6));
    EXPECT_EQ(Cells(), Before);

    Click(15, 12);
    EXPECT_FALSE(Floating());
    EXPECT_EQ(Cells(), PastedAt(7, 6));
    EXPECT_EQ(Grid()->Selection(), (TGridRect{7, 6, 8, 7})) << "the click only placed the block";
    EXPECT_EQ(Frm->FUndoStack->count(), 1);
}

TEST_F(FloatingPaste, EscDropsItAndNothingChanges)
{
    Grid()->SetSelection({6, 5, 9, 8});
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Down);
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Floating());
    EXPECT_EQ(Cells(), Before);
    EXPECT_EQ(Frm->FUndoStack->count(), 0);
    EXPECT_EQ(Grid()->Selection(), (TGridRect{6, 5, 9, 8}));
    EXPECT_TRUE(Frm->TBSelect->isChecked()) << "Esc only dropped the paste";
    EXPECT_FALSE(ShownAt(6, 6));
}

// Whatever the user does next finds the paste made, where it floated.
struct TElseRow {
    const char* Name;
    std::function<void(FloatingPaste&)> Act;
};

void PrintTo(const TElseRow& r, std::ostream* os) { *os << r.Name; }

class AnythingElse : public FloatingPaste, public ::testing::WithParamInterface<TElseRow> {};

TEST_P(AnythingElse, PlacesThePasteFirst)
{
    TDocument* pasted = Frm->FDocument;
    PasteAt(5, 5);
    Key(Qt::Key_Right);
    GetParam().Act(*this);
    EXPECT_FALSE(Floating());
    EXPECT_EQ(pasted->History().count(), 1);
    pasted->History().undo();
    pasted->History().redo();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(pasted->Picture().At(6 + c, 5 + r), Block[r][c]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnythingElse,
    ::testing::Values(
        TElseRow{"AToolsKey", [](FloatingPaste& t) { t.Key(Qt::Key_F6); }},
        TElseRow{"AToolsButton", [](FloatingPaste& t) { QTest::mouseClick(t.Form().TBEdit, Qt::LeftButton); }},
        TElseRow{"ACommandsShortcut", [](FloatingPaste& t) { t.Key(Qt::Key_A, Qt::ControlModifier); }},
        TElseRow{"AnotherTab", [](FloatingPaste& t) { t.Key(Qt::Key_N, Qt::ControlModifier); }},
        TElseRow{"TheContextMenu",
                 [](FloatingPaste& t) {
                     QTest::mousePress(t.Grid()->viewport(), Qt::RightButton, Qt::NoModifier, t.CellCentre(1, 1));
                     t.Form().PMModSelezione->hide();
                 }},
        TElseRow{"TypingACharacter", [](FloatingPaste& t) { t.Type(QChar(u'Z')); }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The question about a block running past the edges is asked when it is
// placed, where it floats then.
TEST_F(FloatingPaste, PastTheEdgesItAsksWhenPlaced)
{
    const int cols = Frm->FPicture->Cols();
    PasteAt(cols - 1, 3);
    Key(Qt::Key_Right);
    EXPECT_TRUE(Dialogs->Messages.empty());
    EXPECT_EQ(Frm->FloatingPaste().Rect(), (TGridRect{cols, 3, cols + 1, 4}));
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::No);
    Key(Qt::Key_Return);
    EXPECT_EQ(Dialogs->MessageTexts(),
              QStringList{QStringLiteral("Il disegno incollato è di 2 x 2 celle: ingrandire il disegno?")});
    EXPECT_EQ(Frm->FPicture->Cols(), cols);
    EXPECT_EQ(Cells(), PastedAt(cols, 3));
}

} // namespace
