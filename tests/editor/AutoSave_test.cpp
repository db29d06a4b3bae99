// The copy kept aside while a document is unsaved, and its recovery after
// the program was killed.
#include "AutoSaveFixture.h"
#include "PictureAccess.h"

#include "AutoSave.h"
#include "CopyInfo.h"
#include "LoadProgress.h"
#include "ColorMap.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "document/Document.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QLockFile>
#include <QProgressDialog>
#include <QSysInfo>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#include <iostream>
#include <optional>

namespace {

using TButton = TDialogs::TMsgButton;

// The killed-program test puts the data folder and the document name in its child's environment
// under these two names. The child has no fixture of its own, so it reads them back to build its
// window in the parent's temporary folder.
const char* const DataHomeVariable = "TESSELVO_TEST_DATA_HOME";
const char* const NameVariable = "TESSELVO_TEST_DOCUMENT";

// Presses "Annulla" of the open's progress dialog as soon as it shows.
class TCancelProgress {
public:
    // A timer of interval 0 fires whenever the event loop is idle, so the dialog is found once the
    // load lets events run. The window is captured by reference and has to outlive this object.
    explicit TCancelProgress(QWidget& window)
    {
        TLoadProgress::ShowAfterMs = 0;
        FPoll.setInterval(0);
        // The connection has no context object; it ends when the timer, its sender, is destroyed.
        QObject::connect(&FPoll, &QTimer::timeout, [&window] {
            for (QProgressDialog* dialog : window.findChildren<QProgressDialog*>())
                if (dialog->isVisible())
                    dialog->cancel();
        });
        FPoll.start();
    }
    // The threshold is static and outlives this object, so without this line later loads in the
    // same process would still run with 0.
    ~TCancelProgress() { TLoadProgress::ShowAfterMs = 500; }

private:
    QTimer FPoll;
};

// Lines enough for the reader to report its progress (every megabyte).
std::string LargeCopy()
{
    // 3000 lines of 800 characters plus CR LF make 3000 * 802 = 2,406,000 bytes, so a megabyte
    // mark is passed twice. The letter 'k' is what the recovery test later looks for in cell (1,
    // 1).
    std::string bytes;
    for (int r = 0; r < 3000; ++r)
        bytes += std::string(800, 'k') + "\r\n";
    return bytes;
}

TEST_F(AutoSaveTest, CopyHoldsWhatASaveWritesAndGoesWithTheSave)
{
    PaintSample();
    Form().AutoSaveNow();
    const QString copy = Form().AutoSave().CopyFile();
    ASSERT_TRUE(QFileInfo(copy).isFile());
    EXPECT_TRUE(copy.startsWith(FData.path() + "/Tesselvo/autosave/"));
    // Read before the save, because the save deletes the copy and nothing would be left to compare
    // with pic.txt.
    const std::string kept = FileBytes(copy);

    FDialogs.SaveAnswers.push_back(Path("pic.txt"));
    Choose(Form().Salvaconnome1);
    EXPECT_EQ(FileBytes(Path("pic.txt")), kept);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(Copies().isEmpty());
}

// Act receives the window and the scripted dialogs as arguments since the rows are built outside
// any fixture. It has to queue the answer to each question its command raises.
struct TDiscardRow {
    const char* Name;
    std::function<void(TFrmMain&, TScriptedDialogs&)> Act;
};

// GoogleTest finds this by its name and prints the row's name in reports; without it the raw bytes
// of the struct would be shown.
void PrintTo(const TDiscardRow& row, std::ostream* os) { *os << row.Name; }

class AutoSaveDiscard : public AutoSaveTest, public ::testing::WithParamInterface<TDiscardRow> {};

TEST_P(AutoSaveDiscard, RemovesTheCopy)
{
    PaintSample();
    Form().AutoSaveNow();
    // Without a copy to begin with, the empty folder checked at the end would prove nothing.
    ASSERT_EQ(Copies().size(), 1);
    GetParam().Act(Form(), FDialogs);
    EXPECT_TRUE(Copies().isEmpty());
}

// The last row runs no undo: it sets the state word directly, and the AutoSaveNow that follows has
// to take away the copy written before. The names given by the closing lambda become part of the
// test names, so they must be unique and hold letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, AutoSaveDiscard,
    ::testing::Values(TDiscardRow{"TabClosedWithoutSaving",
                                  [](TFrmMain& form, TScriptedDialogs& dialogs) {
                                      dialogs.MessageAnswers.push_back(TButton::No);
                                      form.ChiudiScheda1->trigger();
                                  }},
                      TDiscardRow{"CleanClose",
                                  [](TFrmMain& form, TScriptedDialogs& dialogs) {
                                      form.show();
                                      dialogs.MessageAnswers.push_back(TButton::DontSave);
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
    // The call is made directly, without the timer, so the empty folder shows that the document's
    // state decides.
    Form().AutoSaveNow();
    EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(AutoSaveTest, WrittenByTheTimerWhileModified)
{
    PaintSample();
    Form().AutoSave().Start(std::chrono::milliseconds(20));
    // qWaitFor runs the event loop, which the timer needs in order to fire; it returns as soon as
    // the copy is there and gives up after 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Copies().size() == 1; }, 5000));
}

// Both windows belong to one process, so its id alone cannot tell their copies apart.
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

// Run only by RecoveredAfterTheProgramIsKilled, as its child: a window with
// an unsaved picture kept aside, waiting to be killed.
TEST(AutoSaveChild, DISABLED_HoldsAnUnsavedPicture)
{
    // Set before the window is made, so that whenever it looks up its data folder it gets the one
    // the parent watches.
    qputenv("XDG_DATA_HOME", qgetenv(DataHomeVariable));
    TScriptedDialogs dialogs;
    TFrmMain form;
    form.SetDocumentFileName(qEnvironmentVariable(NameVariable));
    form.SELarghezza->setValue(3);
    form.SEAltezza->setValue(2);
    form.StringGrid1->SetCell(1, 1, "A");
    SetPairOf(*form.FCanvas, 1, 1, 0x41);
    form.StringGrid1->SetCell(3, 2, "\u2584");
    form.SetStateWord(QStringLiteral("Modificato"));
    form.AutoSaveNow();
    // Printed after the copy is written, so the parent may count on the file once it reads the
    // word. endl flushes; standard output is a pipe here, and the word could otherwise sit in the
    // buffer.
    std::cout << "ready" << std::endl;
    // Keeps the window alive for the parent's kill, yet lets the child end by itself after a
    // minute if the parent gave up.
    QTest::qWait(60000);
}

TEST_F(AutoSaveTest, RecoveredAfterTheProgramIsKilled)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(DataHomeVariable, FData.path());
    environment.insert(NameVariable, Path("pic.txt"));
    child.setProcessEnvironment(environment);
    // Errors go straight to the parent's own error stream, while standard output stays readable
    // for the "ready" below.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The child is this same test program, told to run a single test. The DISABLED_ prefix keeps
    // that test out of ordinary runs, hence the second argument.
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=AutoSaveChild.DISABLED_HoldsAnUnsavedPicture",
                 "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray output;
    // GoogleTest prints its own lines first and the word may arrive in pieces, so output is
    // gathered over several reads. The loop also ends when the child exits or stays silent for a
    // minute; the assertion after it then fails with what was read.
    while (!output.contains("ready") && child.waitForReadyRead(60000))
        output += child.readAllStandardOutput();
    ASSERT_TRUE(output.contains("ready")) << output.toStdString();
    ASSERT_EQ(Copies().size(), 1);
    // While the child runs, its copy is not offered.
    Form().OfferRecovery();
    EXPECT_TRUE(FDialogs.Messages.empty());

    // SIGKILL cannot be caught, so no destructor or close handler of the child gets to tidy its
    // files.
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), SIGKILL), 0);
    // Besides waiting, this collects the ended child. Until then its process id still exists in
    // the system and a check by id could take it for alive.
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    ASSERT_EQ(Copies().size(), 1);
    const QString left = Copies().at(0);

