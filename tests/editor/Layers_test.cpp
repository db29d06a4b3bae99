// Layers in the editor: painting on the active layer, the panel's changes as
// steps of the history, refusals, and projects that keep the layers.
#include "DocumentsFixture.h"

#include "LayerList.h"
#include "DocumentFile.h"
#include "Picture.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "document/Document.h"
#include "layers/LayerStep.h"

#include <QDockWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <functional>
#include <sstream>

namespace {

using TButton = TDialogs::TMsgButton;

class Layers : public TDocumentsFixture {
protected:
    // Asked afresh on each call, so after a tab is opened or a project reopened it is the stack of
    // the document then in use.
    TLayerStack& Stack() { return Form().Document().Layers(); }
    // The layers' names, bottom first, "*" after the active one's.
    std::string Names()
    {
        std::string names;
        for (int i = 0; i < Stack().Count(); ++i) {
            const TLayer& layer = Stack().Layer(i);
            // The marks come in a fixed order, hidden, locked, active, and the expected strings
            // must follow it: a hidden active layer reads "Livello 1(nascosto)*".
            names += (names.empty() ? "" : " ") + layer.Name + (layer.Visible ? "" : "(nascosto)") +
                     (layer.Locked ? "(bloccato)" : "") + (i == Stack().Active() ? "*" : "");
        }
        return names;
    }
    // The bottom layer holds "ab" on row 1; a second layer "Livello 1" is
    // active above it.
    void TwoLayers()
    {
        SetDocSize(4, 2);
        Put(1, 1, "a", 16);
        Put(2, 1, "b", 16);
        Form().NuovoLivello1->trigger();
        ASSERT_EQ(Names(), "Sfondo Livello 1*");
    }
    QString Note() { return Form().FPanelLineBytes->text(); }
};

TEST_F(Layers, PaintingGoesOnTheActiveLayerAndTheEraserShowsWhatIsBelow)
{
    TwoLayers();
    Paint(2, 1);
    EXPECT_EQ(Cell(2, 1), "X");                             // the composite shows the top
    EXPECT_EQ(Stack().Cells(0).At(2, 1).Char, U'b');       // the bottom keeps its cell
    EXPECT_EQ(Stack().Cells(1).At(2, 1).Char, U'X');
    // The eraser on the upper layer makes the cell transparent again.
    Form().TBSelect->click();
    // The cursor is placed while the select tool is active, so that no cell changes on the way;
    // the eraser then acts on the cell the Right key reaches, (2, 1).
    Form().StringGrid1->SetCursor(1, 1);
    Form().TBClear->click();
    QTest::keyClick(Form().StringGrid1, Qt::Key_Right);
    EXPECT_EQ(Cell(2, 1), "b");
    EXPECT_TRUE(IsTransparent(Stack().Cells(1).At(2, 1)));
    // On the bottom layer the eraser writes the blank, as always.
    Stack().SetActive(0);
    Form().TBSelect->click();
    Form().StringGrid1->SetCursor(1, 1);
    Form().TBClear->click();
    QTest::keyClick(Form().StringGrid1, Qt::Key_Right);
    // The same strokes now turn the bottom layer's "b" into BlankCell instead of a transparent
    // cell, as no layer lies below to show through.
    EXPECT_EQ(Stack().Cells(0).At(2, 1), BlankCell);
}

struct TLayerOp {
    const char* Name;
    // Takes the scripted dialogs as well because renaming needs its answer queued before the
    // action asks for it; the other rows ignore them.
    std::function<void(TFrmMain&, TScriptedDialogs&)> Act;
    // What Names() gives after the operation, bottom layer first: moving "Livello 1" down turns
    // "Sfondo Livello 1*" into "Livello 1* Sfondo", the active mark going with the layer.
    const char* After;
};

class LayerOps : public Layers, public ::testing::WithParamInterface<TLayerOp> {};

TEST_P(LayerOps, AreEachOneStepThatUndoesAndRedoes)
{
    const TLayerOp& op = GetParam();
    TwoLayers();
    // Puts an "X" on the upper layer, so that undoing a delete or a merge has cells to bring back;
    // the names alone would not show their loss.
    Paint(3, 1);
    const std::string before = Names();
    const TDocumentSnapshot shown = Snapshot();
    const int steps = Form().FUndoStack->count();
    op.Act(Form(), FDialogs);
    EXPECT_EQ(Names(), op.After);
    EXPECT_EQ(Form().FUndoStack->count(), steps + 1);
    Form().Annulla1->trigger();
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(Snapshot(), shown);
    Form().Ripeti1->trigger();
    EXPECT_EQ(Names(), op.After);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LayerOps,
    ::testing::Values(
        TLayerOp{"Add", [](TFrmMain& f, TScriptedDialogs&) { f.NuovoLivello1->trigger(); },
                 "Sfondo Livello 1 Livello 2*"},
        TLayerOp{"Duplicate", [](TFrmMain& f, TScriptedDialogs&) { f.FLayerList->BTDuplica->click(); },
                 "Sfondo Livello 1 Livello 1 copia*"},
        TLayerOp{"Delete", [](TFrmMain& f, TScriptedDialogs&) { f.EliminaLivello1->trigger(); }, "Sfondo*"},
        TLayerOp{"Rename",
                 [](TFrmMain& f, TScriptedDialogs& d) {
                     d.InputAnswers = {QStringLiteral("Testa \"1\" è")};
                     f.RinominaLivello1->trigger();
                 },
                 "Sfondo Testa \"1\" è*"},
        TLayerOp{"Down", [](TFrmMain& f, TScriptedDialogs&) { f.FLayerList->BTGiu->click(); },
                 "Livello 1* Sfondo"},
        TLayerOp{"Hide", [](TFrmMain& f, TScriptedDialogs&) { f.FLayerList->OnVisible(1, false); },
                 "Sfondo Livello 1(nascosto)*"},
        TLayerOp{"Lock", [](TFrmMain& f, TScriptedDialogs&) { f.FLayerList->OnLocked(0, true); },
                 "Sfondo(bloccato) Livello 1*"},
        TLayerOp{"MergeDown", [](TFrmMain& f, TScriptedDialogs&) { f.UnisciSotto1->trigger(); }, "Sfondo*"},
        TLayerOp{"Flatten", [](TFrmMain& f, TScriptedDialogs&) { f.Appiattisci1->trigger(); }, "Sfondo*"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Layers, MergingAndFlatteningKeepWhatShows)
{
    TwoLayers();
    Paint(3, 1);
    const TDocumentSnapshot shown = Snapshot();
    // The "X" at (3, 1) moves down to layer 0 beside "a" and "b", so row 1 still shows "abX".
    Form().UnisciSotto1->trigger();
    EXPECT_EQ(Snapshot(), shown);
    EXPECT_EQ(Stack().Cells(0).At(3, 1).Char, U'X');
}

struct TRefusal {
    const char* Name;
    // True locks the upper layer, false hides it; the choice also picks the word looked for in the
    // note.
    bool Locked;
};

class RefusedPainting : public Layers, public ::testing::WithParamInterface<TRefusal> {};

TEST_P(RefusedPainting, OnALockedOrHiddenLayerLeavesTheCellsAndSaysWhy)
{
    TwoLayers();
    if (GetParam().Locked)
        Form().FLayerList->OnLocked(1, true);
    else
        Form().FLayerList->OnVisible(1, false);
    // Read after the locking or hiding, as that is a step of its own; from here on the count must
    // not move.
    const int steps = Form().FUndoStack->count();
    Paint(3, 1);
    QCoreApplication::processEvents(); // the note comes after the cursor's move
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(Form().FUndoStack->count(), steps);
    EXPECT_TRUE(Note().contains(GetParam().Locked ? "bloccato" : "nascosto")) << Note().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPainting,
                         ::testing::Values(TRefusal{"Locked", true}, TRefusal{"Hidden", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Layers, TheDeleteOfTheOnlyLayerIsRefusedWithAMessage)
{
    SetDocSize(4, 2);
    const int steps = Form().FUndoStack->count();
    EXPECT_FALSE(Form().EliminaLivello1->isEnabled());
    // A disabled QAction ignores trigger(), so the handler is called directly to reach the
    // refusal, which comes as an exception and must leave the stack and the history alone.
    EXPECT_THROW(Form().EliminaLivello1Click(), ELayerRefused); // as if the menu allowed it
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_EQ(Form().FUndoStack->count(), steps);
}

TEST_F(Layers, ThePanelComesWhenADocumentHasLayers)
{
    // A child widget counts as visible in Qt only once its window is shown; without this the panel
    // would read as hidden in both checks.
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    EXPECT_FALSE(Form().DockLivelli->isVisible());
    TwoLayers();
    EXPECT_TRUE(Form().DockLivelli->isVisible());
    EXPECT_EQ(Form().FLayerList->ListaLivelli->topLevelItemCount(), 2);
    // The top layer is listed first.
    EXPECT_EQ(Form().FLayerList->ListaLivelli->topLevelItem(0)->text(TLayerList::NameColumn), "Livello 1");
}

TEST_F(Layers, SaveAsksForAProjectAndAProjectKeepsTheLayers)
{
    TwoLayers();
    Paint(3, 1);
    Form().FLayerList->OnLocked(0, true);
    Form().SetDocumentFileName(Path("pic.txt"));
    // Yes picks the project: the name's ending changes to .tesselvo and pic.txt is not written at
    // all.
    FDialogs.MessageAnswers = {TButton::Yes};
    Form().Salva1->trigger();
    EXPECT_EQ(FileName(), Path("pic.tesselvo"));
    EXPECT_EQ(State(), "Salvato");
    EXPECT_EQ(FileBytes(Path("pic.txt")), "<missing>");
    // Both are taken before the tab is closed, while the document is still there to ask. The names
    // carry the lock on layer 0 and the active mark, so these have to survive the file too.
    const TDocumentSnapshot shown = Snapshot();
    const std::string names = Names();

    Form().ChiudiScheda1->trigger();
    FDialogs.OpenAnswers = {Path("pic.tesselvo")};
    Form().Apri1->trigger();
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Snapshot(), shown);
    EXPECT_EQ(State(), "Non Modificato");
}

TEST_F(Layers, SaveAsTextFlattensWhatShows)
{
    TwoLayers();
    Paint(3, 1);
    Form().SetDocumentFileName(Path("pic.txt"));
    FDialogs.MessageAnswers = {TButton::No};
    Form().Salva1->trigger();
    EXPECT_EQ(FileName(), Path("pic.txt"));
    std::string expected;
    {
        std::ostringstream text;
        // The expected bytes come from the composite picture through WriteDocument, so the check
        // is about which cells are saved, not about the format. Ansi is enough for the plain
        // letters used here.
        WriteDocument(text, Form().Document().Picture(), ETextEncoding::Ansi);
        expected = text.str();
    }
    EXPECT_EQ(FileBytes(Path("pic.txt")), expected);
    EXPECT_EQ(Stack().Count(), 2); // the document keeps its layers
}

TEST_F(Layers, ADamagedProjectIsToldAndEveryDocumentStaysAsItWas)
{
    TwoLayers();
    const std::string names = Names();
    // The size line has "x" where a second number belongs, so the file cannot be read as a project
    // although its ending says it is one.
    WriteFile(Path("bad.tesselvo"), "tesselvo-project 1\nsize 3 x\n");
    FDialogs.MessageAnswers = {TButton::Ok};
    FDialogs.OpenAnswers = {Path("bad.tesselvo")};
    Form().Apri1->trigger();
    ASSERT_EQ(Failures().size(), 1);
    EXPECT_TRUE(Failures()[0].contains("Il progetto è danneggiato")) << Failures()[0].toStdString();
    EXPECT_TRUE(Failures()[0].contains("bad.tesselvo"));
    EXPECT_EQ(Form().DocumentCount(), 1);
    EXPECT_EQ(Names(), names);
}

TEST_F(Layers, APasteGoesOntoTheActiveLayerAcrossTabs)
{
    SetDocSize(4, 2);
    Put(1, 1, "q", 16);
    Select(1, 1, 1, 1);
    Form().Copia1->trigger();
    Form().NewDocumentTab();
    SetDocSize(4, 2);
    Put(2, 1, "z", 16);
    Form().NuovoLivello1->trigger();
    // The floating block starts at the cursor, so "q" comes to lie right over the "z" of the new
    // tab's bottom layer.
    Form().StringGrid1->SetCursor(2, 1);
    Form().Incolla1->trigger();
    QTest::keyClick(Form().StringGrid1, Qt::Key_Return); // placed where it floats
    EXPECT_EQ(Cell(2, 1), "q");
    EXPECT_EQ(Stack().Cells(0).At(2, 1).Char, U'z');
    // Hiding layer 1 uncovers the "z", which shows that the paste went into that layer's own
    // cells.
    Form().FLayerList->OnVisible(1, false);
    EXPECT_EQ(Cell(2, 1), "z");
}

} // namespace

namespace {

TEST_F(Layers, SaveAsGivenUpAtTheQuestionKeepsTheOldName)
{
    TwoLayers();
    Form().SetDocumentFileName(Path("pic.txt"));
    FDialogs.SaveAnswers = {Path("other.txt")};
    // Two questions are answered here, first the file, then what to do with the layers; cancelling
    // the second must also drop the name chosen in the first.
    FDialogs.MessageAnswers = {TButton::Cancel};
    Form().Salvaconnome1->trigger();
    EXPECT_EQ(FileName(), Path("pic.txt"));
    EXPECT_EQ(FileBytes(Path("other.txt")), "<missing>");
    EXPECT_EQ(State(), "Modificato");
}

} // namespace
