// Undo and redo: every change of cells, colours or grid size is one step
// that gives back the exact document, and the state word follows the history.
#include "DocumentsFixture.h"
#include "EditorFixture.h"
#include "PictureAccess.h"

#include "HistoryBudget.h"
#include "ProgramFolder.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>

namespace {

// Gives a test its own program folder and a picture with letters and colours in it, written
// without steps, so that the history is still empty when the test begins.
class UndoFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        // Set before the base class's SetUp, so that what is made there already finds this folder
        // and the phrase file in it.
        SetProgramFolder(Folder.path());
        WriteFile(QStringLiteral("frasi.txt"), "Ciao\r\n");
        EditorFixture::SetUp();
        // A picture to change: letters in colours, row 3 to 5 of columns 2 to 9.
        for (int r = 3; r <= 5; ++r)
            for (int c = 2; c <= 9; ++c)
                Put(c, r, std::string(1, char('a' + c + r)), (c % 16) * 16 + r);
    }
    void TearDown() override
    {
        // Taken down in the reverse order: the editor goes first, then the program folder is
        // reset, so that the next test does not inherit the path of a deleted directory.
        EditorFixture::TearDown();
        SetProgramFolder(QString());
    }

    void WriteFile(const QString& name, const std::string& bytes)
    {
        QFile file(Folder.filePath(name));
        // Opened without QIODevice::Text, so the bytes are written as given and "\r\n" is not
        // altered.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    // Sets a cell without a step, as the picture was before the test.
    void Put(int col, int row, const std::string& text, int pair)
    {
        Grid()->SetCell(col, row, text);
        // SetUp gives cell (2, 3) the letter 'a' + 5 = 'f' and the pair 2 * 16 + 3 = 35. Its
        // largest pair is 9 * 16 + 5 = 149, which fits the byte.
        SetPairOf(*Frm->FCanvas, col, row, static_cast<unsigned char>(pair));
    }
    // The document as far as any step reaches: the grid's size and 30 x 30
    // cells, also those beyond the grid's edge.
    TDocumentSnapshot Document() const
    {
        // The grid counts its numbered column and row too, so one is taken off each to get the
        // picture's size.
        TDocumentSnapshot doc{Grid()->ColCount() - 1, Grid()->RowCount() - 1, {}, {}};
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 30; ++c) {
                doc.Cells.push_back(Text(c, r));
                doc.Pairs.push_back(Pair(c, r));
            }
        return doc;
    }
    void Select(int left, int top, int right, int bottom)
    {
        Grid()->SetSelection({left, top, right, bottom});
    }
    // A command of the grid's context menu, enabled as the menu's opening enables it.
    void Menu(QAction* action)
    {
        // Called by hand because no menu is opened here. Without it the action would keep the
        // enabled state of an earlier selection.
        Frm->PMModSelezionePopup();
        ASSERT_TRUE(action->isEnabled()) << action->text().toStdString();
        action->trigger();
    }
    void Undo() { Frm->Annulla1->trigger(); }
    void Redo() { Frm->Ripeti1->trigger(); }
    // Captions are compared without the & of their mnemonics.
    static QString Plain(const QString& caption) { return QString(caption).remove(QLatin1Char('&')); }

    QTemporaryDir Folder;
};

// Declared early because TStepCase takes it by reference, while the class itself needs TStepCase
// as its parameter type.
class EveryStep;

struct TStepCase {
    const char* Name;
    const char* Caption;
    std::function<void(EveryStep&)> Change;
};

void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }

// The lambdas of the table are not members, so the using lines make the protected helpers public
// for them, and Form() and Answers() hand out the rest.
class EveryStep : public UndoFixture, public ::testing::WithParamInterface<TStepCase> {
public:
    using UndoFixture::Drag;
    using UndoFixture::Key;
    using UndoFixture::Menu;
    using UndoFixture::Select;
    using UndoFixture::ChooseInsertWithColours;
    TFrmMain& Form() { return *Frm; }
    TScriptedDialogs& Answers() { return *Dialogs; }
};

