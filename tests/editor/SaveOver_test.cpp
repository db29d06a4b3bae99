// Saving over a file the user did not name: a project beside a text file, an
// extension added to a typed name. And what the save dialog proposes for a
// document with layers.
#include "DocumentsFixture.h"

#include "document/Document.h"

#include <QAction>
#include <QFileInfo>

#include <functional>

namespace {

using TButton = TDialogs::TMsgButton;

const std::string Old = "old\r\n";

class SaveOver : public TDocumentsFixture {
protected:
    // A modified document named "foo.txt", with a second layer when asked.
    void Prepare(bool layered)
    {
        Form().SetDocumentFileName(Path("foo.txt"));
        if (layered)
            Form().NuovoLivello1->trigger();
        Paint(2, 1);
        ASSERT_EQ(State(), "Modificato");
    }
};

struct TUnchosenRow {
    const char* Name;
    bool Layered;
    const char* Existing; // the file the program's name falls on
    std::function<bool(TFrmMain&, TScriptedDialogs&)> Save; // false: the window stayed open
    std::vector<TButton> Answers;
    bool Replaced;
};

void PrintTo(const TUnchosenRow& row, std::ostream* os) { *os << row.Name; }

class UnchosenName : public SaveOver, public ::testing::WithParamInterface<TUnchosenRow> {};

// The question names the file; "No" gives the save up: the file, the
// document's name and its state stay as they were.
TEST_P(UnchosenName, IsReplacedOnlyWhenTheUserSaysSo)
{
    const TUnchosenRow& row = GetParam();
    WriteFile(Path(row.Existing), Old);
    Prepare(row.Layered);
    FDialogs.MessageAnswers = {row.Answers.begin(), row.Answers.end()};
    // Typed without its extension, where a save dialog is asked.
    FDialogs.SaveAnswers = {Path(QFileInfo(Path(row.Existing)).completeBaseName())};
    const bool closed = row.Save(Form(), FDialogs);
    EXPECT_TRUE(FDialogs.MessageTexts().contains(
        QStringLiteral("Il file \"%1\" esiste già. Sostituirlo?").arg(QString::fromUtf8(row.Existing))))
        << FDialogs.MessageTexts().join(" | ").toStdString();
    EXPECT_TRUE(FDialogs.MessageAnswers.empty());
    EXPECT_EQ(FileBytes(Path(row.Existing)) != Old, row.Replaced);
    EXPECT_EQ(closed, row.Replaced);
    if (row.Replaced) {
        EXPECT_EQ(FileName(), Path(row.Existing));
        EXPECT_EQ(State(), "Salvato");
    } else {
        EXPECT_EQ(FileName(), Path("foo.txt"));
        EXPECT_EQ(State(), "Modificato");
    }
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

bool Save(TFrmMain& form, TScriptedDialogs&)
{
    form.Salva1->trigger();
    return !form.Document().IsModified();
}

bool SaveAs(TFrmMain& form, TScriptedDialogs&)
{
    form.Salvaconnome1->trigger();
    return !form.Document().IsModified();
}

bool Quit(TFrmMain& form, TScriptedDialogs&)
{
    return form.close();
}

INSTANTIATE_TEST_SUITE_P(
    Saves, UnchosenName,
    ::testing::Values(
        TUnchosenRow{"ProjectKept", true, "foo.tesselvo", Save, {TButton::Yes, TButton::No}, false},
        TUnchosenRow{"ProjectReplaced", true, "foo.tesselvo", Save, {TButton::Yes, TButton::Yes}, true},
        TUnchosenRow{"ProjectKeptAtSaveAll", true, "foo.tesselvo", Quit,
                     {TButton::SaveAll, TButton::Yes, TButton::No}, false},
        TUnchosenRow{"ProjectReplacedAtSaveAll", true, "foo.tesselvo", Quit,
                     {TButton::SaveAll, TButton::Yes, TButton::Yes}, true},
        // "foo" typed in the save dialog becomes "foo.tesselvo", "bar" "bar.txt".
        TUnchosenRow{"ExtensionAddedToAProject", true, "foo.tesselvo", SaveAs, {TButton::No}, false},
        TUnchosenRow{"ExtensionAddedToText", false, "bar.txt", SaveAs, {TButton::No}, false},
        TUnchosenRow{"ExtensionAddedToTextReplaced", false, "bar.txt", SaveAs, {TButton::Yes}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SaveOver, NoQuestionWhenTheProjectIsNew)
{
    Prepare(true);
    FDialogs.MessageAnswers = {TButton::Yes};
    Form().Salva1->trigger();
    EXPECT_EQ(FDialogs.Messages.size(), 1u); // only "Salvare un progetto Tesselvo?"
    EXPECT_EQ(FileName(), Path("foo.tesselvo"));
    EXPECT_EQ(State(), "Salvato");
}

// A document with layers is offered as a project: its name, its extension
// and (through the name) its filter.
TEST_F(SaveOver, SaveAsProposesAProjectForLayers)
{
    Prepare(true);
    FDialogs.SaveAnswers = {std::nullopt};
    Form().Salvaconnome1->trigger();
    EXPECT_EQ(FDialogs.SaveProposedNames, QStringList{Path("foo.tesselvo")});
    EXPECT_EQ(FDialogs.SaveDefaultExtensions, QStringList{"tesselvo"});
    EXPECT_EQ(FileName(), Path("foo.txt"));
}

} // namespace
