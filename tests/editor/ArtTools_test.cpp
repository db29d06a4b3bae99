// The artist's tools in the window: the character palette, brushes made of
// cells, transforms, colour replace, the gradient, colour numbers, the
// selection's look and panels that hold still.
#include "BrushList.h"
#include "WindowParts.h"
#include "panels/CharPalettePart.h"
#include "BrushStore.h"
#include "CellsCommand.h"
#include "CharPalette.h"
#include "EditorFixture.h"
#include "ReplaceColorDialog.h"
#include "drawtools/ToolDriver.h"
#include "tools/CharTurns.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>

#include <functional>

namespace {

// Reaches into the main window's own members, so the tests can set up cells directly and read the
// picture and the undo history. Tests that count undo steps take the count after their setup, so
// only the action under test is measured.
class ArtTools : public EditorFixture {
protected:
    QUndoStack& History() const { return *Frm->FUndoStack; }
    TCharPalette& Palette() const { return PartOf<TCharPalettePart>(*Frm).Palette(); }
    TCell At(int col, int row) const { return Frm->FPicture->At(col, row); }
    void Put(int col, int row, const TCell& cell) const { Frm->FCanvas->Set(col, row, cell); }

    void ChooseFromPalette(char32_t ch) { QTest::mouseClick(Palette().Button(ch), Qt::LeftButton); }
    // The rectangle is left, top, right, bottom with both ends included and cells counted from 1:
    // {2, 2, 4, 3} covers 3 x 2 cells.
    void Select(const TGridRect& rect)
    {
        Key(Qt::Key_Escape);
        Grid()->SetSelection(rect);
    }
    // Runs the action when the next modal dialog of the type shows.
    template <typename TDialog>
    static void WhenDialogShows(std::function<void(TDialog&)> act)
    {
        // A modal dialog blocks the code that opens it, so this must be called before the action
        // is triggered. The zero timer fires once an event loop runs, which can be the dialog's
        // own.
        QTimer::singleShot(0, [act = std::move(act)] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TDialog*>(widget); dialog && dialog->isVisible()) {
                    act(*dialog);
                    // Leaves the loop at once, as act may have closed the dialog.
                    return;
                }
            // Nothing of that type is visible yet, so it queues itself again for the next turn of
            // the event loop. It goes on for as long as no such dialog appears.
            WhenDialogShows<TDialog>(act);
        });
    }
};

// ------------------------------------------------------------ character palette

TEST_F(ArtTools, ThePaletteIsShownBesideTheBands)
{
    EXPECT_TRUE(PartOf<TCharPalettePart>(*Frm).Dock()->isVisible());
    EXPECT_EQ(Frm->dockWidgetArea(PartOf<TCharPalettePart>(*Frm).Dock()), Qt::LeftDockWidgetArea);
}

TEST_F(ArtTools, ThePaletteLeavesTheGridMostOfTheWindow)
{
    EXPECT_GT(Grid()->width(), Frm->width() / 2);
    // Still a row of buttons wide: the field and every button show whole.
    EXPECT_GE(PartOf<TCharPalettePart>(*Frm).Dock()->width(), Palette().Field()->width());
}

// Holds the same character twice: Char is compared with cells and the recent list, Current with
// the text CurrentChar() returns. Name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct TPaletteRow {
    const char* Name;
    char32_t Char;
    const char* Current;
};

class PaletteChoice : public ArtTools, public ::testing::WithParamInterface<TPaletteRow> {};

TEST_P(PaletteChoice, AClickMakesTheCharacterCurrentAndTheInsertToolPaintsIt)
{
    ChooseFromPalette(GetParam().Char);
    EXPECT_EQ(Frm->CurrentChar(), GetParam().Current);
    EXPECT_EQ(Palette().Recent().front(), GetParam().Char);
    // Painting writes it, the space as a space.
    QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
    // The palette click came before the tool was chosen, so this also shows that switching to the
    // insert tool keeps the chosen character.
    Click(3, 2);
    EXPECT_EQ(At(3, 2).Char, GetParam().Char);
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
}

