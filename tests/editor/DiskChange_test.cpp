// Two programs, one file: a change another program saved is never lost
// without a question, before a save and when the window comes to the front.
#include "DocumentsFixture.h"

#include "DiskFile.h"
#include "StringGrid.h"
#include "document/Document.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using TButton = TDialogs::TMsgButton;

const std::string Original = "abc\r\n";
// "aXc", the "X" painted here in the default colours of a new picture's cells.
const std::string Painted = "a\x03" "1,0X\x03" "c\r\n";

class DiskChange : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        WriteFile(Same(), Original);
        Open(Form());
        FOther = std::make_unique<TFrmMain>();
        Open(*FOther);
    }
    void TearDown() override
    {
        FOther.reset();
        TDocumentsFixture::TearDown();
    }
    QString Same() const { return Path("same.txt"); }
    void Open(TFrmMain& window)
    {
        FDialogs.OpenAnswers.push_back(Same());
        window.Apri1->trigger();
        ASSERT_EQ(window.Document().FileName(), Same());
    }
    // The other window writes "Z" in the third cell and saves: the file
    // another program changed.
    void OtherSaves()
    {
        FOther->StringGrid1->SetCell(3, 1, "Z");
        FOther->SetStateWord(QStringLiteral("Modificato"));
        FOther->Salva1->trigger();
        ASSERT_EQ(FOther->StateWord(), "Salvato");
        ASSERT_EQ(FileBytes(Same()), "abZ\r\n");
    }
    // This window's own change, unsaved.
    void PaintHere() { Paint(2, 1); }
    void Save() { Form().Salva1->trigger(); }
    void Activate(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The question comes once the window is in front.
        QApplication::processEvents();
    }
    QStringList Questions() const
    {
        QStringList texts;
        for (const QString& text : FDialogs.MessageTexts())
            if (text.startsWith("Il file è stato modificato da un altro programma."))
                texts << text;
        return texts;
    }

    std::unique_ptr<TFrmMain> FOther;
};

struct TAnswerRow {
    const char* Name;
    TButton Answer;
    std::string File;      // the file afterwards
    std::string Row;       // this window's first row afterwards
    const char* State;     // this window's state word afterwards
};

void PrintTo(const TAnswerRow& row, std::ostream* os) { *os << row.Name; }

std::string FirstRow(TFrmMain& form)
{
    std::string row;
    for (int c = 1; c < form.StringGrid1->ColCount(); ++c)
        row += form.StringGrid1->Cell(c, 1);
    return row;
}

class SaveAfterAnotherSave : public DiskChange, public ::testing::WithParamInterface<TAnswerRow> {};

TEST_P(SaveAfterAnotherSave, AsksBeforeWritingOverTheChange)
{
    const TAnswerRow& row = GetParam();
    OtherSaves();
    PaintHere();
    FDialogs.MessageAnswers = {row.Answer};
    Save();
    ASSERT_EQ(Questions().size(), 1) << FDialogs.MessageTexts().join(" | ").toStdString();
    EXPECT_TRUE(Questions()[0].contains(Same()));
    EXPECT_EQ(FDialogs.Messages.back().Buttons,
              (std::vector<TButton>{TButton::Reload, TButton::Overwrite, TButton::Cancel}));
    EXPECT_EQ(FileBytes(Same()), row.File);
    EXPECT_EQ(FirstRow(Form()), row.Row);
    EXPECT_EQ(State(), row.State);
    EXPECT_EQ(FileName(), Same());
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveAfterAnotherSave,
    ::testing::Values(TAnswerRow{"Reload", TButton::Reload, "abZ\r\n", "abZ", "Non Modificato"},
                      TAnswerRow{"Overwrite", TButton::Overwrite, Painted, "aXc", "Salvato"},
                      TAnswerRow{"Cancel", TButton::Cancel, "abZ\r\n", "aXc", "Modificato"}),
    [](const auto& info) { return std::string(info.param.Name); });

class FrontAfterAnotherSave : public DiskChange, public ::testing::WithParamInterface<TAnswerRow> {};