    // The window must have been shown before windowHandle() can be asked for the title below.
    Form().show();
    FDialogs.MessageAnswers.push_back(TButton::Yes);
    Form().OfferRecovery();
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FDialogs.Messages[0].Buttons,
              (std::vector<TButton>{TButton::Yes, TButton::DeleteCopy, TButton::No}));
    EXPECT_TRUE(FDialogs.Messages[0].Text.startsWith("Ripristina il disegno non salvato?\n" +
                                                     Path("pic.txt")))
        << FDialogs.Messages[0].Text.toStdString();
    EXPECT_EQ(Cell(1, 1), "A");
    EXPECT_EQ(Pair(1, 1), 0x41);
    EXPECT_EQ(Cell(3, 2), "\u2584");
    // The grid has one column and one row more than the document: a picture 3 wide and 2 high
    // gives 4 and 3.
    EXPECT_EQ(Form().StringGrid1->ColCount(), 4);
    EXPECT_EQ(Form().StringGrid1->RowCount(), 3);
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(FileName(), Path("pic.txt"));
    EXPECT_EQ(Form().windowHandle()->title(), "Tesselvo v. 0.4 - pic.txt*");
    // The copy stays until the recovered picture is saved.
    EXPECT_EQ(Copies(), QStringList{left});
    // Undo cannot make the recovered picture count as saved.
    Form().Annulla1->trigger();
    EXPECT_EQ(State(), "Modificato");
    // No file name is queued for this save: the recovered document already has its own.
    Choose(Form().Salva1);
    EXPECT_EQ(State(), "Salvato");
    EXPECT_TRUE(Copies().isEmpty());
}