// The space is the edge case: it must be stored as U' ', whereas a cell never painted holds
// character 0. The others cover corners, a quarter block and a shade.
INSTANTIATE_TEST_SUITE_P(Chars, PaletteChoice,
                         ::testing::Values(TPaletteRow{"Space", U' ', " "},
                                           TPaletteRow{"DoubleCorner", U'╔', "\u2554"},
                                           TPaletteRow{"RoundedCorner", U'╭', "\u256D"},
                                           TPaletteRow{"QuarterBlock", U'▚', "\u259A"},
                                           TPaletteRow{"Shade", U'▒', "\u2592"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArtTools, APastedOneCellCharacterBecomesCurrent)
{
    QLineEdit* field = Palette().Field();
    field->setFocus();
    // Emptied first, since the field must hold just the one new character; two at once are
    // refused.
    field->setText(QString());
    field->insert(QStringLiteral("ж")); // as a paste does
    emit field->textEdited(field->text());
    EXPECT_EQ(Frm->CurrentChar(), "\u0436");
    EXPECT_TRUE(Palette().Note().isEmpty());
}

// The text is UTF-16 because a row can need more than one unit: the emoji is a surrogate pair, and
// the accented letter is a base followed by a combining mark.
struct TRefusedRow {
    const char* Name;
    const char16_t* Text;
};

class RefusedCharacter : public ArtTools, public ::testing::WithParamInterface<TRefusedRow> {};

TEST_P(RefusedCharacter, IsRefusedWithANote)
{
    QLineEdit* field = Palette().Field();
    field->setText(QString::fromUtf16(GetParam().Text));
    // setText does not emit textEdited, so the signal a user's typing would cause is sent by hand.
    emit field->textEdited(field->text());
    // The middle dot is the character current at the start, so a refusal must leave the choice as
    // it was.
    EXPECT_EQ(Frm->CurrentChar(), "\u00B7");
    EXPECT_TRUE(Palette().Note().startsWith(QStringLiteral("Carattere non accettato"))) << Palette().Note().toStdString();
}

// Each row breaks the rule of one character in one cell differently: the Chinese character and the
// emoji are two columns wide, a lone combining mark has no width of its own, and the last two
// kinds hold two code points.
INSTANTIATE_TEST_SUITE_P(Chars, RefusedCharacter,
                         ::testing::Values(TRefusedRow{"Wide", u"\u4E2D"}, TRefusedRow{"Combining", u"\u0301"},
                                           TRefusedRow{"LetterWithCombining", u"e\u0301"},
                                           TRefusedRow{"TwoCharacters", u"ab"}, TRefusedRow{"Emoji", u"\U0001F600"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArtTools, TheRecentCharactersAreSteppedByKeysAndKept)
{
    // Each click puts its character in front, so the list then begins ▓, ▒, ░. Alt+PageUp walks
    // towards the older ones and Alt+PageDown back.
    for (const char32_t ch : {U'░', U'▒', U'▓'})
        ChooseFromPalette(ch);
    EXPECT_EQ(Frm->CurrentChar(), "\u2593");
    Key(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentChar(), "\u2592");
    Key(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentChar(), "\u2591");
    Key(Qt::Key_PageDown, Qt::AltModifier);
    EXPECT_EQ(Frm->CurrentChar(), "\u2592");
    // Stepping keeps the order; a new window finds the list again.
    const std::vector<char32_t> recent = Palette().Recent();
    // Only the first three are compared, because the list may hold more characters behind them.
    EXPECT_EQ(std::vector<char32_t>(recent.begin(), recent.begin() + 3), (std::vector<char32_t>{U'▓', U'▒', U'░'}));
    // The second window is built while the first is still open, so the list has to be available to
    // it before the first one closes.
    TFrmMain again;
    EXPECT_EQ(PartOf<TCharPalettePart>(again).Palette().Recent(), recent);
    EXPECT_LE(recent.size(), static_cast<std::size_t>(TCharPalette::MaxRecent));
}

// ------------------------------------------------------------ brushes made of cells

TEST_F(ArtTools, CtrlBMakesTheSelectionTheBrushAndItStampsWithoutItsBlankCells)
{
    // A 2 x 2 figure whose lower-right cell is blank.
    Put(1, 1, {U'▄', 4, 2});
    Put(2, 1, {U'▄', 3, 2});
    Put(1, 2, {U'█', 5, 5});
    // Lies where the brush's blank lower-right cell will land, so it shows whether blank cells
    // overwrite what is under them.
    Put(10, 5, {U'x', 6, 7});
    Select({1, 1, 2, 2});
    Key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(Frm->FBrushBlock);
    EXPECT_TRUE(Frm->TBEdit->isChecked());
    const int steps = History().count();
    // The anchor is the upper-left of the two middle cells: (9, 4) covers 9..10 x 4..5.
    Click(9, 4);
    EXPECT_EQ(At(9, 4), (TCell{U'▄', 4, 2}));
    EXPECT_EQ(At(10, 4), (TCell{U'▄', 3, 2}));
    EXPECT_EQ(At(9, 5), (TCell{U'█', 5, 5}));
    EXPECT_EQ(At(10, 5), (TCell{U'x', 6, 7}));
    // Three cells were painted, but one stamp counts as one step, so a single undo takes all of it
    // back.
    EXPECT_EQ(History().count(), steps + 1);
    History().undo();
    EXPECT_EQ(At(9, 4), BlankCell);
    EXPECT_EQ(At(10, 5), (TCell{U'x', 6, 7}));
}

TEST_F(ArtTools, AStrokeOfTheBrushIsOneStep)
{
    Put(1, 1, {U'#', 4, 4});
    Select({1, 1, 1, 1});
    Key(Qt::Key_B, Qt::ControlModifier);
    const int steps = History().count();
    // The brush stamps at three places in one held drag; the history must grow by 1, not by 3.
    Drag({{5, 5}, {6, 5}, {7, 5}});
    for (int col = 5; col <= 7; ++col)
        EXPECT_EQ(At(col, 5), (TCell{U'#', 4, 4}));
    EXPECT_EQ(History().count(), steps + 1);
}

TEST_F(ArtTools, TheBrushListKeepsRenamesAndDeletesBrushes)
{
    Put(1, 1, {U'▀', 4, 2});
    Select({1, 1, 1, 1});
    Key(Qt::Key_B, Qt::ControlModifier);
    // The answers are queued before the click, because the click asks for them while it is still
    // being handled.
    Dialogs->InputAnswers.push_back(QStringLiteral("Cuore"));
    QTest::mouseClick(Frm->FBrushList->BTAggiungi, Qt::LeftButton);
    ASSERT_TRUE(Frm->FBrushStore->Names().contains(QStringLiteral("Cuore")));

    // Back to the plain brush, then the kept one from the list.
    QTest::mouseClick(Frm->FBrushList->BTSemplice, Qt::LeftButton);
    EXPECT_FALSE(Frm->FBrushBlock);
    const QList<QListWidgetItem*> items = Frm->FBrushList->ListaPennelli->findItems(QStringLiteral("Cuore"), Qt::MatchExactly);
    // Stops the test here if the item is missing, as front() on an empty list is undefined.
    ASSERT_EQ(items.size(), 1);
    Frm->FBrushList->ListaPennelli->setCurrentItem(items.front());
    // setCurrentItem only moves the current row and emits no itemClicked, so the click is
    // signalled by hand.
    emit Frm->FBrushList->ListaPennelli->itemClicked(items.front());
    ASSERT_TRUE(Frm->FBrushBlock);
    EXPECT_EQ(Frm->FBrushBlock->At(1, 1), (TCell{U'▀', 4, 2}));

    // A name a file cannot hold is refused, then a good one taken.
    Dialogs->InputAnswers.push_back(QStringLiteral("a/b"));
    // One click on rename uses all three answers: the bad name, the Ok to the message that refuses
    // it, and the name given when it asks again.
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Dialogs->InputAnswers.push_back(QStringLiteral("Cuore rosso"));
    QTest::mouseClick(Frm->FBrushList->BTRinomina, Qt::LeftButton);
    // Comparing the whole list also proves that the old name is gone and that "a/b" left nothing
    // behind.
    EXPECT_EQ(Frm->FBrushStore->Names(), QStringList{QStringLiteral("Cuore rosso")});

    // Deleting asks for confirmation, so a Yes has to be waiting.
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Yes);
    QTest::mouseClick(Frm->FBrushList->BTElimina, Qt::LeftButton);
    EXPECT_TRUE(Frm->FBrushStore->Names().isEmpty());
}

TEST_F(ArtTools, TransformsTurnTheBrushWhileTheInsertToolHoldsOne)
{
    Put(1, 1, {U'▀', 4, 2});
    Put(2, 1, {U'a', 4, 2});
    Select({1, 1, 2, 1});
    Key(Qt::Key_B, Qt::ControlModifier);
    const int steps = History().count();
    Key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    // The brush was 2 x 1; a quarter turn swaps its sides. These are ASSERTs because At below
    // relies on the new size.
    ASSERT_EQ(Frm->FBrushBlock->Cols(), 1);
    ASSERT_EQ(Frm->FBrushBlock->Rows(), 2);
    // The upper half block becomes the right half block: the shape inside the cell turns along
    // with the cell's place.
    EXPECT_EQ(Frm->FBrushBlock->At(1, 1).Char, U'▐');
    // Only the brush turned and the picture is untouched, so there is nothing to undo.
    EXPECT_EQ(History().count(), steps);
}

// ------------------------------------------------------------ transforms

struct TTransformRow {
    const char* Name;
    Qt::Key Key;   // with Ctrl+Alt; Key_unknown: the menu entry "Ruota di 180°"
    std::vector<std::u32string> After; // the 3 x 3 cells at (2, 2) afterwards
};

class TransformKey : public ArtTools, public ::testing::WithParamInterface<TTransformRow> {
protected:
    // 3 x 2 cells at (2, 2): "▀a┌" over "bc/".
    void DrawBlock()
    {
        // Mixes characters that have a turned or mirrored form (half block, corner, slash) with
        // letters, which move but keep their shape.
        const std::u32string rows[2] = {U"▀a┌", U"bc/"};
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                Put(2 + col, 2 + row, {rows[row][static_cast<std::size_t>(col)], static_cast<std::uint8_t>(col + 2), 0});
    }
    // Reads from (2, 2), the block's corner. The tests ask for 3 x 3 cells, room for the block
    // both as 3 x 2 and turned to 2 x 3, and blank cells read as '.', so cells left uncleared
    // would show.
    std::vector<std::u32string> CharsAt(int cols, int rows) const
    {
        std::vector<std::u32string> text;
        for (int row = 0; row < rows; ++row) {
            std::u32string line;
            for (int col = 0; col < cols; ++col) {
                const char32_t ch = At(2 + col, 2 + row).Char;
                line += ch == 0 ? U'.' : ch;
            }
            text.push_back(line);
        }
        return text;
    }
};

TEST_P(TransformKey, TurnsTheSelectionAsOneStepThatUndoes)
{
    DrawBlock();
    Select({2, 2, 4, 3});
    const int steps = History().count();
    // Key_unknown marks the half turn, which is triggered through its menu action instead of a
    // key.
    if (GetParam().Key == Qt::Key_unknown)
        Frm->TurnActions.at(4)->trigger();
    else
        Key(GetParam().Key, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(CharsAt(3, 3), GetParam().After);
    EXPECT_EQ(History().count(), steps + 1);
    History().undo();
    EXPECT_EQ(CharsAt(3, 3), (std::vector<std::u32string>{U"▀a┌", U"bc/", U"..."}));
    // Undo must restore the selection along with the cells: after a quarter turn it had covered 2
    // x 3 cells.
    EXPECT_EQ(Grid()->Selection(), (TGridRect{2, 2, 4, 3}));
    History().redo();
    EXPECT_EQ(CharsAt(3, 3), GetParam().After);
}

// RotateRight as an example: each old column, read from the bottom up, becomes a row. The first
// column, ▀ over b, gives "b▐", and the last, ┌ over /, gives "\┐". The third column is left empty
// and must read as '.'.
INSTANTIATE_TEST_SUITE_P(
    Keys, TransformKey,
    ::testing::Values(TTransformRow{"FlipH", Qt::Key_H, {U"┐a▀", U"\\cb", U"..."}},
                      TTransformRow{"FlipV", Qt::Key_V, {U"bc\\", U"▄a└", U"..."}},
                      TTransformRow{"RotateRight", Qt::Key_R, {U"b▐.", U"ca.", U"\\┐."}},
                      TTransformRow{"RotateLeft", Qt::Key_L, {U"└\\.", U"ac.", U"▌b."}},
                      TTransformRow{"Rotate180", Qt::Key_unknown, {U"/cb", U"┘a▄", U"..."}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArtTools, ARotatedSelectionFollowsTheTurnedBlock)
{
    Put(2, 2, {U'─', 4, 0});
    Put(3, 2, {U'─', 4, 0});
    Select({2, 2, 3, 2});
    Key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    // The upper left corner stays at (2, 2) while 2 x 1 cells become 1 x 2, and the horizontal
    // lines turn into vertical ones.
    EXPECT_EQ(Grid()->Selection(), (TGridRect{2, 2, 2, 3}));
    EXPECT_EQ(At(2, 2), (TCell{U'│', 4, 0}));
    EXPECT_EQ(At(2, 3), (TCell{U'│', 4, 0}));
    // The old block covered this cell and the turned one does not, so it has to be cleared.
    EXPECT_EQ(At(3, 2), BlankCell);
}

// A square lands on its own cells: its step keeps the cells once and redo
// turns them again.
TEST_F(ArtTools, ASquareTurnsInPlaceAndRedoesFromItsRecord)
{
    Put(2, 2, {U'▀', 4, 0});
    Put(3, 2, {U'a', 5, 0});
    Select({2, 2, 3, 3});
    Key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    // In a 2 x 2 block turned right, the upper left cell goes to the upper right and the upper
    // right cell to the lower right. The blank lower left cell moves up to (2, 2).
    EXPECT_EQ(At(3, 2), (TCell{U'▐', 4, 0}));
    EXPECT_EQ(At(3, 3), (TCell{U'a', 5, 0}));
    EXPECT_EQ(At(2, 2), BlankCell);
    History().undo();
    EXPECT_EQ(At(2, 2), (TCell{U'▀', 4, 0}));
    EXPECT_EQ(At(3, 3), BlankCell);
    History().redo();
    EXPECT_EQ(At(3, 2), (TCell{U'▐', 4, 0}));
    EXPECT_EQ(At(3, 3), (TCell{U'a', 5, 0}));
    EXPECT_EQ(Grid()->Selection(), (TGridRect{2, 2, 3, 3}));

    // Less than the two copies of a block that other steps keep.
    Select({1, 1, 14, 14});
    Key(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    // The step pushed last is at count() - 1. The cast gives null for another kind of command,
    // which the ASSERT catches before Bytes() is called.
    const auto* step = dynamic_cast<const TCellsCommand*>(History().command(History().count() - 1));
    ASSERT_NE(step, nullptr);
    // The block has 14 x 14 = 196 cells, so the step must take less room than 392 cells would.
    EXPECT_LT(step->Bytes(), 2 * 14 * 14 * sizeof(TCell));
}

TEST_F(ArtTools, WithNothingSelectedTheWholePictureTurnsAndTakesTheTurnedSize)
{
    Put(1, 1, {U'▀', 4, 2});
    Put(20, 15, {U'z', 3, 5});
    Grid()->SetCursor(1, 1);
    Key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    // Turned right, 20 x 15 becomes 15 x 20 and a cell at (col, row) goes to (16 - row, col): (1,
    // 1) lands on (15, 1), and (20, 15) on (1, 20).
    EXPECT_EQ(Frm->SELarghezza->value(), 15);
    EXPECT_EQ(Frm->SEAltezza->value(), 20);
    EXPECT_EQ(At(15, 1), (TCell{U'▐', 4, 2}));
    EXPECT_EQ(At(1, 20), (TCell{U'z', 3, 5}));
    // A single undo has to bring back the old size as well as the cells.
    History().undo();
    EXPECT_EQ(Frm->SELarghezza->value(), 20);
    EXPECT_EQ(Frm->SEAltezza->value(), 15);
    EXPECT_EQ(At(1, 1), (TCell{U'▀', 4, 2}));
    EXPECT_EQ(At(20, 15), (TCell{U'z', 3, 5}));
}

TEST_F(ArtTools, ARotatedBlockThatDoesNotFitAsksToGrowThePicture)
{
    // 4 x 1 at the last row: turned, 1 x 4 runs 3 rows past the picture.
    for (int col = 1; col <= 4; ++col)
        Put(col, 15, {U'─', 4, 0});
    Select({1, 15, 4, 15});
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Yes);
    Key(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    // Exactly one question is expected, and front() below needs at least one.
    ASSERT_EQ(Dialogs->Messages.size(), 1u);
    EXPECT_EQ(Dialogs->Messages.front().Text,
              QStringLiteral("Il blocco ruotato è di 1 x 4 celle: ingrandire il disegno?"));
    // The turned block starts at row 15 and is 4 high, so it ends at row 18; the width need not
    // change.
    EXPECT_EQ(Frm->SEAltezza->value(), 18);
    EXPECT_EQ(At(1, 18), (TCell{U'│', 4, 0}));
}

TEST_F(ArtTools, ARotatedBlockKeptToThePictureIsCutAndUndone)
{
    // 4 x 1 at the last row, turned left and not grown: only its first cell lands.
    for (int col = 1; col <= 4; ++col)
        Put(col, 15, {static_cast<char32_t>(U'a' + col - 1), 4, 0});
    Select({1, 15, 4, 15});
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::No);
    Key(Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(Frm->SEAltezza->value(), 15);
    // Turned left, the right end of the row comes out on top: 'd' stays in row 15, while c, b and
    // a would fall in rows 16 to 18 and are cut off.
    EXPECT_EQ(At(1, 15), (TCell{U'd', 4, 0}));
    EXPECT_EQ(At(2, 15), BlankCell);
    EXPECT_EQ(At(4, 15), BlankCell);
    // The letters that were cut are no longer in the picture, so the step itself must have kept
    // them.
    History().undo();
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(At(col, 15), (TCell{static_cast<char32_t>(U'a' + col - 1), 4, 0}));
}

TEST_F(ArtTools, InPixelModeAQuarterTurnTurnsTheHalfBlockPixels)
{
    // One cell, red above blue: turned right, two cells, blue then red.
    Put(2, 2, {U'▀', 4, 12});
    // Switches to pixel mode, where a cell counts as two pixels one above the other and a turn
    // works on those instead of on whole characters.
    Key(Qt::Key_F4);
    Select({2, 2, 2, 3});
    Put(2, 3, {U'▀', 9, 9});
    Key(Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    // 1 x 2 cells are 1 x 4 pixels; turned, 4 x 1 pixels: 4 cells of one row.
    EXPECT_EQ(Grid()->Selection(), (TGridRect{2, 2, 5, 2}));
    // From top to bottom the four pixels are 4, 12, 9, 9. A right turn lays them out from the
    // bottom up as 9, 9, 12, 4 in columns 2 to 5, so 12 is in column 4 and 4 in column 5.
    EXPECT_EQ(At(4, 2).Font, 12);
    EXPECT_EQ(At(5, 2).Font, 4);
}

// ------------------------------------------------------------ colour replace and gradient

TEST_F(ArtTools, ReplaceColourChangesTheChosenPartAsOneStep)
{
    Put(1, 1, {U'a', 4, 4});
    Put(2, 1, {U'b', 3, 4});
    const int steps = History().count();
    WhenDialogShows<TReplaceColorDialog>([](TReplaceColorDialog& dialog) {
        // The list index is the colour number itself, so this replaces colour 4 with 52.
        dialog.CBDa->setCurrentIndex(4);
        dialog.CBCon->setCurrentIndex(52);
        dialog.CBParte->setCurrentIndex(2); // background only
        dialog.accept();
    });
    Frm->SostituisciColore1->trigger();
    // This cell had 4 as both font and background; its font must stay 4, since only the background
    // was chosen.
    EXPECT_EQ(At(1, 1), (TCell{U'a', 4, 52}));
    EXPECT_EQ(At(2, 1), (TCell{U'b', 3, 52}));
    EXPECT_EQ(History().count(), steps + 1);
    History().undo();
    EXPECT_EQ(At(1, 1), (TCell{U'a', 4, 4}));
}

TEST_F(ArtTools, TheColourListsShowEveryNameWhole)
{
    TReplaceColorDialog dialog(4, 12, false);
    dialog.show();
    // The boxes get their real widths from the layout once the dialog is shown, so measuring waits
    // for that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QComboBox* box : {dialog.CBDa, dialog.CBCon}) {
        // Beside the swatch and the list's scroll bar.
        const int needed = box->fontMetrics().horizontalAdvance(QStringLiteral("15 Grigio Chiaro")) +
                           box->iconSize().width() + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The needed width is worked out with the box's own font and style, so the check holds
        // whatever font the machine uses.
        EXPECT_GE(box->width(), needed);
    }
}

TEST_F(ArtTools, TheGradientToolShowsAPreviewAndPaintsTheSelectionOnRelease)
{
    SetFontColor(1);
    SetBackColor(0);
    Select({2, 2, 11, 4});
    Key(Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(ToolPanel(), QStringLiteral("Gradiente"));
    const int steps = History().count();
    Press(2, 3);
    MoveHeld(CellCentre(11, 3));
    // The preview shows, the picture is not painted yet.
    EXPECT_EQ(Grid()->ShownCell(2, 2).Back, 1);
    EXPECT_EQ(Grid()->ShownCell(11, 4).Back, 0);
    EXPECT_EQ(At(2, 2), BlankCell);
    Release(11, 3);
    EXPECT_EQ(At(2, 2).Back, 1);
    EXPECT_EQ(At(11, 4).Back, 0);
    EXPECT_EQ(At(12, 2), BlankCell); // outside the selection
    EXPECT_EQ(At(1, 1), BlankCell);
    // All 10 x 3 cells of the selection go into one undo step.
    EXPECT_EQ(History().count(), steps + 1);
}

// ------------------------------------------------------------ colour numbers

TEST_F(ArtTools, ColourButtonsAndMenuEntriesTellTheirNumbers)
{
    // Moving over the font button first sends the next picked colour to the font, which is why
    // that button then reads 52.
    Frm->TBBackGColorMouseMove(Frm->TBFontColor);
    Frm->PickColor(52);
    EXPECT_EQ(Frm->TBFontColor->text(), QStringLiteral("52"));
    EXPECT_EQ(Frm->ColorItems[4]->toolTip(), QStringLiteral("4 Rosso"));
    EXPECT_EQ(Frm->ColorItems[14]->toolTip(), QStringLiteral("14 Grigio Scuro"));
    // The status swatches of 4 and 52 (the same red) differ by their numbers.
    const QImage red52 = Frm->StatusBar->grab().toImage();
    Frm->PickColor(4);
    const QImage red4 = Frm->StatusBar->grab().toImage();
    // Both grabs differ only in the number picked. As the two reds are the same, equal images
    // would mean the number is not drawn.
    EXPECT_NE(red52, red4);
    // The menu marks the current colour.
    emit Frm->PMColor->aboutToShow();
    EXPECT_TRUE(Frm->ColorItems[4]->isChecked());
    EXPECT_FALSE(Frm->ColorItems[1]->isChecked());
}

// ------------------------------------------------------------ the selection's look

TEST_F(ArtTools, TheSelectionShowsTheCellsOwnColoursUnderALightTint)
{
    // A space with the same colour for font and background fills its cell evenly, so the sampled
    // pixel cannot fall on a glyph.
    Put(3, 3, {U' ', 4, 4});
    Put(4, 3, {U' ', 3, 3});
    // One cell wider than the coloured pair on every side, which keeps the outline away from the
    // cells being sampled.
    Select({2, 2, 5, 4});
    const QImage image = RenderGrid();
    const QColor red = CornerPixel(image, Grid()->CellRect(3, 3)).toRgb();
    const QColor green = CornerPixel(image, Grid()->CellRect(4, 3)).toRgb();
    // Red and green still read as red and green, not as the highlight.
    EXPECT_GT(red.red(), 150);
    // The margins are loose on purpose: the tint may shift a colour, but its own channel must
    // clearly lead.
    EXPECT_GT(red.red(), red.blue() + 60);
    EXPECT_GT(green.green(), green.red() + 40);
    EXPECT_NE(red, green);
    // The outline runs along the block's edge: black and white dashes.
    const QRect corner = Grid()->CellRect(2, 2);
    bool dark = false;
    // The dashes alternate, so one dark pixel anywhere along the cell's top edge is enough,
    // wherever a dash begins.
    for (int x = corner.left(); x <= corner.right(); ++x)
        dark = dark || image.pixelColor(x, corner.top()).lightness() < 60;
    EXPECT_TRUE(dark);
}

// ------------------------------------------------------------ panels that hold still

TEST_F(ArtTools, TheBrushSizeBoxTakesTypedDigits)
{
    QSpinBox* width = Frm->SEPennelloL;
    QTest::mouseClick(width, Qt::LeftButton);
    QApplication::processEvents();
    // With the old number selected, the typed digit replaces it; otherwise 3 would be added to the
    // digits already there.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("3"));
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(width->value(), 3);
    // The digit must not also reach the grid as a new current character, and Return must hand the
    // focus back to the grid.
    EXPECT_EQ(Frm->CurrentChar(), "\u00B7");
    EXPECT_TRUE(Grid()->hasFocus());
}

TEST_F(ArtTools, TheBandsKeepTheirPlacesWhenToolsChange)
{
    std::vector<QRect> places;
    for (TToolBand* band : Frm->Bands)
        places.push_back(band->geometry());
    for (QToolButton* tool : {Frm->TBEdit, Frm->TBClear, Frm->TBSelect}) {
        QTest::mouseClick(tool, Qt::LeftButton);
        // Lets any pending layout run before the places are compared; without it a band that is
        // about to move could still report its old place.
        QApplication::processEvents();
        for (std::size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(Frm->Bands[i]->geometry(), places[i]) << i;
    }
    // The loop ended with the selection tool, for which this band is disabled but keeps its place.
    // The insert tool enables it again.
    EXPECT_FALSE(Frm->Bands[1]->isEnabled());
    QTest::mouseClick(Frm->TBEdit, Qt::LeftButton);
    EXPECT_TRUE(Frm->Bands[1]->isEnabled());
}

} // namespace
