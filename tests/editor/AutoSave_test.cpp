// The copy kept aside while a document is unsaved, and its recovery after
// the program was killed.
#include "PictureAccess.h"
#include "DocumentsFixture.h"

#include "AutoSave.h"
#include "ColorMap.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <iostream>
#include <optional>

namespace {

using TButton = TDialogs::TMsgButton;

const char* const DataHomeVariable = "TESSELVO_TEST_DATA_HOME";
const char* const NameVariable = "TESSELVO_TEST_DOCUMENT";

// Points the user's data folder at a folder of the test alone while it lives.
class TDataHome {
public:
    explicit TDataHome(const QString& folder) : FSaved(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder));
    }
    ~TDataHome() { qputenv("XDG_DATA_HOME", FSaved); }

private:
    QByteArray FSaved;
};

class AutoSaveTest : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        TDocumentsFixture::SetUp();
        ASSERT_TRUE(FData.isValid());
        FDataHome.emplace(FData.path());
    }
    void TearDown() override
    {
        TDocumentsFixture::TearDown();
        FDataHome.reset();
    }
    void PaintSample()
    {
        SetDocSize(3, 2);
        Put(1, 1, "A", 0x41);
        Put(2, 2, "\u2580", 0x2C);
        Form().SetStateWord(QStringLiteral("Modificato"));
    }
    QStringList Copies() const
    {
        return QDir(FData.filePath("Tesselvo/autosave")).entryList({"*.txt"}, QDir::Files);
    }

    QTemporaryDir FData;
    std::optional<TDataHome> FDataHome;
};

TEST_F(AutoSaveTest, CopyHoldsWhatASaveWritesAndGoesWithTheSave)
{
    PaintSample();
    Form().AutoSaveNow();
    const QString copy = Form().AutoSave().CopyFile();
    ASSERT_TRUE(QFileInfo(copy).isFile());
    EXPECT_TRUE(copy.startsWith(FData.path() + "/Tesselvo/autosave/"));
    const std::string kept = FileBytes(copy);

    FDialogs.SaveAnswers.push_back(Path("pic.txt"));
    Choose(Form().Salvaconnome1);
    EXPECT_EQ(FileBytes(Path("pic.txt")), kept);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(Copies().isEmpty());
}

struct TDiscardRow {
    const char* Name;
    std::function<void(TFrmMain&, TScriptedDialogs&)> Act;
};

void PrintTo(const TDiscardRow& row, std::ostream* os) { *os << row.Name; }

class AutoSaveDiscard : public AutoSaveTest, public ::testing::WithParamInterface<TDiscardRow> {};

