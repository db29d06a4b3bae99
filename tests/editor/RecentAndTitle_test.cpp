// The recent files list and the window title.
#include "DocumentsFixture.h"

#include "RecentFiles.h"
#include "ColorMap.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "UserSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QWindow>

namespace {

using TButton = TDialogs::TMsgButton;

// A list, latest first, before and after one file is added, with the greatest length it may have.
struct TAddedRow {
    const char* Name;
    QStringList Before;
    QString Added;
    int Max;
    QStringList After;
};

void PrintTo(const TAddedRow& row, std::ostream* os) { *os << row.Name; }

class RecentList : public ::testing::TestWithParam<TAddedRow> {};

// Works on plain lists, without a window or settings. In OldestDropped, adding "/4" to three
// entries with a limit of 3 puts it first and drops "/3", the last. In SamePathSpeltOtherwise,
// "/a/b/../x.txt" comes down to "/a/x.txt", so one entry remains.
TEST_P(RecentList, PutsTheFileFirstOnceAndKeepsTheLatest)
{
    const TAddedRow& row = GetParam();
    EXPECT_EQ(RecentFiles::Added(row.Before, row.Added, row.Max), row.After);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RecentList,
    ::testing::Values(
        TAddedRow{"First", {}, "/a/x.txt", 10, {"/a/x.txt"}},
        TAddedRow{"LatestFirst", {"/a/x.txt"}, "/a/y.txt", 10, {"/a/y.txt", "/a/x.txt"}},
        TAddedRow{"AgainMovesUp", {"/a/y.txt", "/a/x.txt"}, "/a/x.txt", 10,
                  {"/a/x.txt", "/a/y.txt"}},
        TAddedRow{"SamePathSpeltOtherwise", {"/a/x.txt"}, "/a/b/../x.txt", 10, {"/a/x.txt"}},
        TAddedRow{"OldestDropped", {"/1", "/2", "/3"}, "/4", 3, {"/4", "/1", "/2"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The list lives in the user settings and outlasts a form, so it is emptied before and after each
// test to keep one test's files out of the next.
class RecentFilesMenu : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        UserSettings::SetRecentFiles({});
    }
    void TearDown() override
    {
        TDocumentsFixture::TearDown();
        UserSettings::SetRecentFiles({});
    }
    // The entries as the user sees them when the menu opens.
    QList<QAction*> Entries()
    {
        // The menu is never really opened here, so its signal is sent by hand to bring the entries
        // up to date before they are read.
        emit Form().FileRecenti1->aboutToShow();
        return Form().FileRecenti1->actions();
    }
    void Open(const QString& path)
    {
        // The answer has to be queued before the action runs, since the dialog is answered from
        // this list.
        FDialogs.OpenAnswers.push_back(path);
        Choose(Form().Apri1);
    }
};

// Saving under a new name adds b.txt above a.txt and does not replace it. The text shows a number
// key and the bare file name, while the full path travels in the action's data.
TEST_F(RecentFilesMenu, ListsOpenedAndSavedFilesLatestFirst)
{
    WriteFile(Path("a.txt"), "a\r\n");
    Open(Path("a.txt"));
    FDialogs.SaveAnswers.push_back(Path("b.txt"));
    Choose(Form().Salvaconnome1);
    const QList<QAction*> entries = Entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), "&1 b.txt");
    EXPECT_EQ(entries[0]->data().toString(), Path("b.txt"));
    EXPECT_EQ(entries[1]->text(), "&2 a.txt");
    // Remembered for the next run.
    RecreateForm();
    EXPECT_EQ(Entries().size(), 2);
}

// An empty list still gives one disabled entry, so the menu is never blank. The file gone.txt is
// not created, and its entry stays listed but cannot be chosen.
TEST_F(RecentFilesMenu, MissingFilesShowDisabledAndAnEmptyListSaysSo)
{
    const QList<QAction*> none = Entries();
    ASSERT_EQ(none.size(), 1);
    EXPECT_FALSE(none[0]->isEnabled());
    UserSettings::SetRecentFiles({Path("gone.txt")});
    const QList<QAction*> entries = Entries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_FALSE(entries[0]->isEnabled());
}

// The current document is modified on purpose: opening in another tab leaves it alone, so no
// message may appear and the count goes from one to two.
TEST_F(RecentFilesMenu, ChoosingAnEntryOpensItInATabOfItsOwn)
{
    WriteFile(Path("a.txt"), "abc\r\n");
    UserSettings::SetRecentFiles({Path("a.txt")});
    Put(1, 1, "x", 16);
    Form().SetStateWord(QStringLiteral("Modificato"));
    Entries()[0]->trigger();
    EXPECT_EQ(Cell(1, 1), "a");
    EXPECT_EQ(FileName(), Path("a.txt"));
    EXPECT_TRUE(FDialogs.Messages.empty());
    EXPECT_EQ(Form().DocumentCount(), 2);
    // Chosen again, the open document comes forward.
    Form().StepTab(1);
    Entries()[0]->trigger();
    EXPECT_EQ(Form().DocumentCount(), 2);
    EXPECT_EQ(FileName(), Path("a.txt"));
}

// A file name and state word, with the whole window title they should give.
struct TTitleRow {
    const char* Name;
    const char* File;  // under the test folder; empty for none
    const char* State;
    const char* Title; // "%1" stands for nothing: titles are whole
};

void PrintTo(const TTitleRow& row, std::ostream* os) { *os << row.Name; }

class WindowTitle : public TDocumentsFixture, public ::testing::WithParamInterface<TTitleRow> {};

TEST_P(WindowTitle, ShowsTheFileNameAndTheModifiedMark)
{
    const TTitleRow& row = GetParam();
    // The native window behind windowHandle() exists only once the form has been shown.
    Form().show();
    // Without a file the name is not set at all, as in a new document.
    if (*row.File)
        Form().SetDocumentFileName(Path(QString::fromUtf8(row.File)));
    Form().SetStateWord(QString::fromUtf8(row.State));
    // Read from the native window, where Qt has already turned its "[*]" placeholder into a star
    // or nothing. NameWithMark has that same text in the file name, and there it must come through
    // unchanged.
    EXPECT_EQ(Form().windowHandle()->title(), QString::fromUtf8(row.Title));
    EXPECT_EQ(Form().windowFilePath(), *row.File ? Path(QString::fromUtf8(row.File)) : QString());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WindowTitle,
    ::testing::Values(TTitleRow{"New", "", "Nuovo", "Tesselvo v. 0.4"},
                      TTitleRow{"NewModified", "", "Modificato", "Tesselvo v. 0.4*"},
                      TTitleRow{"Opened", "pic.txt", "Non Modificato", "Tesselvo v. 0.4 - pic.txt"},
                      TTitleRow{"Modified", "pic.txt", "Modificato", "Tesselvo v. 0.4 - pic.txt*"},
                      TTitleRow{"Saved", "pic.txt", "Salvato", "Tesselvo v. 0.4 - pic.txt"},
                      TTitleRow{"NameWithMark", "a[*].txt", "Modificato",
                                "Tesselvo v. 0.4 - a[*].txt*"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One document goes through the title's changes: the star comes with the edit and goes with the
// save, and a new document drops the file name.
TEST_F(RecentFilesMenu, TitleFollowsOpenEditAndSave)
{
    Form().show();
    WriteFile(Path("pic.txt"), "abc\r\n");
    Open(Path("pic.txt"));
    EXPECT_EQ(Form().windowHandle()->title(), "Tesselvo v. 0.4 - pic.txt");
    Form().SetStateWord(QStringLiteral("Modificato"));
    EXPECT_EQ(Form().windowHandle()->title(), "Tesselvo v. 0.4 - pic.txt*");
    // The document already has a name, so no answer for a save dialog is queued.
    Choose(Form().Salva1);
    EXPECT_EQ(Form().windowHandle()->title(), "Tesselvo v. 0.4 - pic.txt");
    Choose(Form().Nuovo1);
    EXPECT_EQ(Form().windowHandle()->title(), "Tesselvo v. 0.4");
}

} // namespace
