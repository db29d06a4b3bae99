/*
 * Checks the dialogs at two levels. Dialogs() returns whichever TDialogs is installed, and a
 * scripted one takes the place of the Qt one for as long as it lives, recording the messages it is
 * asked to show. The static builders of TQtDialogs return message, input and file dialogs that
 * have not been run, so the tests read their properties, or show them without waiting for an
 * answer.
 */
#include "Dialogs.h"
#include "QtDialogs.h"
#include "ScriptedDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using TButton = TDialogs::TMsgButton;
using TKind = TDialogs::TMsgKind;

// A filter alternates labels and patterns between bars. Each pair becomes "label (patterns)",
// semicolons inside the patterns become spaces, and pairs are joined by ";;". Text without a bar
// passes through as it is.
TEST(Dialogs, FilterInQtForm)
{
    struct TCase {
        QString Filter;
        QString Expected;
    };
    const std::vector<TCase> cases = {
        {"File di testo|*.txt", "File di testo (*.txt)"},
        {"Archivi zip|.zip", "Archivi zip (.zip)"},
        {"Testi|*.txt;*.log", "Testi (*.txt *.log)"},
        {"Testi|*.txt|Tutti|*.*", "Testi (*.txt);;Tutti (*.*)"},
        {"*.txt", "*.txt"},
        {"", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TQtDialogs::QtFilter(c.Filter), c.Expected) << c.Filter.toStdString();
}

TEST(Dialogs, InstalledDialogsAnswerUntilRemoved)
{
    // Read before the scripted dialogs exist, so that the last line can tell that the very same
    // object is back.
    TDialogs* real = &Dialogs();
    EXPECT_NE(dynamic_cast<TQtDialogs*>(real), nullptr);
    {
        // The constructor installs this object and its destructor puts the former one back, so the
        // inner braces set how long it answers.
        TScriptedDialogs scripted;
        EXPECT_EQ(&Dialogs(), &scripted);
        ShowFailure(QStringLiteral("Disco pieno"));
        ASSERT_EQ(scripted.Messages.size(), 1u);
        EXPECT_EQ(scripted.Messages[0].Text, QStringLiteral("Disco pieno"));
        EXPECT_EQ(scripted.Messages[0].Kind, TKind::Error);
        EXPECT_EQ(scripted.Messages[0].Buttons, std::vector<TButton>{TButton::Ok});
    }
    EXPECT_EQ(&Dialogs(), real);
}

TEST(Dialogs, MessageBoxKeepsTheButtonOrder)
{
    struct TCase {
        TKind Kind;
        QString Title;
        QMessageBox::Icon Icon;
        std::vector<TButton> Buttons;
    };
    const std::vector<TCase> cases = {
        {TKind::Information, "Information", QMessageBox::Information, {TButton::Ok}},
        {TKind::Confirmation, "Confirm", QMessageBox::Question, {TButton::Yes, TButton::No, TButton::Cancel}},
        {TKind::Warning, "Warning", QMessageBox::Warning, {TButton::No, TButton::Yes}},
        {TKind::Error, "Error", QMessageBox::Critical, {TButton::Ok, TButton::Cancel}},
    };
    for (const TCase& c : cases) {
        auto box = TQtDialogs::BuildMessageBox(QStringLiteral("Testo"), c.Kind, c.Buttons);
        EXPECT_EQ(box->windowTitle(), c.Title);
        EXPECT_EQ(box->icon(), c.Icon);
        EXPECT_EQ(box->text(), QStringLiteral("Testo"));
        // The buttons get their places from the layout when the box is shown, so their x positions
        // can be compared only after this.
        box->show();
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.Buttons.size()));
        for (qsizetype i = 1; i < buttons.size(); ++i)
            EXPECT_LT(buttons[i - 1]->x(), buttons[i]->x()) << c.Title.toStdString();
        // With no default named, Enter answers the first button and Escape the last: for Yes, No,
        // Cancel these are Yes and Cancel.
        EXPECT_EQ(box->defaultButton(), buttons.front());
        EXPECT_EQ(box->escapeButton(), buttons.back());
        box->close();
    }
}

