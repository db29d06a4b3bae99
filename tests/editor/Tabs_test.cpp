// Several documents open in one window, each in a tab of its own.
#include "DocumentsFixture.h"
#include "WindowParts.h"
#include "view/ViewPart.h"
#include "PictureAccess.h"

#include "Picture.h"
#include "StartUp.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "document/Document.h"

#include <QFileInfo>
#include <QTabBar>
#include <QToolButton>
#include <QTest>
#include <QUndoStack>

namespace {

using TButton = TDialogs::TMsgButton;

// After OpenTwo, tab 0 holds "a.txt" and tab 1 holds "b.txt", and the second is in front. Cells
// are given as column and row, counted from 1.
class Tabs : public TDocumentsFixture {
protected:
    // Two saved pictures, "a.txt" ("AA") and "b.txt" ("BBB"), opened as the
    // command line opens them.
    const std::string A = "\x03" "4,1AA\r\n";
    // The literal is split after "\x03" because a hex escape takes in every hex digit that
    // follows; in one piece, the "2" would become part of the escape.
    const std::string B = "\x03" "2,0BBB\r\n";
    void OpenTwo()
    {
        WriteFile(Path("a.txt"), A);
        WriteFile(Path("b.txt"), B);
        // The first entry is the program's own name, as in a real argument list, and is not
        // opened. The count is 2 and not 3 because the untouched starting document gives its place
        // to the first file.
        OpenCommandLineFile(Form(), {QStringLiteral("Tesselvo"), Path("a.txt"), Path("b.txt")});
        ASSERT_EQ(Form().DocumentCount(), 2);
    }
    QTabBar& Bar() { return *Form().TabBar; }
    QStringList TabTexts()
    {
        QStringList texts;
        for (int i = 0; i < Bar().count(); ++i)
            texts << Bar().tabText(i);
        return texts;
    }
    // Changing the index makes the bar emit currentChanged, as a user's click on the tab does.
    void ShowTab(int index) { Bar().setCurrentIndex(index); }
};

TEST_F(Tabs, TheCommandLineOpensEachFileInATabOfItsOwn)
{
    OpenTwo();
    EXPECT_EQ(TabTexts(), (QStringList{"a.txt", "b.txt"}));
    EXPECT_EQ(Bar().tabToolTip(0), QDir::toNativeSeparators(Path("a.txt")));
    EXPECT_EQ(Bar().currentIndex(), 1);
    EXPECT_EQ(Cell(1, 1), "B");
    EXPECT_EQ(FileName(), Path("b.txt"));
    EXPECT_TRUE(Form().windowTitle().contains("b.txt"));
}

TEST_F(Tabs, SwitchingShowsEachDocumentWithItsOwnSizeStateAndHistory)
{
    OpenTwo();
    // The change goes to "b.txt", the document in front; only its tab gets the star.
    Paint(2, 1);
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(TabTexts(), (QStringList{"a.txt", "b.txt *"}));

    ShowTab(0);
    EXPECT_EQ(Cell(1, 1), "A");
    // One column more than the text is long: "AA" gives 3, and "BBB" gives 4 in the other tab.
    EXPECT_EQ(Form().StringGrid1->ColCount(), 3);
    EXPECT_EQ(State(), "Non Modificato");
    EXPECT_EQ(FileName(), Path("a.txt"));
    // The painted cell can be undone only in the other tab, as each document has a history of its
    // own.
    EXPECT_FALSE(Form().Annulla1->isEnabled());
    EXPECT_TRUE(Form().windowTitle().contains("a.txt"));

    ShowTab(1);
    EXPECT_EQ(Form().StringGrid1->ColCount(), 4);
    // Asserted, because triggering a disabled action does nothing and the checks below would then
    // fail for a misleading reason. Undoing the only change brings the document back to its saved
    // state, so the star goes too.
    ASSERT_TRUE(Form().Annulla1->isEnabled());
    Form().Annulla1->trigger();
    EXPECT_EQ(Cell(2, 1), "B");
    EXPECT_EQ(State(), "Non Modificato");
    EXPECT_EQ(TabTexts(), (QStringList{"a.txt", "b.txt"}));
}

TEST_F(Tabs, KeysStepThroughTheTabsRound)
{
    OpenTwo();
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    Form().activateWindow();
    Form().StringGrid1->setFocus();
    QTest::keyClick(Form().StringGrid1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Bar().currentIndex(), 0);
    QTest::keyClick(Form().StringGrid1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Bar().currentIndex(), 1);
    // Qt reports Tab with Shift as Key_Backtab, so that key is sent. From tab 1 the three presses
    // lead to 0, then round to 1, then back to 0.
    QTest::keyClick(Form().StringGrid1, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Bar().currentIndex(), 0);
    EXPECT_EQ(Cell(1, 1), "A");
}

TEST_F(Tabs, EachTabKeepsItsViewAndSelection)
{
    OpenTwo();
    Select(1, 1, 2, 1);
    PartOf<TViewPart>(Form()).SetZoom(200);
    ShowTab(0);
    // The selection made in "b.txt" must not show here: this tab still has its first cell alone
    // selected.
    EXPECT_EQ(Form().StringGrid1->Selection(), (TGridRect{1, 1, 1, 1}));
    PartOf<TViewPart>(Form()).SetZoom(50);
    ShowTab(1);
    EXPECT_EQ(Form().StringGrid1->Selection(), (TGridRect{1, 1, 2, 1}));
    EXPECT_EQ(Form().StringGrid1->Zoom(), 200);
    EXPECT_EQ(Form().FPanelZoom->text(), "200%");
    ShowTab(0);
    EXPECT_EQ(Form().StringGrid1->Zoom(), 50);
    PartOf<TViewPart>(Form()).SetZoom(100); // the zoom is remembered for the next window
}

TEST_F(Tabs, AFileAlreadyOpenIsBroughtForwardNotOpenedTwice)
{
    OpenTwo();
    Paint(2, 1);
    ShowTab(0);
    // By another spelling of the same path too.
    Form().OpenFromOutside(FDir.path() + "/./b.txt");
    EXPECT_EQ(Form().DocumentCount(), 2);
    EXPECT_EQ(Bar().currentIndex(), 1);
    EXPECT_EQ(State(), "Modificato"); // the changes are still there
    // No question was asked, so the open document was brought forward without an attempt to reload
    // it.
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(Tabs, SavingOverAFileOpenInAnotherTabIsRefused)
{
    OpenTwo();
    Paint(2, 1);
    // The save dialog answers with the path of the file in tab 0. After the refusal that file's
    // bytes are the same, and "b.txt" keeps both its name and its unsaved change.
    FDialogs.SaveAnswers = {Path("a.txt")};
    FDialogs.MessageAnswers = {TButton::Ok};
    Form().Salvaconnome1->trigger();
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_TRUE(FDialogs.Messages[0].Text.startsWith("Il file è aperto in un'altra scheda"));
    EXPECT_EQ(FileBytes(Path("a.txt")), A);
    EXPECT_EQ(FileName(), Path("b.txt"));
    EXPECT_EQ(State(), "Modificato");
}

TEST_F(Tabs, NewOpensAnEmptyTabAndLeavesTheModifiedDocument)
{
    Put(1, 1, "X", 0x41);
    // Marked as modified so that replacing the document would lose something; the new tab must
    // open without asking.
    Form().SetStateWord(QStringLiteral("Modificato"));
    Form().Nuovo1->trigger();
    EXPECT_EQ(Form().DocumentCount(), 2);
    EXPECT_EQ(Cell(1, 1), "");
    EXPECT_EQ(State(), "Nuovo");
    EXPECT_TRUE(FDialogs.Messages.empty());
    ShowTab(0);
    EXPECT_EQ(Cell(1, 1), "X");
    EXPECT_EQ(State(), "Modificato");
}

TEST_F(Tabs, TheFirstUntouchedDocumentGivesItsPlaceToAnOpenedFile)
{
    WriteFile(Path("a.txt"), "A\r\n");
    // The starting document is untouched, so it is replaced and the count stays at 1.
    Form().OpenFromOutside(Path("a.txt"));
    EXPECT_EQ(Form().DocumentCount(), 1);
    EXPECT_EQ(TabTexts(), QStringList{"a.txt"});
}

TEST_F(Tabs, AFailedOpenLeavesEveryDocumentAsItWas)
{
    OpenTwo();
    Paint(2, 1);
    FDialogs.MessageAnswers = {TButton::Ok};
    // This file is never written, so opening it fails; the Ok above answers the error message.
    FDialogs.OpenAnswers = {Path("missing.txt")};
    Form().Apri1->trigger();
    EXPECT_EQ(Form().DocumentCount(), 2);
    EXPECT_EQ(Bar().currentIndex(), 1);
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(FileName(), Path("b.txt"));
    EXPECT_EQ(Failures().size(), 1);
}

struct TCloseCase {
    const char* Name;
    bool Modified;
    // One answer for each question expected: the test compares the number of messages shown with
    // the size of this list.
    std::vector<TButton> Answers;
    bool Closed;
    bool Saved;
};

class ClosingOneTab : public Tabs, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(ClosingOneTab, AsksOnlyForAModifiedDocument)
{
    const TCloseCase& c = GetParam();
    OpenTwo();
    if (c.Modified)
        Paint(3, 1);
    FDialogs.MessageAnswers = {c.Answers.begin(), c.Answers.end()};
    // No path is queued for the save dialog: "b.txt" already has a name, and saving on close must
    // write to it without asking for one.
    FDialogs.SaveAnswers = {};
    Form().ChiudiScheda1->trigger();
    EXPECT_EQ(FDialogs.Messages.size(), c.Answers.size());
    EXPECT_EQ(Form().DocumentCount(), c.Closed ? 1 : 2);
    EXPECT_EQ(FileName(), c.Closed ? Path("a.txt") : Path("b.txt"));
    // Saved means that the bytes on disk differ from the first ones, so the painted cell has to
    // change the file.
    EXPECT_EQ(FileBytes(Path("b.txt")) != B, c.Saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingOneTab,
                         ::testing::Values(TCloseCase{"Unmodified", false, {}, true, false},
                                           TCloseCase{"Kept", true, {TButton::Cancel}, false, false},
                                           TCloseCase{"Discarded", true, {TButton::No}, true, false},
                                           TCloseCase{"Saved", true, {TButton::Yes}, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Tabs, AMiddleClickClosesATab)
{
    OpenTwo();
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    // Clicks the tab that is not in front. The window must be shown first so that the bar is laid
    // out and tabRect() gives a real place.
    QTest::mouseClick(&Bar(), Qt::MiddleButton, Qt::NoModifier, Bar().tabRect(0).center());
    EXPECT_EQ(TabTexts(), QStringList{"b.txt"});
}

TEST_F(Tabs, ClosingTheLastTabLeavesAnEmptyDocument)
{
    OpenTwo();
    Form().ChiudiScheda1->trigger();
    // The second close takes the only document left. An empty untitled one takes its place, so the
    // count does not fall to 0.
    Form().ChiudiScheda1->trigger();
    EXPECT_EQ(Form().DocumentCount(), 1);
    EXPECT_EQ(State(), "Nuovo");
    EXPECT_EQ(FileName(), "");
    EXPECT_EQ(TabTexts(), QStringList{"Senza nome"});
}

// Untitled documents are told apart; a number is taken again once free.
TEST_F(Tabs, UntitledTabsAreNumbered)
{
    Form().NewDocumentTab();
    Form().NewDocumentTab();
    EXPECT_EQ(TabTexts(), (QStringList{"Senza nome", "Senza nome 2", "Senza nome 3"}));
    ShowTab(1);
    Form().ChiudiScheda1->trigger();
    EXPECT_EQ(TabTexts(), (QStringList{"Senza nome", "Senza nome 3"}));
    // Numbers 1 (shown without a figure) and 3 are in use, so the new tab takes 2. It is added at
    // the end, which is why 2 stands after 3.
    Form().NewDocumentTab();
    EXPECT_EQ(TabTexts(), (QStringList{"Senza nome", "Senza nome 3", "Senza nome 2"}));
    EXPECT_EQ(Bar().tabToolTip(2), "Senza nome 2");

    // Questions name the document as its tab does.
    Paint(2, 1);
    FDialogs.MessageAnswers = {TButton::Cancel};
    Form().ChiudiScheda1->trigger();
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_TRUE(FDialogs.Messages[0].Text.startsWith("Senza nome 2 non è salvato."))
        << FDialogs.Messages[0].Text.toStdString();
    FDialogs.MessageAnswers = {TButton::Cancel};
    EXPECT_FALSE(Form().close());
    // Messages keeps the earlier question at index 0, so this one is at 1. The line breaks around
    // the name show that the list gives it a line of its own.
    EXPECT_TRUE(FDialogs.Messages[1].Text.contains("\nSenza nome 2\n"));

    // A saved one gives its number up; still untitled ones keep theirs.
    FDialogs.SaveAnswers = {Path("due.txt")};
    Form().Salvaconnome1->trigger();
    EXPECT_EQ(TabTexts(), (QStringList{"Senza nome", "Senza nome 3", "due.txt"}));
    Form().NewDocumentTab();
    EXPECT_EQ(TabTexts().back(), "Senza nome 2");
}

TEST_F(Tabs, CopyAndPasteWorkAcrossTabs)
{
    OpenTwo();
    Select(1, 1, 2, 1);
    Form().Copia1->trigger();
    ShowTab(0);
    // The paste starts from the cursor, so it is set to the first cell to make the two copied
    // cells land in columns 1 and 2.
    Form().StringGrid1->SetCursor(1, 1);
    Form().Incolla1->trigger();
    QTest::keyClick(Form().StringGrid1, Qt::Key_Return); // placed where it floats
    EXPECT_EQ(Cell(1, 1), "B");
    EXPECT_EQ(Cell(2, 1), "B");
    EXPECT_EQ(State(), "Modificato");
    ShowTab(1);
    // The paste changed only the document that received it; the one copied from is still
    // unmodified.
    EXPECT_EQ(State(), "Non Modificato");
}

// A single answer is enough here, because closing the window asks one question for all documents
// together.
struct TQuitCase {
    const char* Name;
    TButton Answer;
    bool Closes;
    bool Saved;
};

class ClosingTheWindow : public Tabs, public ::testing::WithParamInterface<TQuitCase> {};

TEST_P(ClosingTheWindow, AsksOnceListingEveryModifiedDocument)
{
    const TQuitCase& c = GetParam();
    OpenTwo();
    Paint(3, 1);
    ShowTab(0);
    Paint(2, 1);
    // The new tab is left in front, so the question must find the modified documents in the tabs
    // behind it.
    Form().NewDocumentTab();
    FDialogs.MessageAnswers = {c.Answer};
    EXPECT_EQ(Form().close(), c.Closes);
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    const QString question = FDialogs.Messages[0].Text;
    EXPECT_TRUE(question.contains(Path("a.txt")));
    EXPECT_TRUE(question.contains(Path("b.txt")));
    EXPECT_FALSE(question.contains("Senza nome")); // the new one is not modified
    EXPECT_EQ(FDialogs.Messages[0].Buttons, (std::vector<TButton>{TButton::SaveAll, TButton::DontSave, TButton::Cancel}));
    // Both files are compared with their first contents: SaveAll must have written the two of
    // them, the other answers neither.
    EXPECT_EQ(FileBytes(Path("a.txt")) != A, c.Saved);
    EXPECT_EQ(FileBytes(Path("b.txt")) != B, c.Saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingTheWindow,
                         ::testing::Values(TQuitCase{"SaveAll", TButton::SaveAll, true, true},
                                           TQuitCase{"DontSave", TButton::DontSave, true, false},
                                           TQuitCase{"Cancel", TButton::Cancel, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Tabs, SaveAllStopsAtADocumentLeftWithoutAName)
{
    OpenTwo();
    Form().NewDocumentTab();
    Paint(2, 1);
    FDialogs.MessageAnswers = {TButton::SaveAll};
    // An empty answer stands for a cancelled save dialog. The untitled document then stays
    // unsaved, so the window must not close, and all three tabs remain.
    FDialogs.SaveAnswers = {std::nullopt};
    EXPECT_FALSE(Form().close());
    EXPECT_EQ(Form().DocumentCount(), 3);
    EXPECT_EQ(State(), "Modificato");
}

} // namespace