// ---------------------------------------------------------------- recovery

struct TRecoveryRow {
    // More than a label: the test compares it with "Cancelled" to decide whether to press the
    // cancel button, so renaming that row changes what it runs.
    const char* Name;
    TButton Answer;
    // What happens while the question is asked (the copy, the window).
    std::function<void(const QString& copy, QWidget& window)> Meanwhile;
    // Judged by the copy's bytes after the recovery. When true, the test goes on to check that a
    // new window offers the copy again.
    bool CopyKept;
    bool Recovered;
};

void PrintTo(const TRecoveryRow& row, std::ostream* os) { *os << row.Name; }

class RecoveryOutcome : public AutoSaveTest, public ::testing::WithParamInterface<TRecoveryRow> {};

// Whatever the answer and however the read ends, the copy goes only with an
// explicit "Elimina la copia" or a save, and the window's document changes
// only when the copy was read whole.
TEST_P(RecoveryOutcome, KeepsTheCopyUntilItIsSavedOrDeleted)
{
    const TRecoveryRow& row = GetParam();
    PaintOwnDocument();
    // Taken before the recovery, to prove that a declined, cancelled or failed one leaves the
    // window's picture as it was.
    const TDocumentSnapshot own = Snapshot();
    const std::string bytes = LargeCopy();
    const QString copy = LeaveCopy(bytes, Path("pic.txt"));
    std::optional<TCancelProgress> cancel;
    FDialogs.OnMessage = [&](const QString&) {
        FDialogs.OnMessage = nullptr;
        if (row.Meanwhile)
            row.Meanwhile(copy, Form());
    };
    FDialogs.MessageAnswers.push_back(row.Answer);
    // The helper lives just for this row, and around the recovery alone, so other loads are not
    // cancelled.
    if (std::string(row.Name) == "Cancelled")
        cancel.emplace(Form());
    Form().OfferRecovery();
    cancel.reset();
    // In the other rows there is no ".away" file; the rename then returns false and changes
    // nothing.
    QFile::rename(copy + ".away", copy); // back from the failed row
    // Compares contents and not mere presence, so a shortened copy would count as lost.
    EXPECT_EQ(FileBytes(copy) == bytes, row.CopyKept);
    if (row.Recovered) {
        EXPECT_EQ(Cell(1, 1), "k");
        EXPECT_EQ(FileName(), Path("pic.txt"));
    } else {
        EXPECT_EQ(Snapshot(), own);
        EXPECT_EQ(FileName(), Path("own.txt"));
    }
    // Holds in every row: the window's own document was modified from the start, and a recovered
    // one counts as unsaved.
    EXPECT_EQ(State(), "Modificato");
    if (!row.CopyKept)
        return;
    // A copy still there is offered again at the next start.
    FDialogs.Messages.clear();
    // This applies to the recovered row too, as its picture was never saved. Answering No keeps
    // the question from changing anything.
    FDialogs.MessageAnswers.push_back(TButton::No);
    RecreateForm();
    Form().OfferRecovery();
    EXPECT_EQ(FDialogs.Messages.size(), 1u);
}