TEST_P(AutoSaveDiscard, RemovesTheCopy)
{
    PaintSample();
    Form().AutoSaveNow();
    ASSERT_EQ(Copies().size(), 1);
    GetParam().Act(Form(), FDialogs);
    EXPECT_TRUE(Copies().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, AutoSaveDiscard,
    ::testing::Values(TDiscardRow{"New",
                                  [](TFrmMain& form, TScriptedDialogs& dialogs) {
                                      dialogs.MessageAnswers.push_back(TButton::Yes);
                                      form.Nuovo1->trigger();
                                  }},
                      TDiscardRow{"CleanClose",
                                  [](TFrmMain& form, TScriptedDialogs& dialogs) {
                                      form.show();
                                      dialogs.MessageAnswers.push_back(TButton::Ok);
                                      EXPECT_TRUE(form.close());
                                  }},
                      TDiscardRow{"UndoneToTheSavedState",
                                  [](TFrmMain& form, TScriptedDialogs&) {
                                      form.SetStateWord(QStringLiteral("Non Modificato"));
                                      form.AutoSaveNow();
                                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoSaveTest, NothingIsWrittenForAnUnmodifiedDocument)
{
    Form().AutoSaveNow();
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(AutoSaveTest, WrittenByTheTimerWhileModified)
{
    PaintSample();
    Form().AutoSave().Start(std::chrono::milliseconds(20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Copies().size() == 1; }, 5000));
}

TEST_F(AutoSaveTest, TwoWindowsNeverShareACopyNorRecoverALiveOne)
{
    PaintSample();
    Form().AutoSaveNow();
    TFrmMain other;
    other.StringGrid1->SetCell(1, 1, "B");
    other.SetStateWord(QStringLiteral("Modificato"));
    other.AutoSaveNow();
    EXPECT_NE(other.AutoSave().CopyFile(), Form().AutoSave().CopyFile());
    EXPECT_EQ(Copies().size(), 2);
    // Both runs are alive: nothing is offered (an unexpected question fails the test).
    TFrmMain third;
    third.OfferRecovery();
    EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(AutoSaveTest, DeclinedCopyIsRemoved)
{
    PaintSample();
    Form().AutoSaveNow();
    {
        // A window that goes without a clean close leaves its copy.
        TFrmMain gone;
        gone.StringGrid1->SetCell(1, 1, "B");
        gone.SetStateWord(QStringLiteral("Modificato"));
        gone.AutoSaveNow();
    }
    ASSERT_EQ(Copies().size(), 2);
    FDialogs.MessageAnswers.push_back(TButton::No);
    TFrmMain next;
    next.OfferRecovery();
    EXPECT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(Copies().size(), 1); // only the live window's
    EXPECT_EQ(next.StateWord(), "Nuovo");
}

// Run only by RecoveredAfterTheProgramIsKilled, as its child: a window with
// an unsaved picture kept aside, waiting to be killed.
TEST(AutoSaveChild, DISABLED_HoldsAnUnsavedPicture)
{
    qputenv("XDG_DATA_HOME", qgetenv(DataHomeVariable));
    TScriptedDialogs dialogs;
    TFrmMain form;
    form.SetDocumentFileName(qEnvironmentVariable(NameVariable));
    form.SELarghezza->setValue(3);
    form.SEAltezza->setValue(2);
    form.StringGrid1->SetCell(1, 1, "A");
    SetPairOf(*form.FPicture, 1, 1, 0x41);
    form.StringGrid1->SetCell(3, 2, "\u2584");
    form.SetStateWord(QStringLiteral("Modificato"));
    form.AutoSaveNow();
    std::cout << "ready" << std::endl;
    QTest::qWait(60000);
}

TEST_F(AutoSaveTest, RecoveredAfterTheProgramIsKilled)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(DataHomeVariable, FData.path());
    environment.insert(NameVariable, Path("pic.txt"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=AutoSaveChild.DISABLED_HoldsAnUnsavedPicture",
                 "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    while (!output.contains("ready") && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("ready")) << output.toStdString();
    ASSERT_EQ(Copies().size(), 1);
    // While the child runs, its copy is not offered.
    Form().OfferRecovery();
    EXPECT_TRUE(FDialogs.Messages.empty());

    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(Copies().size(), 1);
    const QString left = Copies().at(0);

    Form().show();
    FDialogs.MessageAnswers.push_back(TButton::Yes);
    Form().OfferRecovery();
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_TRUE(FDialogs.Messages[0].Text.startsWith("Ripristina il disegno non salvato?\n" +
                                                     Path("pic.txt")))
        << FDialogs.Messages[0].Text.toStdString();
    EXPECT_EQ(Cell(1, 1), "A");
    EXPECT_EQ(Pair(1, 1), 0x41);
    EXPECT_EQ(Cell(3, 2), "\u2584");
    EXPECT_EQ(Form().StringGrid1->ColCount(), 4);
    EXPECT_EQ(Form().StringGrid1->RowCount(), 3);
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(FileName(), Path("pic.txt"));
    EXPECT_EQ(Form().windowHandle()->title(), "Tesselvo v. 0.4 - pic.txt*");
    // The picture is kept aside again under this run's name; the old copy is gone.
    EXPECT_EQ(Copies(), QStringList{QFileInfo(Form().AutoSave().CopyFile()).fileName()});
    EXPECT_NE(Copies().at(0), left);
    // Undo cannot make the recovered picture count as saved.
    Form().Annulla1->trigger();
    EXPECT_EQ(State(), "Modificato");
}

} // namespace