// Coming to the front, the window asks once for each change.
TEST_P(FrontAfterAnotherSave, AsksOnceWhenTheWindowComesToTheFront)
{
    const TAnswerRow& row = GetParam();
    PaintHere();
    Activate(*FOther);
    OtherSaves();
    FDialogs.MessageAnswers = {row.Answer};
    Activate(Form());
    ASSERT_EQ(Questions().size(), 1) << FDialogs.MessageTexts().join(" | ").toStdString();
    EXPECT_TRUE(Questions()[0].contains("perde le modifiche non salvate"));
    EXPECT_EQ(FileBytes(Same()), row.File);
    EXPECT_EQ(FirstRow(Form()), row.Row);
    EXPECT_EQ(State(), row.State);

    // Back in front with no new change: no question.
    QWidget elsewhere;
    Activate(elsewhere);
    Activate(Form());
    EXPECT_EQ(Questions().size(), 1);
    EXPECT_TRUE(Failures().isEmpty()) << Failures().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FrontAfterAnotherSave,
    ::testing::Values(TAnswerRow{"Reload", TButton::Reload, "abZ\r\n", "abZ", "Non Modificato"},
                      TAnswerRow{"Overwrite", TButton::Overwrite, Painted, "aXc", "Salvato"},
                      TAnswerRow{"Cancel", TButton::Cancel, "abZ\r\n", "aXc", "Modificato"}),
    [](const auto& info) { return std::string(info.param.Name); });

// "Annulla" in front leaves the question to the save.
TEST_F(DiskChange, ACancelledQuestionComesBackAtTheSave)
{
    PaintHere();
    Activate(*FOther);
    OtherSaves();
    FDialogs.MessageAnswers = {TButton::Cancel};
    Activate(Form());
    FDialogs.MessageAnswers = {TButton::Cancel};
    Save();
    EXPECT_EQ(Questions().size(), 2);
    EXPECT_EQ(FileBytes(Same()), "abZ\r\n");
    EXPECT_EQ(State(), "Modificato");
}

// A change told at a save is not asked about again in front.
TEST_F(DiskChange, ACancelledSaveIsNotAskedAgainInFront)
{
    PaintHere();
    Activate(Form());
    OtherSaves();
    FDialogs.MessageAnswers = {TButton::Cancel};
    Save();
    QWidget elsewhere;
    Activate(elsewhere);
    Activate(Form());
    EXPECT_EQ(Questions().size(), 1);
    EXPECT_EQ(State(), "Modificato");
}

// A file written by a direct write, not by a save that replaces it.
TEST_F(DiskChange, AChangeWrittenInPlaceIsSeenToo)
{
    PaintHere();
    {
        QFile file(Same());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(2));
        ASSERT_EQ(file.write("Q"), 1); // same size, same file
    }
    FDialogs.MessageAnswers = {TButton::Cancel};
    Save();
    EXPECT_EQ(Questions().size(), 1);
    EXPECT_EQ(FileBytes(Same()), "abQ\r\n");
}

struct TNoChangeRow {
    const char* Name;
    std::function<void(DiskChange&)> Meanwhile;
};

void PrintTo(const TNoChangeRow& row, std::ostream* os) { *os << row.Name; }

class NoChange : public DiskChange, public ::testing::WithParamInterface<TNoChangeRow> {
public:
    using DiskChange::FOther;
    using DiskChange::Same;
    using DiskChange::WriteFile;
};

// What holds the same bytes is no change; a file that is gone loses nothing.
TEST_P(NoChange, SavesWithoutAQuestion)
{
    PaintHere();
    GetParam().Meanwhile(*this);
    Activate(Form());
    Save();
    EXPECT_TRUE(Questions().isEmpty()) << Questions().join(" | ").toStdString();
    EXPECT_EQ(FileBytes(Same()), Painted);
    EXPECT_EQ(State(), "Salvato");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoChange,
    ::testing::Values(
        TNoChangeRow{"Nothing", [](DiskChange&) {}},
        TNoChangeRow{"Touched",
                     [](DiskChange& t) {
                         QFile file(static_cast<NoChange&>(t).Same());
                         ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                         ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(3600),
                                                      QFileDevice::FileModificationTime));
                     }},
        TNoChangeRow{"SavedAgainUnchanged",
                     [](DiskChange& t) {
                         auto& test = static_cast<NoChange&>(t);
                         test.FOther->SetStateWord(QStringLiteral("Modificato"));
                         test.FOther->Salva1->trigger();
                     }},
        TNoChangeRow{"Removed", [](DiskChange& t) { ASSERT_TRUE(QFile::remove(static_cast<NoChange&>(t).Same())); }}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