TEST_P(EveryStep, UndoGivesTheDocumentBackAndRedoTheChange)
{
    const TStepCase& step = GetParam();
    const TDocumentSnapshot before = Document();
    step.Change(*this);
    const TDocumentSnapshot after = Document();
    // Guards the test itself: if a change did nothing, undo would seem to work.
    EXPECT_NE(after, before);
    EXPECT_EQ(Frm->FUndoStack->count(), 1); // the whole change is one step
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    EXPECT_EQ(Plain(Frm->Annulla1->text()), QStringLiteral("Annulla ") + step.Caption);

    Undo();
    EXPECT_EQ(Document(), before);
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
    EXPECT_FALSE(Frm->Annulla1->isEnabled());
    EXPECT_EQ(Plain(Frm->Ripeti1->text()), QStringLiteral("Ripeti ") + step.Caption);

    Redo();
    EXPECT_EQ(Document(), after);
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    // A second undo after the redo shows that replaying left the step whole and usable.
    Undo();
    EXPECT_EQ(Document(), before);
}

// Change may prepare as it likes but must leave one step on the stack, named by Caption, since the
// test checks both the count and the menu texts.
const TStepCase StepCases[] = {
    {"MouseStroke", "Inserisci",
     [](EveryStep& t) {
         t.ChooseInsertWithColours();
         t.Drag({{2, 2}, {3, 3}, {4, 3}, {9, 4}});
     }},
    {"KeyPaintedCell", "Inserisci",
     [](EveryStep& t) {
         t.ChooseInsertWithColours();
         t.Key(Qt::Key_Right);
     }},
    {"ClearToolStroke", "Cancella",
     [](EveryStep& t) {
         t.Key(Qt::Key_Delete);
         t.Drag({{2, 3}, {8, 5}});
     }},
    {"Cut", "Taglia",
     [](EveryStep& t) {
         t.Select(3, 3, 5, 4);
         t.Menu(t.Form().Taglia1);
     }},
    {"Paste", "Incolla",
     [](EveryStep& t) {
         t.Select(2, 3, 4, 5);
         t.Menu(t.Form().Copia1);
         t.Select(18, 12, 18, 12); // partly beyond the grid's edges
         t.Menu(t.Form().Incolla1);
         t.Key(Qt::Key_Return); // placed where it floats
     }},
    {"Clear", "Cancella",
     [](EveryStep& t) {
         t.Select(4, 4, 7, 5);
         t.Menu(t.Form().PMCancella);
     }},
    {"Fill", "Riempi",
     [](EveryStep& t) {
         t.ChooseInsertWithColours();
         t.Key(Qt::Key_Escape);
         // The stack is emptied after the preparation, so that the one step counted is the fill.
         t.Form().FUndoStack->clear();
         t.Select(1, 2, 6, 4);
         t.Menu(t.Form().Riempi1);
     }},
    {"Phrase", "Frase",
     [](EveryStep& t) {
         t.Select(17, 4, 17, 4); // goes on in the next row
         // "Buona serata" has 12 characters. From column 17 four fit in the row and the other
         // eight go on below.
         t.Answers().InputAnswers.push_back(QStringLiteral("Buona serata"));
         t.Menu(t.Form().Frase1);
     }},
    {"NarrowerGridPullingThePaintingCursorBack", "Larghezza",
     [](EveryStep& t) {
         t.ChooseInsertWithColours();
         // The new width of 7 pulls the cursor back from column 12, and with the insert tool
         // active that paints cell (7, 4). The painting has to be part of the width's step, or
         // undo would take two steps.
         t.Form().StringGrid1->SetCursor(12, 4);
         t.Form().SELarghezza->setValue(7);
     }},
    {"Height", "Altezza", [](EveryStep& t) { t.Form().SEAltezza->setValue(40); }},
};

INSTANTIATE_TEST_SUITE_P(Table, EveryStep, ::testing::ValuesIn(StepCases),
                         [](const auto& info) { return std::string(info.param.Name); });

using History = UndoFixture;

TEST_F(History, KeysPaintOneStepPerCellAndAStrokeIsOneStep)
{
    ChooseInsertWithColours();
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(Frm->FUndoStack->count(), 3);
    Drag({{5, 7}, {6, 7}, {7, 8}});
    Drag({{5, 9}, {6, 9}});
    EXPECT_EQ(Frm->FUndoStack->count(), 5);
    // Takes back the last stroke alone: both its cells are empty again, while (7, 8) from the
    // stroke before keeps its letter.
    Undo();
    EXPECT_EQ(Text(5, 9), "");
    EXPECT_EQ(Text(6, 9), "");
    EXPECT_EQ(Text(7, 8), "X");
}

TEST_F(History, ShortcutsUndoAndRedo)
{
    ChooseInsertWithColours();
    Key(Qt::Key_Right);
    ASSERT_EQ(Text(2, 1), "X");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(2, 1), "");
    // Ctrl+Y and Ctrl+Shift+Z both redo, so both are tried.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Text(2, 1), "X");
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(2, 1), "X");
    // Redo must bring back the colours as well as the letter.
    EXPECT_EQ(Pair(2, 1), 0x48);
}