// In the "Failed" row the copy is moved away while the question is open, so the read that follows
// the Yes finds no file.
INSTANTIATE_TEST_SUITE_P(
    Answers, RecoveryOutcome,
    ::testing::Values(
        TRecoveryRow{"Declined", TButton::No, nullptr, true, false},
        TRecoveryRow{"Deleted", TButton::DeleteCopy, nullptr, false, false},
        TRecoveryRow{"Cancelled", TButton::Yes, nullptr, true, false},
        TRecoveryRow{"Failed", TButton::Yes,
                     [](const QString& copy, QWidget&) { QFile::rename(copy, copy + ".away"); }, true, false},
        TRecoveryRow{"Recovered", TButton::Yes, nullptr, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoSaveTest, CopyOlderThanItsFileOpensAsANewUntitledDocument)
{
    WriteFile(Path("pic.txt"), "newer\r\n");
    const QString copy = LeaveCopy("older\r\n", Path("pic.txt"));
    // The copy is written after pic.txt, so its time has to be set back for the file to count as
    // the newer one.
    SetAge(copy, std::chrono::minutes(5));
    FDialogs.MessageAnswers.push_back(TButton::Yes);
    Form().OfferRecovery();
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_TRUE(FDialogs.Messages[0].Text.contains("salvato dopo la copia"))
        << FDialogs.Messages[0].Text.toStdString();
    // The copy begins with 'o' and the file with 'n', so one cell tells which of them was read.
    EXPECT_EQ(Cell(1, 1), "o");
    EXPECT_EQ(FileName(), "");
    EXPECT_EQ(State(), "Modificato");
    // Saving asks for a name; the newer file stays as it is.
    FDialogs.SaveAnswers.push_back(Path("other.txt"));
    Choose(Form().Salva1);
    EXPECT_EQ(FileBytes(Path("pic.txt")), "newer\r\n");
    EXPECT_EQ(FileBytes(Path("other.txt")), "older\r\n");
    EXPECT_FALSE(QFileInfo::exists(copy));
}

class OddNames : public AutoSaveTest, public ::testing::WithParamInterface<const char*> {};

// The name in the info file comes back exactly; a save after the recovery
// writes that file and no other.
TEST_P(OddNames, ComeBackExactly)
{
    const QString name = Path(QString::fromUtf8(GetParam()));
    {
        // This window is destroyed at the end of the block without being closed by the user's
        // command, and the test relies on its copy staying behind.
        TFrmMain gone;
        gone.SetDocumentFileName(name);
        gone.StringGrid1->SetCell(1, 1, "Z");
        gone.SetStateWord(QStringLiteral("Modificato"));
        gone.AutoSaveNow();
    }
    FDialogs.MessageAnswers.push_back(TButton::Yes);
    Form().OfferRecovery();
    ASSERT_EQ(FDialogs.Messages.size(), 1u);
    EXPECT_EQ(FileName(), name);
    // Listed after the recovery and before the save, so the difference is exactly what the save
    // created. A name altered on the way would show up there as a different file.
    const QStringList before = QDir(FDir.path()).entryList(QDir::Files);
    Choose(Form().Salva1);
    QStringList written = QDir(FDir.path()).entryList(QDir::Files);
    for (const QString& file : before)
        written.removeOne(file);
    EXPECT_EQ(written, QStringList{QFileInfo(name).fileName()});
}

// The names hold line breaks, percent signs, outer spaces, brackets, a non-ASCII letter and equals
// signs, which text formats and file patterns often treat specially.
INSTANTIATE_TEST_SUITE_P(Names, OddNames,
                         ::testing::Values("two\nlines.txt", "100%25 %.txt", " spaced .txt",
                                           "caff\u00e8 [*].txt", "line\rend.txt", "=name=.txt"));

struct TLockRow {
    const char* Name;
    // "%1" is replaced by the id of the test process, which is certainly alive: with id 1234,
    // "copia-%1-1-77" becomes "copia-1234-1-77".
    const char* Stem;       // the copy's name: the process it names
    // An empty text still makes a lock file, unlike nullptr. The word "live" is not written to the
    // file: it asks for a real lock held by the test.
    const char* LockText;   // nullptr: no lock file
    int AgeMinutes;         // of the copy and the lock
    bool Offered;
};

void PrintTo(const TLockRow& row, std::ostream* os) { *os << row.Name; }

class LockJudged : public AutoSaveTest, public ::testing::WithParamInterface<TLockRow> {};

TEST_P(LockJudged, OffersTheCopyOfARunThatEnded)
{
    const TLockRow& row = GetParam();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QString stem = QString::fromLatin1(row.Stem).replace("%1", pid);
    const QString copy = LeaveCopy("x\r\n", QString(), stem);
    const QString lock = CopyFolder() + "/" + stem + ".lock";
    // Constructing the object creates no file; tryLock does, and the destructor releases a lock
    // that was taken.
    QLockFile live(lock); // a run of this machine that is alive
    if (row.LockText && std::string(row.LockText) == "live")
        ASSERT_TRUE(live.tryLock(0));
    else if (row.LockText)
        WriteFile(lock, row.LockText);
    for (const QString& file : {copy, lock})
        if (QFileInfo::exists(file))
            SetAge(file, std::chrono::minutes(row.AgeMinutes));
    // An answer is queued just for the rows that expect a question.
    if (row.Offered)
        FDialogs.MessageAnswers.push_back(TButton::DeleteCopy);
    Form().OfferRecovery();
    EXPECT_EQ(FDialogs.Messages.size(), row.Offered ? 1u : 0u);
    // A deleted copy leaves nothing behind; one not offered is untouched.
    EXPECT_EQ(QFileInfo::exists(copy), !row.Offered);
    EXPECT_EQ(QFileInfo::exists(lock), !row.Offered && row.LockText);
}

// A named process that is dead gets its copy offered at once, whatever the lock holds; 999999999
// is beyond the ids Linux hands out. With an empty lock of a live process, or a lock from another
// host, age decides: 0 minutes is not offered, 60 is. A lock really held on this machine wins over
// age, as the last row shows.
INSTANTIATE_TEST_SUITE_P(
    Locks, LockJudged,
    ::testing::Values(
        TLockRow{"NoLock", "copia-999999999-1-1", nullptr, 0, true},
        TLockRow{"EmptyOfADeadProcess", "copia-999999999-1-1", "", 0, true},
        TLockRow{"GarbageOfADeadProcess", "copia-999999999-1-1", "\x01\x02 not a lock\n", 0, true},
        TLockRow{"EmptyOfALiveProcessFresh", "copia-%1-1-77", "", 0, false},
        TLockRow{"EmptyOfALiveProcessOld", "copia-%1-1-77", "", 60, true},
        TLockRow{"AnotherHostFresh", "copia-4242-1-1", "4242\nTesselvo\naltro-computer.example\n", 0, false},
        TLockRow{"AnotherHostOld", "copia-4242-1-1", "4242\nTesselvo\naltro-computer.example\n", 60, true},
        TLockRow{"ThisHostLiveProcess", "copia-%1-1-78", "live", 60, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AutoSaveTest, LocksOfRunsThatEndedAreRemoved)
{
    QDir().mkpath(CopyFolder());
    const QString dead = CopyFolder() + "/copia-999999999-1-1.lock";
    const QString deadInfo = CopyFolder() + "/copia-999999999-1-1.info";
    // Process id, program name and host name, one to a line. The host has to be this machine,
    // since a fresh lock of another host is left alone, as the rows above show.
    WriteFile(dead, "999999999\nTesselvo\n" + QSysInfo::machineHostName().toStdString() + "\n");
    WriteFile(deadInfo, "");
    // A live window whose copy went with a save keeps its lock.
    PaintSample();
    Form().AutoSaveNow();
    Form().SetStateWord(QStringLiteral("Salvato"));
    // The lock shares the copy's name apart from the ending.
    const QString live = Form().AutoSave().CopyFile().replace(".txt", ".lock");
    ASSERT_TRUE(QFileInfo::exists(live));
    TFrmMain next;
    next.OfferRecovery();
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_FALSE(QFileInfo::exists(deadInfo));
    EXPECT_TRUE(QFileInfo::exists(live));
    EXPECT_TRUE(FDialogs.Messages.empty());
}

// ------------------------------------------------------ folders that refuse

// Writes bigger than a few bytes fail as on a full disk while it lives.
class TFullDisk {
public:
    TFullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &FSaved);
        // A write beyond the size limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it lets the write fail with an error instead, so this has to come before the
        // limit is lowered.
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = FSaved;
        // Just the soft limit goes down, because an ordinary process may raise it again up to the
        // hard one. It holds for the whole process: a file may grow to 16 bytes and the next byte
        // is refused.
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    // The reverse order of the constructor: the limit is lifted first, so that no write can meet
    // it with the default signal action back in place.
    ~TFullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &FSaved);
        std::signal(SIGXFSZ, FHandler);
    }

private:
    rlimit FSaved{};
    void (*FHandler)(int) = nullptr;
};

struct TRefusingRow {
    const char* Name;
    // Makes the data folder refuse copies; returns false when it cannot here.
    std::function<bool(AutoSaveTest&, const QString& dataHome)> Refuse;
    // Whether the copy made before the end lands in the fallback folder. It is false for the full
    // disk because the size limit covers files in every folder.
    bool FallbackTakesIt;
};

void PrintTo(const TRefusingRow& row, std::ostream* os) { *os << row.Name; }

class RefusingFolder : public AutoSaveTest, public ::testing::WithParamInterface<TRefusingRow> {
protected:
    void SetUp() override
    {
        AutoSaveTest::SetUp();
        // The temporary folder is redirected as well, so that a fallback copy placed there stays
        // within the test and is not mixed with those of other runs.
        FTmpDir.emplace(qgetenv("TMPDIR"));
        qputenv("TMPDIR", QFile::encodeName(FTemp.path()));
    }
    // The size limit and the folder's permissions are put back first, since a read-only folder
    // would refuse the deletion of its files. This also runs after a skipped test.
    void TearDown() override
    {
        FFull.reset();
        QFile::setPermissions(CopyFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        AutoSaveTest::TearDown();
        qputenv("TMPDIR", *FTmpDir);
    }

public:
    QTemporaryDir FTemp;
    std::optional<QByteArray> FTmpDir;
    // Optional so that the "Full" row alone switches it on and the test can end it before its
    // checks.
    std::optional<TFullDisk> FFull;
};

// A copy that cannot be written is told in the status bar; as the program
// is made to end no box blocks it, the copy written before stays, and what
// can go elsewhere does.
TEST_P(RefusingFolder, SaysSoAndKeepsWhatItCan)
{
    const TRefusingRow& row = GetParam();
    PaintSample();
    Form().AutoSaveNow();
    const QString copy = Form().AutoSave().CopyFile();
    const std::string before = FileBytes(copy);
    // Changes the picture after the first copy, so there is something new to write and the old
    // bytes can be told from the new.
    Put(1, 2, "N", 0x41);
    if (!row.Refuse(*this, FData.path()))
        GTEST_SKIP() << "the folder cannot be made to refuse here";
    Form().AutoSave().Start(std::chrono::milliseconds(10));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Form().FPanelLineBytes->text().startsWith("Copia di sicurezza non scritta"); }, 10000))
        << Form().FPanelLineBytes->text().toStdString();
    // Started again without an interval, so the 10 ms rhythm used to provoke the message does not
    // go on during the steps below.
    Form().AutoSave().Start();

    Form().AutoSaveBeforeEnd();
    FFull.reset();
    EXPECT_EQ(FDialogs.Messages.size(), 0u);
    // The row that replaces the folder by a file has itself removed the first copy, so the
    // comparison applies where the copy still exists.
    if (QFileInfo::exists(copy)) {
        EXPECT_EQ(FileBytes(copy), before);
    }
    const QStringList fallback = QDir(Form().AutoSave().FallbackFolder()).entryList({"*.txt"}, QDir::Files);
    EXPECT_EQ(fallback.size(), row.FallbackTakesIt ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusingFolder,
    ::testing::Values(
        TRefusingRow{"FolderCannotBeMade",
                     [](AutoSaveTest&, const QString& home) {
                         QDir(home + "/Tesselvo/autosave").removeRecursively();
                         // A plain file under the folder's name prevents a folder from being made
                         // there; it stays on disk after the object closes it.
                         QFile blocker(home + "/Tesselvo/autosave");
                         return blocker.open(QIODevice::WriteOnly);
                     },
                     true},
        TRefusingRow{"ReadOnly",
                     [](AutoSaveTest&, const QString& home) {
                         if (::geteuid() == 0)
                             return false; // root writes anyway
                         // Without write permission no file can be created in the folder, while
                         // read and execute still let the test list it and read the earlier copy.
                         return QFile::setPermissions(home + "/Tesselvo/autosave",
                                                      QFile::ReadOwner | QFile::ExeOwner);
                     },
                     true},
        TRefusingRow{"Full",
                     [](AutoSaveTest& test, const QString&) {
                         // The cast holds because the one test that calls Refuse passes a
                         // RefusingFolder.
                         static_cast<RefusingFolder&>(test).FFull.emplace();
                         return true;
                     },
                     false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

TEST_F(AutoSaveTest, EveryCopyAcceptedComesBackInATabOfItsOwn)
{
    LeaveCopy("A\r\n", Path("a.txt"), QStringLiteral("copia-999999999-1-1"));
    LeaveCopy("B\r\n", Path("b.txt"), QStringLiteral("copia-999999998-1-1"));
    FDialogs.MessageAnswers = {TButton::Yes, TButton::Yes};
    Form().OfferRecovery();
    // Two copies give two documents: the untouched one the window started with does not remain as
    // a third.
    ASSERT_EQ(Form().DocumentCount(), 2);
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        Form().TabBar->setCurrentIndex(i);
        EXPECT_EQ(State(), "Modificato");
        names << FileName();
    }
    // Sorted because the order in which the copies are offered is not part of what is tested.
    names.sort();
    EXPECT_EQ(names, (QStringList{Path("a.txt"), Path("b.txt")}));
}

TEST_F(AutoSaveTest, ALayeredDocumentIsKeptAsAProjectAndComesBackWithItsLayers)
{
    SetDocSize(3, 2);
    Put(1, 1, "A", 0x41);
    Form().NuovoLivello1->trigger();
    Form().FCanvas->Set(2, 2, TCell{U'Z', 4, 1});
    Form().AutoSaveNow();
    ASSERT_EQ(Copies().size(), 1);
    const std::string kept = FileBytes(CopyFolder() + "/" + Copies().at(0));
    // rfind with position 0 looks at the start alone, which makes this a prefix check.
    ASSERT_EQ(kept.rfind("tesselvo-project 1", 0), 0u) << kept.substr(0, 40);

    // As a run that ended would leave it.
    LeaveCopy(kept, Path("pic.txt"));
    // One answer is enough although two copies lie in the folder: the one this window just wrote
    // belongs to a live run and is not offered.
    FDialogs.MessageAnswers = {TButton::Yes};
    Form().OfferRecovery();
    // Unlike the test above, the window's own document is modified here, so it keeps its tab and
    // the recovered one is added. Layers count from 0, which makes the added layer number 1.
    ASSERT_EQ(Form().DocumentCount(), 2);
    const TLayerStack& layers = Form().Document().Layers();
    ASSERT_EQ(layers.Count(), 2);
    EXPECT_EQ(layers.Layer(1).Name, "Livello 1");
    EXPECT_EQ(layers.Layer(1).Cells.At(2, 2).Char, U'Z');
    EXPECT_EQ(Cell(1, 1), "A");
    EXPECT_EQ(State(), "Modificato");
    EXPECT_EQ(FileName(), Path("pic.txt"));
}

} // namespace