// A risky "Sì" is not what Enter answers: the question names "No" as its
// default, the buttons keep their order and Escape still answers the last.
TEST(Dialogs, AQuestionCanDefaultToALaterButton)
{
    struct TCase {
        std::vector<TButton> Buttons;
        TButton Default;
        int DefaultAt;
    };
    // With Yes, No, Cancel and No as default, Enter answers button 1 and Escape still answers
    // Cancel, button 2.
    const std::vector<TCase> cases = {
        {{TButton::Yes, TButton::No}, TButton::No, 1},
        {{TButton::Yes, TButton::No, TButton::Cancel}, TButton::No, 1},
        {{TButton::Yes, TButton::No}, TButton::Yes, 0},
    };
    for (const TCase& c : cases) {
        auto box = TQtDialogs::BuildMessageBox(QStringLiteral("Fidarsi?"), TKind::Warning, c.Buttons, c.Default);
        box->show();
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.Buttons.size()));
        for (qsizetype i = 1; i < buttons.size(); ++i)
            EXPECT_LT(buttons[i - 1]->x(), buttons[i]->x());
        EXPECT_EQ(box->defaultButton(), buttons[c.DefaultAt]) << c.DefaultAt;
        EXPECT_EQ(box->escapeButton(), buttons.back());
        box->close();
    }
}

TEST(Dialogs, InputBoxLimitsAndSelectsTheText)
{
    struct TCase {
        int MaxLength;
        QString Default;
        int ExpectedMax;
        QString ExpectedText;
    };
    // The limit also cuts the text offered: 3 turns "Ciao" into "Cia". A limit of 0 means none, so
    // the field keeps the maximum length that a plain QLineEdit has.
    const std::vector<TCase> cases = {
        {10, "Ciao", 10, "Ciao"},
        {3, "Ciao", 3, "Cia"},
        {0, "Ciao", QLineEdit().maxLength(), "Ciao"},
    };
    for (const TCase& c : cases) {
        auto dialog = TQtDialogs::BuildInputDialog("Frase", "Modifica la frase", c.Default, c.MaxLength);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Frase"));
        EXPECT_EQ(dialog->labelText(), QStringLiteral("Modifica la frase"));
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), c.ExpectedMax);
        EXPECT_EQ(edit->text(), c.ExpectedText);
        // The whole text is selected, so the first key typed replaces it.
        EXPECT_EQ(edit->selectedText(), c.ExpectedText);
    }
}

TEST(Dialogs, FileDialogsAskNothingAndAddNoExtensionUnlessGiven)
{
    auto open = TQtDialogs::BuildOpenDialog("File di testo|*.txt");
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    // AnyFile also accepts a name that does not exist, so the dialog itself does not complain
    // about a missing file.
    EXPECT_EQ(open->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(open->nameFilters(), QStringList{"File di testo (*.txt)"});

    auto save = TQtDialogs::BuildSaveDialog("File di testo|*.txt", "disegno.txt", "");
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    // Qt's own overwrite question is switched off; a caller that wants one has to ask it.
    EXPECT_TRUE(save->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(save->defaultSuffix(), QString());

    // The third argument becomes the default suffix just as given, even when it is a whole file
    // name as here.
    auto archive = TQtDialogs::BuildSaveDialog("Archivi zip|.zip", "/tmp/tesselvo05.zip", "tesselvo05.zip");
    EXPECT_EQ(archive->defaultSuffix(), QStringLiteral("tesselvo05.zip"));
    EXPECT_EQ(archive->nameFilters(), QStringList{"Archivi zip (.zip)"});
}

// The save dialog shows the filter entry that lists the proposed name,
// else the one of the extension it adds.
TEST(Dialogs, SaveDialogShowsTheFilterOfTheNameProposed)
{
    const QString filter = "File di testo|*.txt|ANSI art|*.ans|Progetto Tesselvo|*.tesselvo";
    struct TCase {
        QString Proposed;
        QString Extension;
        QString Shown;
    };
    // The name wins over the extension and its case is ignored: "a.ANS" with "txt" shows the ANSI
    // entry. When neither the name nor an extension picks an entry, as for "a.png" with none, the
    // first one stays.
    const std::vector<TCase> cases = {
        {"/tmp/a.txt", "txt", "File di testo (*.txt)"},
        {"/tmp/a.tesselvo", "tesselvo", "Progetto Tesselvo (*.tesselvo)"},
        {"/tmp/a.ANS", "txt", "ANSI art (*.ans)"},
        {"", "tesselvo", "Progetto Tesselvo (*.tesselvo)"},
        {"/tmp/a.png", "", "File di testo (*.txt)"},
    };
    for (const TCase& c : cases) {
        auto dialog = TQtDialogs::BuildSaveDialog(filter, c.Proposed, c.Extension);
        EXPECT_EQ(dialog->selectedNameFilter(), c.Shown) << c.Proposed.toStdString();
    }
}

} // namespace