// Undo and redo write the cells back; the cursor moves of a resize paint nothing new.
TEST_F(History, ReplayedResizePaintsNothing)
{
    ChooseInsertWithColours();
    Grid()->SetCursor(12, 4);
    Frm->SELarghezza->setValue(7);
    ASSERT_EQ(Text(7, 4), "X");
    Undo();
    EXPECT_EQ(Grid()->ColCount(), 21);
    EXPECT_EQ(Frm->SELarghezza->value(), 20);
    // The cursor now stands in another row, so the redo pulls it back to (7, 2). The insert tool
    // is still active, and a letter in that cell would mean that the replay had painted.
    Grid()->SetCursor(15, 2);
    Redo();
    EXPECT_EQ(Grid()->ColCount(), 8);
    EXPECT_EQ(Frm->SELarghezza->value(), 7);
    EXPECT_EQ(Text(7, 2), "");
    EXPECT_EQ(Frm->FUndoStack->count(), 1);
}

TEST_F(History, AThousandStepsAreKept)
{
    ChooseInsertWithColours();
    // Right and Left by turns go over the same two cells, and a press counts as a step even where
    // the cell already looks the same. Of the 1001 steps at least 1000 must be kept.
    for (int i = 0; i < 1001; ++i)
        Key(i % 2 ? Qt::Key_Left : Qt::Key_Right);
    EXPECT_GE(Frm->FUndoStack->count(), 1000);
}

// ---------------------------------------------------------------- state word

class UndoState : public UndoFixture {
protected:
    // Makes one step, then Esc returns to the select tool so that later cursor moves do not paint.
    void Paint()
    {
        ChooseInsertWithColours();
        Key(Qt::Key_Right);
        Key(Qt::Key_Escape);
    }
    QString Path(const char* name) const { return Folder.filePath(QString::fromLatin1(name)); }
};

TEST_F(UndoState, UndoToTheSavedPointShowsItsWord)
{
    // The rows run in order on one form, and each goes on from where the last one stopped. After
    // the save an undo leads to "Salvato", one more to "Modificato" because the cells then differ
    // from the file, and a redo back to "Salvato".
    const struct {
        const char* Name;
        std::function<void()> Act;
        const char* Word;
    } steps[] = {
        {"start", [] {}, "Nuovo"},
        {"paint", [&] { Paint(); }, "Modificato"},
        {"undo to start", [&] { Undo(); }, "Nuovo"},
        {"redo", [&] { Redo(); }, "Modificato"},
        {"save", [&] {
             Dialogs->SaveAnswers.push_back(Path("a.txt"));
             Frm->Salvaconnome1->trigger();
         }, "Salvato"},
        {"paint after save", [&] { Key(Qt::Key_Insert); Key(Qt::Key_Down); }, "Modificato"},
        {"undo to the save", [&] { Undo(); }, "Salvato"},
        {"undo before the save", [&] { Undo(); }, "Modificato"},
        {"redo to the save", [&] { Redo(); }, "Salvato"},
        {"width", [&] { Frm->SELarghezza->setValue(12); }, "Modificato"},
        {"undo width", [&] { Undo(); }, "Salvato"},
        {"close", [&] { Frm->ChiudiScheda1->trigger(); }, "Nuovo"},
        {"open", [&] {
             Dialogs->OpenAnswers.push_back(Path("a.txt"));
             Frm->Apri1->trigger();
         }, "Non Modificato"},
        {"paint after open", [&] { Key(Qt::Key_Insert); Key(Qt::Key_Right); }, "Modificato"},
        {"undo to the open", [&] { Undo(); }, "Non Modificato"},
    };
    for (const auto& step : steps) {
        step.Act();
        EXPECT_EQ(State(), QString::fromLatin1(step.Word)) << step.Name;
    }
    // Back at the opened state nothing is asked before closing.
    bool canClose = true;
    // canClose starts as true, so the handler has to leave it alone. The empty message list shows
    // that no question was asked.
    Frm->FormCloseQuery(canClose);
    EXPECT_TRUE(canClose);
    EXPECT_TRUE(Dialogs->Messages.empty());
}

TEST_F(UndoState, NewAndOpenStartAnEmptyHistory)
{
    Paint();
    ASSERT_TRUE(Frm->Annulla1->isEnabled());
    Frm->Nuovo1->trigger();
    EXPECT_FALSE(Frm->Annulla1->isEnabled());
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));

    WriteFile(QStringLiteral("b.txt"), "ab\r\ncd\r\n");
    Paint();
    Dialogs->OpenAnswers.push_back(Path("b.txt"));
    Frm->Apri1->trigger();
    EXPECT_FALSE(Frm->Annulla1->isEnabled());
    EXPECT_FALSE(Frm->Ripeti1->isEnabled());
    EXPECT_EQ(Frm->FUndoStack->count(), 0);
    // The second row of the file is "cd", so its second column holds "d": the file was loaded, and
    // loading it made no step.
    EXPECT_EQ(Text(2, 2), "d");
}

TEST_F(UndoState, FailedSaveKeepsTheHistoryModified)
{
    Paint();
    Dialogs->SaveAnswers.push_back(Folder.path()); // a folder: the write fails
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Ok);
    Frm->Salvaconnome1->trigger();
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    Undo();
    // The failed save did not move the saved point, so undo leads to "Nuovo" and not to "Salvato".
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

// Cancelling the open after agreeing to lose the changes keeps them modified,
// and their history with them.
TEST_F(UndoState, CancelledOpenKeepsTheHistory)
{
    Paint();
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Yes);
    // An empty optional stands for a dialog that was cancelled.
    Dialogs->OpenAnswers.push_back(std::nullopt);
    Frm->Apri1->trigger();
    EXPECT_EQ(State(), QStringLiteral("Modificato"));
    Undo();
    EXPECT_EQ(State(), QStringLiteral("Nuovo"));
}

// ------------------------------------------------------ the memory limit

// A history over its memory limit forgets its oldest steps: undo stops at
// the oldest kept one, and a saved state that only a forgotten step led back
// to never shows as saved again.
TEST_F(UndoState, UndoStopsAtTheOldestKeptStep)
{
    // A picture of 40 by 40 has 1600 cells, so the limit below leaves 25 bytes a cell. Both size
    // changes are steps too, which is why undo is still possible in the first row of the table.
    Frm->SELarghezza->setValue(40);
    Frm->SEAltezza->setValue(40);
    // Room for one fill of the whole picture, not for two.
    Frm->FHistory->SetLimit(40000);
    Dialogs->SaveAnswers.push_back(Path("a.txt"));
    Frm->Salvaconnome1->trigger();
    const auto fill = [&](const char* ch) {
        Frm->SetCurrentChar(ch);
        Select(1, 1, 40, 40);
        Menu(Frm->Riempi1);
    };
    // The second fill pushes out the first one and the steps before it. One undo then shows "x"
    // with nothing left to undo. The saved picture lies before the forgotten fill, so the word
    // stays "Modificato".
    const struct {
        const char* Name;
        std::function<void()> Act;
        const char* Word;
        const char* Shown; // cell (1, 1)
        bool CanUndo;
    } steps[] = {
        {"saved", [] {}, "Salvato", "", true},
        {"fill", [&] { fill("x"); }, "Modificato", "x", true},
        {"fill again", [&] { fill("y"); }, "Modificato", "y", true},
        {"undo", [&] { Undo(); }, "Modificato", "x", false},
        {"undo past the forgotten fill", [&] { Undo(); }, "Modificato", "x", false},
        {"redo", [&] { Redo(); }, "Modificato", "y", true},
    };
    for (const auto& step : steps) {
        step.Act();
        EXPECT_EQ(State(), QString::fromLatin1(step.Word)) << step.Name;
        EXPECT_EQ(Text(1, 1), step.Shown) << step.Name;
        EXPECT_EQ(Frm->Annulla1->isEnabled(), step.CanUndo) << step.Name;
    }
    // Still modified: closing asks.
    Dialogs->MessageAnswers.push_back(TDialogs::TMsgButton::Cancel);
    // Starts as true, so the false checked below must come from the handler after the Cancel
    // answer.
    bool canClose = true;
    Frm->FormCloseQuery(canClose);
    EXPECT_FALSE(canClose);
    // The steps and the step being made never held more than the limit.
    EXPECT_LE(Frm->FHistory->Peak(), Frm->FHistory->LimitBytes());
    // A peak above half the limit shows that the fills were really counted. Were their cost close
    // to nothing, the check before this one would pass without testing the limit.
    EXPECT_GT(Frm->FHistory->Peak(), Frm->FHistory->LimitBytes() / 2);
}

} // namespace
