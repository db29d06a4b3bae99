/*
 * Drives the update window as a user would, with clicks on its buttons, against a test HTTP server
 * and dialogs whose answers are queued beforehand. A check fetches update.log from the home page
 * named in Tesselvo.ini, keeps it in the user's cache and offers the download if the release is
 * newer; a download then asks for a target and fetches the address the descriptor gave. The
 * fixture shares one folder, server, dialog script and window among its helpers, so a test first
 * arranges the server and the answers, then clicks, then looks at status line, boxes and files.
 * Hooks on the server and the dialogs look at the window while a click is still being handled.
 * Parameterised suites run the same steps over versions, archive names, failures and abort
 * answers.
 */
#include "Update.h"

#include "ProgramFolder.h"
#include "UserPlaces.h"
#include "ScriptedDialogs.h"
#include "StatusLine.h"
#include "TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using namespace std::chrono_literals;
using TAnswer = TTestHttpServer::TAnswer;

namespace {

// One box text serves for failures of the network, the address and the disk alike, so a test that
// wants to tell causes apart has to compare the status line too.
const QString ConnectionProblem =
    QStringLiteral("Problemi di connessione. Probabilmente non sei connesso a Internet.\n"
                   "Prova a eseguire l'operazione dopo esserti collegato.");
const QString Completed = QStringLiteral(
    "Il File è stato scaricato correttamente.\n"
    "Scompatta il file e dopo aver chiuso l'applicazione corrente puoi eseguire l'installazione\n"
    "Alla Prossimaaaaaaaa");
const QString NoNewVersion = QStringLiteral("Non ci sono nuove versioni");
const QString Waiting = QStringLiteral("Attendere connessione in corso...");
// Measured for its width in EveryTextFitsItsPlace; no test here waits for it as the live status.
// The text seen when the request arrives is Waiting.
const QString InProgress = QStringLiteral("Download in progress...");
// What the status line says after a failure.
const QString NoConnection = QStringLiteral("Connessione non riuscita");
const QString ServerError = QStringLiteral("Errore del server");
const QString Stalled = QStringLiteral("Trasferimento bloccato");
const QString BadAddress = QStringLiteral("Indirizzo non valido");
const QString TooLarge = QStringLiteral("File troppo grande");
const QString CannotSave = QStringLiteral("Impossibile salvare il file");
const QString Aborted = QStringLiteral("Download interrotto");
const QString AbortQuestion = QStringLiteral("Sei sicuro di voler interrompere il download?");

// Where a check keeps the descriptor: the user's cache, whatever the program folder.
QString DescriptorPath()
{
    // The name is appended without a separator, so CacheFolder() has to end in one.
    // DownloadFolder() is used the same way below.
    return UserPlaces::CacheFolder() + QStringLiteral("update.log");
}

// A missing or unreadable file gives the same empty result as an empty file, so tests that care
// about existence ask QFile or QFileInfo as well.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces what the file held. ASSERT_TRUE needs a function returning void and leaves just this
// function when it fails: the calling test goes on. The data is flushed and the file closed when
// the QFile goes out of scope, so a caller can read it back at once.
void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

// Names address as the home page in the program folder's Tesselvo.ini.
void WriteHomePage(const QTemporaryDir& folder, const QString& address)
{
    // The whole file is rewritten, so a second call replaces the address of the first. Tests do
    // this after the window exists and expect the next check to use the new address.
    WriteFile(folder.filePath("Tesselvo.ini"),
              "[Generale]\r\nHomePage=" + address.toUtf8() + "\r\n");
}

// Versions are raw bytes rather than numbers so that cases can send "0x2", "uno" or nothing at
// all. The default address is for tests that do not download; the others pass their own. With the
// defaults and one-digit versions the result is 99 bytes long, which matters for the size-limit
// tests.
QByteArray Descriptor(const QByteArray& major, const QByteArray& minor,
                      const QByteArray& name = "tesselvo-0.5.zip",
                      const QByteArray& path = "http://127.0.0.1/none")
{
    return "[Tesselvo]\r\nNomefile=" + name + "\r\nPathfile=" + path + "\r\nMajVersion=" + major +
           "\r\nMinVersion=" + minor + "\r\n";
}

// Answers like TScriptedDialogs and lets the test look at the window while a box is up.
class TWatchingDialogs : public TScriptedDialogs {
public:
    // Runs inside the window's own handler, before the scripted answer is given, so it sees the
    // state the user would see behind the box. Left empty, it is skipped, since calling an empty
    // std::function throws.
    std::function<void()> OnMessage;

    using TScriptedDialogs::MessageDlg;
    // Overriding one MessageDlg hides the base class's other overloads of that name; the using
    // line above brings them back.
    TMsgButton MessageDlg(const QString& text, TMsgKind kind, const std::vector<TMsgButton>& buttons,
                          TMsgButton defaultButton) override
    {
        if (OnMessage)
            OnMessage();
        return TScriptedDialogs::MessageDlg(text, kind, buttons, defaultButton);
    }
};

// The window with its program folder in a temporary folder whose Tesselvo.ini
// names the test server as home page.
class UpdateTest : public ::testing::Test {
protected:
    // The window is already constructed when this runs, but no check has been made, so folder,
    // home page and a clean cache are all in place before the first click. It is shown here
    // because tests use isVisible() on its children, which is false as long as the window is
    // hidden. If an assertion here fails, GoogleTest skips the test body but still calls TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SetProgramFolder(Folder.path());
        WriteHomePage(Folder, Server.BaseUrl());
        ForgetDescriptor();
        Form.show();
    }

    void TearDown() override
    {
        // One test takes away the right to write to this folder. It has to come back before the
        // QTemporaryDir member is destroyed, or the contents could not be deleted.
        QFile::setPermissions(Folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        SetProgramFolder(QString());
        ForgetDescriptor();
    }

    // The user's cache outlives a test: no check starts with an earlier one's descriptor.
    static void ForgetDescriptor()
    {
        // Two removals because the path may hold either kind of entry: a normal check leaves a
        // file, TakeDescriptorPlace leaves a folder, which QFile::remove cannot delete. The one
        // that does not apply does nothing.
        QFile::remove(DescriptorPath());
        QDir(DescriptorPath()).removeRecursively();
    }

    // For downloads meant to time out; the others keep the real time-outs, so a
    // busy machine cannot fail them.
    void ShortTimeouts()
    {
        // Call this after any check that is meant to succeed, so that the short limits apply just
        // to the transfer meant to fail. The rate is per second: 50 × 0.3 s gives the 15 bytes.
        Form.Downloader().ConnectTimeout = 300ms;
        Form.Downloader().StallTimeout = 300ms;
        Form.Downloader().MinRate = 50; // 15 bytes per 300 ms
    }

    // The click returns when the transfer is over, not when it has started: tests examine the
    // outcome on the very next line. Anything that must happen during a transfer therefore has to
    // be hooked in beforehand, through Server.OnRequest, Dialogs.OnMessage or a timer.
    void Check() { QTest::mouseClick(Form.BtnSearchUpdate, Qt::LeftButton); }
    void Download() { QTest::mouseClick(Form.BtnDownload, Qt::LeftButton); }

    // A check that finds release 0.5, whose archive lies on the server at archivePath.
    void CheckFindsNewRelease(const QString& archivePath = "/tesselvo-0.5.zip")
    {
        // The archive's address is a full URL on this test's server, so it can be built only while
        // the test runs. The archive itself is not served here; a test that downloads arranges
        // that, or leaves it out to get an error.
        Server.Serve("/update.log",
                     Descriptor("0", "5", "tesselvo-0.5.zip", Server.Url(archivePath).toUtf8()));
        Check();
        // A failed assertion leaves this helper but not the test that called it. The second one
        // also demands that no box has been recorded so far, so a test that has already caused one
        // must clear Dialogs.Messages first.
        ASSERT_TRUE(Form.BtnDownload->isEnabled());
        ASSERT_TRUE(Dialogs.Messages.empty());
    }

    QString Status() const { return Form.StaticText->text(); }

    // The files in the program folder besides the settings file.
    QStringList FolderEntries() const
    {
        // Hidden entries are listed too, so that a partial file with a dotted name would not go
        // unnoticed.
        QStringList entries =
            QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        entries.removeAll("Tesselvo.ini");
        return entries;
    }
    // The files in the user's cache folder, where the descriptor is kept.
    static QStringList CacheEntries()
    {
        return QDir(UserPlaces::CacheFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Members are built in this order and destroyed in reverse, so the window goes first, while
    // the dialogs, the server and the folder it works with still exist.
    QTemporaryDir Folder;
    TTestHttpServer Server;
    TWatchingDialogs Dialogs;
    TFrmUpdate Form;
};

TEST_F(UpdateTest, StartsHiddenWithOnlyTheCheckAvailable)
{
    // A second window, because the fixture's own has already been shown. For its children
    // isHidden() is the useful question: isVisible() is false for any child of a window not yet
    // shown, whether or not it was hidden on purpose.
    TFrmUpdate fresh;
    EXPECT_FALSE(fresh.isVisible());
    EXPECT_FALSE(fresh.isModal());
    EXPECT_EQ(fresh.windowTitle(), "Controlla aggiornamenti");
    EXPECT_EQ(fresh.size(), QSize(264, 181));
    // Equal minimum and maximum sizes mean the user cannot resize the window, which lets the rest
    // of the test rely on fixed positions.
    EXPECT_EQ(fresh.minimumSize(), fresh.maximumSize());
    EXPECT_EQ(fresh.BtnSearchUpdate->text(), "Cerca Aggiornamenti");
    EXPECT_EQ(fresh.BtnSearchUpdate->geometry(), QRect(16, 24, 233, 17));
    EXPECT_EQ(fresh.BtnDownload->text(), ">> Download Now <<");
    EXPECT_EQ(fresh.BtnDownload->geometry(), QRect(16, 72, 233, 17));
    EXPECT_FALSE(fresh.BtnDownload->isEnabled());
    EXPECT_EQ(fresh.BtnAbort->text(), "Abort Download");
    EXPECT_TRUE(fresh.BtnAbort->isHidden());
    EXPECT_TRUE(fresh.ProgressBar->isHidden());
    EXPECT_EQ(fresh.ProgressBar->width(), 80);
    EXPECT_EQ(fresh.Panel1->geometry(), QRect(0, 160, 264, 21));
    // QRect::right() is left + width - 1. In a panel 264 wide, a bar of 80 starts at 184 and its
    // last pixel is 263, flush with the panel's right edge.
    EXPECT_EQ(fresh.ProgressBar->geometry().right(), fresh.Panel1->width() - 1);
    EXPECT_EQ(fresh.StaticText->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(fresh.StaticText->text().isEmpty());
    EXPECT_TRUE(fresh.RemoteName().isEmpty());
    EXPECT_TRUE(fresh.RemotePath().isEmpty());
}

TEST_F(UpdateTest, ShowAndRaiseShowsTheSameWindowModeless)
{
    // SetUp has already shown the window, so it is hidden to make the first call really show it.
    // The second call covers a window that is already up.
    Form.hide();
    Form.ShowAndRaise();
    Form.ShowAndRaise();
    EXPECT_TRUE(Form.isVisible());
    EXPECT_FALSE(Form.isModal());
}

// One release and the status line it must lead to. Status also decides the expected state of the
// download button: whatever is not NoNewVersion must enable it.
struct TVersionCase {
    const char* Name;
    QByteArray Major;
    QByteArray Minor;
    QString Status;
    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of the bytes of the struct.
    friend void PrintTo(const TVersionCase& c, std::ostream* os) { *os << c.Name; }
};

class UpdateVersion : public UpdateTest, public ::testing::WithParamInterface<TVersionCase> {};

TEST_P(UpdateVersion, CheckShowsTheVerdictAndOffersTheDownloadOnlyForANewerRelease)
{
    const TVersionCase& c = GetParam();
    const QByteArray descriptor = Descriptor(c.Major, c.Minor);
    Server.Serve("/update.log", descriptor);

    Check();

    EXPECT_EQ(Status(), c.Status);
    EXPECT_EQ(Form.BtnDownload->isEnabled(), c.Status != NoNewVersion);
    // Exactly one request: a check must neither repeat itself nor start fetching the archive.
    EXPECT_EQ(Server.Requests(), QStringList{"/update.log"});
    // The stored copy is compared byte for byte, so the descriptor has to be saved as received,
    // line endings included.
    EXPECT_EQ(ReadFile(DescriptorPath()), descriptor);
    // Name and address are kept whatever the verdict.
    EXPECT_EQ(Form.RemoteName(), "tesselvo-0.5.zip");
    EXPECT_EQ(Form.RemotePath(), "http://127.0.0.1/none");
    // The window stays, with no box and no progress bar.
    EXPECT_TRUE(Form.isVisible());
    EXPECT_TRUE(Form.ProgressBar->isHidden());
    EXPECT_TRUE(Dialogs.Messages.empty());
}

// Versions are compared as one number, major * 100 + minor, and 0.4 counts as 4. The text shown is
// worked back from that number, so 0.150 becomes 150 and reads 1.50, while 0x2 and 0x1 give 201
// and read 2.1. In the last case 2147483700 exceeds the 32-bit maximum of 2147483647 and turns
// into -2147483596, which is below 4.
INSTANTIATE_TEST_SUITE_P(
    Releases, UpdateVersion,
    ::testing::Values(TVersionCase{"Same", "0", "4", NoNewVersion},
                      TVersionCase{"Older", "0", "3", NoNewVersion},
                      TVersionCase{"Zero", "0", "0", NoNewVersion},
                      TVersionCase{"NextMinor", "0", "5", "Ultima Versione Disponibile: 0.5"},
                      TVersionCase{"NextMajor", "1", "0", "Ultima Versione Disponibile: 1.0"},
                      TVersionCase{"TwoDigitMinor", "1", "12", "Ultima Versione Disponibile: 1.12"},
                      TVersionCase{"MinorCarries", "0", "150", "Ultima Versione Disponibile: 1.50"},
                      TVersionCase{"Hexadecimal", "0x2", "0x1", "Ultima Versione Disponibile: 2.1"},
                      // major * 100 + minor wraps around in 32 bits and turns negative.
                      TVersionCase{"WrapsAround", "21474837", "0", NoNewVersion}),
    [](const auto& info) { return info.param.Name; });

// A descriptor that names no version reads as version 0, and takes back an
// earlier offer.
class UpdateWithoutVersion : public UpdateTest, public ::testing::WithParamInterface<QByteArray> {};

// The first check enables the button, so that the second has something to withdraw; starting from
// a fresh window, a disabled button would prove nothing. Serve for a path already served has to
// replace the earlier answer.
TEST_P(UpdateWithoutVersion, SaysNoNewVersionAndDisablesTheDownload)
{
    CheckFindsNewRelease();
    Server.Serve("/update.log", GetParam());

    Check();

    EXPECT_EQ(Status(), NoNewVersion);
    EXPECT_FALSE(Form.BtnDownload->isEnabled());
    EXPECT_TRUE(Dialogs.Messages.empty());
}

// In order: an empty file, versions under another section's name, the right section without
// version keys, words in place of numbers, and empty values. None of them counts as a failure, so
// no connection box may appear.
INSTANTIATE_TEST_SUITE_P(
    Descriptors, UpdateWithoutVersion,
    ::testing::Values(QByteArray(""), QByteArray("[Altro]\r\nMajVersion=1\r\nMinVersion=0\r\n"),
                      QByteArray("[Tesselvo]\r\nNomefile=a.zip\r\nPathfile=http://x/a.zip\r\n"),
                      Descriptor("uno", "cinque"), Descriptor("", "")));

TEST_F(UpdateTest, DownloadSavesTheArchiveAnnouncesItAndHidesTheWindow)
{
    QByteArray archive(200000, 'z');
    // A pattern that does not repeat in step with power-of-two buffers: byte 4096 is 48, not 0 as
    // at the start. A block that was lost, doubled or swapped would then show in the comparison
    // below.
    for (int i = 0; i < archive.size(); ++i)
        archive[i] = static_cast<char>(i % 253);
    Server.Serve("/tesselvo-0.5.zip", archive);
    CheckFindsNewRelease();
    const QString target = Folder.filePath("chosen.zip");
    // The chosen file already exists, so the download has to replace it; the comparison with the
    // archive would fail if old bytes stayed behind.
    WriteFile(target, "an older file of the same name");
    Dialogs.SaveAnswers.push_back(target);

    QString statusAtRequest;
    bool barShownAtRequest = false;
    // Runs when the request reaches the server, while Download() below is still busy. It is set
    // after the check so that the check's own request does not trigger it. Both hooks refer to
    // locals of this test and must not run after it ends.
    Server.OnRequest = [&](const QString&) {
        statusAtRequest = Status();
        barShownAtRequest = Form.ProgressBar->isVisible();
    };
    QString statusAtBox;
    // Starts as true because false is expected: the test then fails if the box never appears and
    // the hook is not run.
    bool barShownAtBox = true, windowShownAtBox = false;
    Dialogs.OnMessage = [&] {
        statusAtBox = Status();
        barShownAtBox = Form.ProgressBar->isVisible();
        windowShownAtBox = Form.isVisible();
    };

    Download();

    EXPECT_EQ(Dialogs.SaveFilters, QStringList{"Archivi zip|.zip"});
    EXPECT_EQ(Dialogs.SaveProposedNames, QStringList{UserPlaces::DownloadFolder() + "tesselvo-0.5.zip"});
    // The third argument of the save dialog is expected to be the whole proposed name, as
    // UpdateArchiveName also checks.
    EXPECT_EQ(Dialogs.SaveDefaultExtensions, QStringList{"tesselvo-0.5.zip"});
    EXPECT_EQ(statusAtRequest, Waiting);
    EXPECT_TRUE(barShownAtRequest);

    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, Completed);
    EXPECT_EQ(Dialogs.Messages[0].Kind, TDialogs::TMsgKind::Information);
    EXPECT_EQ(Dialogs.Messages[0].Buttons, std::vector{TDialogs::TMsgButton::Ok});
    EXPECT_EQ(statusAtBox, "Completato");
    EXPECT_FALSE(barShownAtBox);
    EXPECT_TRUE(windowShownAtBox);

    EXPECT_FALSE(Form.isVisible());
    EXPECT_EQ(ReadFile(target), archive);
    // The bar keeps its final numbers after it is hidden: both range and position equal the
    // archive's size, 200000.
    EXPECT_EQ(Form.ProgressBar->maximum(), archive.size());
    EXPECT_EQ(Form.ProgressBar->value(), archive.size());

    // Shown again, it still offers the archive.
    Form.ShowAndRaise();
    EXPECT_EQ(Status(), "Completato");
    EXPECT_TRUE(Form.BtnDownload->isEnabled());
}

TEST_F(UpdateTest, CancellingTheSaveDialogChangesNothing)
{
    Server.Serve("/tesselvo-0.5.zip", "zip");
    CheckFindsNewRelease();
    // An empty optional stands for the user cancelling the dialog. The status line must keep the
    // verdict of the check, and no request for the archive may go out.
    Dialogs.SaveAnswers.push_back(std::nullopt);

    Download();

    EXPECT_EQ(Dialogs.SaveProposedNames.size(), 1);
    EXPECT_EQ(Status(), "Ultima Versione Disponibile: 0.5");
    EXPECT_TRUE(Form.ProgressBar->isHidden());
    EXPECT_EQ(Server.Requests(), QStringList{"/update.log"});
    EXPECT_TRUE(Dialogs.Messages.empty());
}

// Only the last part of the descriptor's archive name is proposed.
struct TNameCase {
    const char* Name;
    QByteArray Nomefile;
    QString Proposed;
    friend void PrintTo(const TNameCase& c, std::ostream* os) { *os << c.Name; }
};

class UpdateArchiveName : public UpdateTest, public ::testing::WithParamInterface<TNameCase> {};

TEST_P(UpdateArchiveName, ProposesABareNameInTheDownloadFolder)
{
    Server.Serve("/update.log", Descriptor("0", "5", GetParam().Nomefile));
    Check();
    Dialogs.SaveAnswers.push_back(std::nullopt);

    Download();

    // The name is kept as the descriptor gave it, separators and all; it is shortened just for the
    // dialog.
    EXPECT_EQ(Form.RemoteName(), QString::fromLatin1(GetParam().Nomefile));
    EXPECT_EQ(Dialogs.SaveProposedNames, QStringList{UserPlaces::DownloadFolder() + GetParam().Proposed});
    EXPECT_EQ(Dialogs.SaveDefaultExtensions, QStringList{GetParam().Proposed});
}

INSTANTIATE_TEST_SUITE_P(
    Names, UpdateArchiveName,
    ::testing::Values(TNameCase{"Plain", "tesselvo-0.5.zip", "tesselvo-0.5.zip"},
                      TNameCase{"WindowsParents", "..\\..\\evil.zip", "evil.zip"},
                      TNameCase{"UnixParents", "../../evil.zip", "evil.zip"},
                      TNameCase{"Absolute", "/etc/cron.d/evil", "evil"},
                      TNameCase{"Drive", "C:\\Windows\\evil.zip", "evil.zip"},
                      TNameCase{"Mixed", "a/b\\c.zip", "c.zip"}, TNameCase{"OnlyParent", "..", ""},
                      TNameCase{"TrailingSeparator", "sub/", ""}),
    [](const auto& info) { return info.param.Name; });

// Every failed check ends with the one connection box and changes nothing but
// the progress text: the button, the fields and the local copy of the earlier
// check stay.
struct TCheckFailure {
    const char* Name;
    // Stored as a function because the server and folder exist only once the test runs. It gets
    // both since some causes are a server's answer and others a changed home page.
    std::function<void(TTestHttpServer&, const QTemporaryDir&)> Arrange;
    QString StatusAfter;
    friend void PrintTo(const TCheckFailure& c, std::ostream* os) { *os << c.Name; }
};

class UpdateCheckFailure : public UpdateTest,
                           public ::testing::WithParamInterface<TCheckFailure> {};

// A successful check comes first so that there is an offer to withdraw and a stored descriptor to
// preserve. The cause is arranged and the time-outs shortened after it, so that they touch the
// second check alone.
TEST_P(UpdateCheckFailure, ShowsTheConnectionBoxAndWithdrawsTheDownload)
{
    CheckFindsNewRelease();
    const QByteArray localCopy = ReadFile(DescriptorPath());
    GetParam().Arrange(Server, Folder);
    ShortTimeouts();

    Check();

    ASSERT_EQ(Dialogs.MessageTexts(), QStringList{ConnectionProblem});
    EXPECT_EQ(Dialogs.Messages[0].Kind, TDialogs::TMsgKind::Information);
    EXPECT_EQ(Dialogs.Messages[0].Buttons, std::vector{TDialogs::TMsgButton::Ok});
    // The earlier check's archive is not offered after a check that failed.
    EXPECT_FALSE(Form.BtnDownload->isEnabled());
    // The status line says what happened; nothing looks busy.
    EXPECT_EQ(Status(), GetParam().StatusAfter);
    EXPECT_TRUE(Form.ProgressBar->isHidden());
    EXPECT_TRUE(Form.BtnAbort->isHidden());
    EXPECT_EQ(Form.RemoteName(), "tesselvo-0.5.zip");
    EXPECT_TRUE(Form.isVisible());
    // When a folder has taken the descriptor's place there is no file to compare. In the other
    // cases the copy must still be the earlier one, so a failed transfer may not write over it.
    if (QFileInfo(DescriptorPath()).isFile()) {
        EXPECT_EQ(ReadFile(DescriptorPath()), localCopy);
    }
}

// The descriptor's place in the cache is taken by a folder (root may write
// anywhere, so permissions would not do).
void TakeDescriptorPlace()
{
    QFile::remove(DescriptorPath());
    ASSERT_TRUE(QDir().mkpath(DescriptorPath()));
}

// Long enough to arrive in parts, within the descriptor's 64 KiB.
const QByteArray LongDescriptor = Descriptor("9", "9") + QByteArray(60000, ';');

INSTANTIATE_TEST_SUITE_P(
    Causes, UpdateCheckFailure,
    ::testing::Values(
        TCheckFailure{"Refused",
                      [](TTestHttpServer&, const QTemporaryDir& folder) {
                          WriteHomePage(folder, TTestHttpServer::ClosedPortUrl(""));
                      },
                      NoConnection},
        TCheckFailure{"NotFound",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          s.AnswerStatus("/update.log", 404);
                      },
                      ServerError},
        TCheckFailure{"ServerError",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          s.AnswerStatus("/update.log", 500);
                      },
                      ServerError},
        TCheckFailure{"NeverAnswers",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          s.Answer("/update.log", TAnswer::NeverAnswer);
                      },
                      Stalled},
        TCheckFailure{"StallsMidBody",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          s.Answer("/update.log", TAnswer::StallMidBody, LongDescriptor);
                      },
                      Stalled},
        TCheckFailure{"Trickles",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          // Some bytes do arrive here, but too few: a transfer below the minimum
                          // rate must count as stalled too, or a very slow server could hold the
                          // window for as long as it liked.
                          s.Stream("/update.log", TAnswer::Trickle, Descriptor("9", "9"), 100);
                      },
                      Stalled},
        TCheckFailure{"EndlessChunkedBody",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          // A chunked HTTP body does not announce its total length, so the limit
                          // has to be applied to the bytes as they arrive rather than to a header.
                          s.Stream("/update.log", TAnswer::EndlessChunked,
                                   Descriptor("9", "9") + QByteArray(1000, ';'), 1);
                      },
                      TooLarge},
        TCheckFailure{"LargerThanSixtyFourKilobytes",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          // With its 99 bytes of header lines this is 65635 bytes, 99 over the
                          // limit. The filler sits at the end, so the version could be read from
                          // the first part; the check must fail all the same.
                          s.Serve("/update.log", Descriptor("9", "9") + QByteArray(65536, ';'));
                      },
                      TooLarge},
        TCheckFailure{"DropsMidBody",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          s.Answer("/update.log", TAnswer::DropMidBody, LongDescriptor);
                      },
                      NoConnection},
        TCheckFailure{"DropsAtOnce",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          s.Answer("/update.log", TAnswer::DropAtOnce);
                      },
                      NoConnection},
        TCheckFailure{"RedirectsToFile",
                      [](TTestHttpServer& s, const QTemporaryDir&) {
                          // The first address is plain HTTP; it is the target of the redirect that
                          // must be refused. Checking the home page's scheme alone would not catch
                          // this.
                          s.Redirect("/update.log", "file:///etc/hostname");
                      },
                      BadAddress},
        TCheckFailure{"HomePageNotHttp",
                      [](TTestHttpServer&, const QTemporaryDir& folder) {
                          // The folder exists, so the refusal has to come from the scheme and not
                          // from a missing place.
                          WriteHomePage(folder, "file://" + folder.path());
                      },
                      BadAddress},
        TCheckFailure{"DescriptorPlaceNotWritable",
                      [](TTestHttpServer&, const QTemporaryDir&) { TakeDescriptorPlace(); },
                      CannotSave}),
    [](const auto& info) { return info.param.Name; });

TEST_F(UpdateTest, DescriptorOfSixtyFourKilobytesIsRead)
{
    const QByteArray descriptor = Descriptor("0", "5");
    // Filled up to exactly 65536 bytes, the largest size accepted. Together with the
    // LargerThanSixtyFourKilobytes case this fixes the limit from both sides.
    Server.Serve("/update.log", descriptor + QByteArray(65536 - descriptor.size(), ';'));
    Check();
    EXPECT_EQ(Status(), "Ultima Versione Disponibile: 0.5");
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(UpdateTest, FailedFirstCheckLeavesTheWindowAsCreated)
{
    // Replaces the home page SetUp wrote, before any check has succeeded. There is no earlier
    // state to fall back on, so the address stays empty and no descriptor file may appear.
    WriteHomePage(Folder, TTestHttpServer::ClosedPortUrl(""));
    Check();
    EXPECT_EQ(Dialogs.MessageTexts(), QStringList{ConnectionProblem});
    EXPECT_FALSE(Form.BtnDownload->isEnabled());
    EXPECT_EQ(Status(), NoConnection);
    EXPECT_TRUE(Form.RemotePath().isEmpty());
    EXPECT_FALSE(QFile::exists(DescriptorPath()));
}

// Every failed archive download ends with the connection box; the status line
// then says what happened, the progress bar is hidden, and a file already at
// the chosen place is left as it was.
struct TArchiveFailure {
    const char* Name;
    // Does two jobs: it prepares the server's answer and returns the address to put into the
    // descriptor. The address may contain the running server's URL, so it cannot be a plain value
    // in the list.
    std::function<QByteArray(TTestHttpServer&)> Pathfile;
    QString StatusAfter;
    friend void PrintTo(const TArchiveFailure& c, std::ostream* os) { *os << c.Name; }
};

class UpdateArchiveFailure : public UpdateTest,
                             public ::testing::WithParamInterface<TArchiveFailure> {};

// The check must succeed even where the address is unusable or empty: the address is judged when
// the download starts, not when the descriptor is read.
TEST_P(UpdateArchiveFailure, ShowsTheConnectionBoxAndKeepsTheWindow)
{
    const QByteArray pathfile = GetParam().Pathfile(Server);
    Server.Serve("/update.log", Descriptor("0", "5", "tesselvo-0.5.zip", pathfile));
    Check();
    ASSERT_TRUE(Form.BtnDownload->isEnabled());
    const QString target = Folder.filePath("chosen.zip");
    // With "old" in place, the test can tell that a download which fails halfway has not touched
    // the chosen file.
    WriteFile(target, "old");
    Dialogs.SaveAnswers.push_back(target);
    ShortTimeouts();

    Download();

    EXPECT_EQ(Dialogs.MessageTexts(), QStringList{ConnectionProblem});
    EXPECT_EQ(Status(), GetParam().StatusAfter);
    EXPECT_TRUE(Form.ProgressBar->isHidden());
    EXPECT_TRUE(Form.BtnAbort->isHidden());
    EXPECT_TRUE(Form.isVisible());
    // Unlike a failed check, a failed download keeps the offer, so the user can try again without
    // another check.
    EXPECT_TRUE(Form.BtnDownload->isEnabled());
    EXPECT_EQ(ReadFile(target), "old");
    // Both folders are listed in full, so a partial file left next to the target or in the cache
    // would be noticed.
    EXPECT_EQ(FolderEntries(), QStringList{"chosen.zip"});
    EXPECT_EQ(CacheEntries(), QStringList{"update.log"});
}

// Larger than the 64 KiB allowed for a descriptor; that limit must not apply to archives, as
// AbortAnsweredNoLetsTheArchiveArrive shows by fetching all 300000 bytes.
const QByteArray BigArchive(300000, 'a');

INSTANTIATE_TEST_SUITE_P(
    Causes, UpdateArchiveFailure,
    ::testing::Values(
        TArchiveFailure{
            "Refused",
            [](TTestHttpServer&) { return TTestHttpServer::ClosedPortUrl("/a.zip").toUtf8(); },
            NoConnection},
        TArchiveFailure{"NotFound",
                        [](TTestHttpServer& s) {
                            s.AnswerStatus("/a.zip", 404);
                            return s.Url("/a.zip").toUtf8();
                        },
                        ServerError},
        TArchiveFailure{"ServerError",
                        [](TTestHttpServer& s) {
                            s.AnswerStatus("/a.zip", 500);
                            return s.Url("/a.zip").toUtf8();
                        },
                        ServerError},
        TArchiveFailure{"NeverAnswers",
                        [](TTestHttpServer& s) {
                            s.Answer("/a.zip", TAnswer::NeverAnswer);
                            return s.Url("/a.zip").toUtf8();
                        },
                        Stalled},
        TArchiveFailure{"StallsMidArchive",
                        [](TTestHttpServer& s) {
                            s.Answer("/a.zip", TAnswer::StallMidBody, BigArchive);
                            return s.Url("/a.zip").toUtf8();
                        },
                        Stalled},
        TArchiveFailure{"DropsMidArchive",
                        [](TTestHttpServer& s) {
                            s.Answer("/a.zip", TAnswer::DropMidBody, BigArchive);
                            return s.Url("/a.zip").toUtf8();
                        },
                        NoConnection},
        TArchiveFailure{"RedirectsToFtp",
                        [](TTestHttpServer& s) {
                            s.Redirect("/a.zip", "ftp://127.0.0.1/a.zip");
                            return s.Url("/a.zip").toUtf8();
                        },
                        BadAddress},
        TArchiveFailure{"FtpAddress",
                        [](TTestHttpServer&) { return QByteArray("ftp://127.0.0.1/a.zip"); },
                        BadAddress},
        TArchiveFailure{"FileAddress",
                        [](TTestHttpServer&) { return QByteArray("file:///etc/hostname"); },
                        BadAddress},
        TArchiveFailure{"NoAddress", [](TTestHttpServer&) { return QByteArray(); }, BadAddress}),
    [](const auto& info) { return info.param.Name; });

TEST_F(UpdateTest, ArchiveTargetThatCannotBeWrittenFailsLikeTheNetwork)
{
    Server.Serve("/tesselvo-0.5.zip", "zip");
    CheckFindsNewRelease();
    // "plain" is a file, so nothing can be created beneath it, whatever rights the user has.
    WriteFile(Folder.filePath("plain"), "x");
    Dialogs.SaveAnswers.push_back(Folder.filePath("plain/a.zip"));

    Download();

    EXPECT_EQ(Dialogs.MessageTexts(), QStringList{ConnectionProblem});
    EXPECT_EQ(Status(), CannotSave);
    EXPECT_TRUE(Form.ProgressBar->isHidden());
    EXPECT_TRUE(Form.isVisible());
}

TEST_F(UpdateTest, CheckAfterAFailedArchiveDownloadShowsTheVerdict)
{
    // Nothing is served at this path, and the server answers it with an error. The second check
    // must replace that error in the status line with its verdict.
    CheckFindsNewRelease("/missing.zip");
    Dialogs.SaveAnswers.push_back(Folder.filePath("a.zip"));
    Download();
    ASSERT_EQ(Status(), ServerError);

    Check();

    EXPECT_TRUE(Form.ProgressBar->isHidden());
    EXPECT_EQ(Status(), "Ultima Versione Disponibile: 0.5");
    // The one box is from the failed download; the check after it must not add another.
    EXPECT_EQ(Dialogs.MessageTexts(), QStringList{ConnectionProblem});
}

TEST_F(UpdateTest, DisabledDownloadButtonAsksNothing)
{
    // No check has run, so the button is disabled and the click has no effect. An empty list of
    // proposals shows that the save dialog was not even opened.
    Download();
    EXPECT_TRUE(Dialogs.SaveProposedNames.isEmpty());
}

struct TAbortCase {
    const char* Name;
    TDialogs::TMsgButton Answer;
    // True if the answer deletes the file and clears the downloader; the expectations below are
    // all derived from it.
    bool Removes;
    friend void PrintTo(const TAbortCase& c, std::ostream* os) { *os << c.Name; }
};

class UpdateAbort : public UpdateTest, public ::testing::WithParamInterface<TAbortCase> {};

TEST_P(UpdateAbort, AsksThenRemovesTheLastFileAndStartsAfresh)
{
    Server.Serve("/tesselvo-0.5.zip", "zip");
    CheckFindsNewRelease();
    const QString target = Folder.filePath("a.zip");
    Dialogs.SaveAnswers.push_back(target);
    Download();
    ASSERT_TRUE(QFile::exists(target));
    // The finished download has recorded its own box. Without this, Messages[0] would be that one
    // and not the question.
    Dialogs.Messages.clear();
    Dialogs.MessageAnswers.push_back(GetParam().Answer);

    // Called directly because the button, and after a finished download the window too, is hidden
    // and could not be clicked. With no transfer running, Yes still deletes the last downloaded
    // file, although it is complete.
    Form.BtnAbortClick();

    ASSERT_EQ(Dialogs.MessageTexts(), QStringList{"Sei sicuro di voler interrompere il download?"});
    EXPECT_EQ(Dialogs.Messages[0].Kind, TDialogs::TMsgKind::Warning);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping and
    // would split the macro's arguments at the comma.
    EXPECT_EQ(Dialogs.Messages[0].Buttons,
              (std::vector{TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No}));
    EXPECT_EQ(QFile::exists(target), !GetParam().Removes);
    EXPECT_EQ(Form.Downloader().Filename.isEmpty(), GetParam().Removes);
    EXPECT_EQ(Form.Downloader().URL.isEmpty(), GetParam().Removes);
    // The negation is true when no progress handler is set. After No, file name, address and
    // handler must all still be there.
    EXPECT_EQ(!Form.Downloader().OnDownloadProgress, GetParam().Removes);
    EXPECT_TRUE(Form.BtnAbort->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdateAbort,
                         ::testing::Values(TAbortCase{"Yes", TDialogs::TMsgButton::Yes, true},
                                           TAbortCase{"No", TDialogs::TMsgButton::No, false}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(UpdateTest, CheckWorksAgainAfterAbort)
{
    Dialogs.MessageAnswers.push_back(TDialogs::TMsgButton::Yes);
    // Yes is answered before anything was downloaded, so there is no file to delete. The check
    // that follows must set up again whatever the abort cleared.
    Form.BtnAbortClick();
    Dialogs.Messages.clear();
    CheckFindsNewRelease();
}

// While a check or an archive download runs, "Abort Download" is shown and
// answers at once: after its warning, Yes stops the transfer with no partial
// file left and no connection box; No lets it go on.
struct TRunningAbortCase {
    const char* Name;
    bool Archive;
    TDialogs::TMsgButton Answer;
    friend void PrintTo(const TRunningAbortCase& c, std::ostream* os) { *os << c.Name; }
};

class UpdateRunningAbort : public UpdateTest,
                           public ::testing::WithParamInterface<TRunningAbortCase> {};

// Each transfer sends part of its body and then stops, so it cannot finish by itself. After Yes
// the abort must end it with no second box; after No it must run on into the stall time-out and
// report that as usual.
TEST_P(UpdateRunningAbort, StopsAStalledTransferAtOnce)
{
    const TRunningAbortCase& c = GetParam();
    const bool yes = c.Answer == TDialogs::TMsgButton::Yes;
    const QString target = c.Archive ? Folder.filePath("chosen.zip") : DescriptorPath();
    if (c.Archive) {
        CheckFindsNewRelease("/a.zip");
        Server.Answer("/a.zip", TAnswer::StallMidBody, BigArchive);
        Dialogs.SaveAnswers.push_back(target);
    } else {
        Server.Answer("/update.log", TAnswer::StallMidBody, LongDescriptor);
    }
    // Written last, because in the archive case the check has just run, and in the other case this
    // is the descriptor the aborted check must not replace.
    WriteFile(target, "old");
    // The stall time-out stays long: only the abort can end the transfer soon,
    // and for No a shorter stall ends it afterwards, well after the click.
    if (!yes) {
        ShortTimeouts();
        // Overrides the 300 ms just set. The click comes 200 ms after the request, so a 300 ms
        // limit would leave little room on a busy machine; 1500 ms leaves more than a second.
        Form.Downloader().StallTimeout = 1500ms;
    }

    bool abortShown = false;
    Dialogs.MessageAnswers.push_back(c.Answer);
    Server.OnRequest = [&](const QString&) {
        // The click is delayed so that the transfer is well under way, rather than made from
        // inside the server's own callback. The timer can fire only if the window keeps processing
        // events during the download.
        QTimer::singleShot(200, [&] {
            abortShown = Form.BtnAbort->isVisible();
            QTest::mouseClick(Form.BtnAbort, Qt::LeftButton);
        });
    };

    if (c.Archive)
        Download();
    else
        Check();

    EXPECT_TRUE(abortShown);
    ASSERT_GE(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, AbortQuestion);
    EXPECT_EQ(Dialogs.Messages[0].Kind, TDialogs::TMsgKind::Warning);
    if (yes) {
        EXPECT_EQ(Dialogs.MessageTexts(), QStringList{AbortQuestion});
        EXPECT_EQ(Status(), Aborted);
    } else {
        // The order matters: first the question, then the connection box from the stall. It shows
        // that No really let the transfer continue.
        EXPECT_EQ(Dialogs.MessageTexts(), (QStringList{AbortQuestion, ConnectionProblem}));
        EXPECT_EQ(Status(), Stalled);
    }
    EXPECT_TRUE(Form.BtnAbort->isHidden());
    EXPECT_TRUE(Form.ProgressBar->isHidden());
    EXPECT_TRUE(Form.isVisible());
    // The file that was there stays as it was, and nothing partial is left.
    EXPECT_EQ(ReadFile(target), "old");
    EXPECT_EQ(FolderEntries(), c.Archive ? QStringList{"chosen.zip"} : QStringList{});
    EXPECT_EQ(CacheEntries(), QStringList{"update.log"});
}

INSTANTIATE_TEST_SUITE_P(
    Downloads, UpdateRunningAbort,
    ::testing::Values(TRunningAbortCase{"CheckYes", false, TDialogs::TMsgButton::Yes},
                      TRunningAbortCase{"CheckNo", false, TDialogs::TMsgButton::No},
                      TRunningAbortCase{"ArchiveYes", true, TDialogs::TMsgButton::Yes},
                      TRunningAbortCase{"ArchiveNo", true, TDialogs::TMsgButton::No}),
    [](const auto& info) { return info.param.Name; });

TEST_F(UpdateTest, AbortAnsweredNoLetsTheArchiveArrive)
{
    Server.Serve("/tesselvo-0.5.zip", BigArchive);
    CheckFindsNewRelease();
    const QString target = Folder.filePath("chosen.zip");
    Dialogs.SaveAnswers.push_back(target);
    Dialogs.MessageAnswers.push_back(TDialogs::TMsgButton::No);
    // Here the click comes at once, as the request arrives, so the question is answered while the
    // download is still waiting for data. The real time-outs stay in force, and the archive must
    // then arrive whole.
    Server.OnRequest = [&](const QString&) { QTest::mouseClick(Form.BtnAbort, Qt::LeftButton); };

    Download();

    EXPECT_EQ(Dialogs.MessageTexts(), (QStringList{AbortQuestion, Completed}));
    EXPECT_EQ(ReadFile(target), BigArchive);
    EXPECT_TRUE(Form.BtnAbort->isHidden());
}

// The rest of the program takes no input during a download, and what the user
// did meanwhile is not done afterwards either.
TEST_F(UpdateTest, OtherInputIsDroppedWhileADownloadRuns)
{
    Server.Serve("/update.log", Descriptor("0", "5"));
    QWidget editor;
    auto* command = new QPushButton("command", &editor);
    int commands = 0;
    QObject::connect(command, &QPushButton::clicked, [&] { ++commands; });
    editor.show();
    // Each input would leave a trace if it got through: a second request, a counted command, or a
    // closed window. They go to the update window and to an unrelated one, since both must be
    // blocked.
    Server.OnRequest = [&](const QString&) {
        QTest::mouseClick(Form.BtnSearchUpdate, Qt::LeftButton);
        QTest::mouseClick(command, Qt::LeftButton);
        QTest::keyClick(Form.BtnSearchUpdate, Qt::Key_Space);
        QTest::keyClick(&Form, Qt::Key_Escape);
    };

    Check();
    // Gives any input that was merely held back its chance to be delivered, so that the
    // expectations below would notice it.
    QCoreApplication::processEvents();

    EXPECT_EQ(Server.Requests(), QStringList{"/update.log"});
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(commands, 0);
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Status(), "Ultima Versione Disponibile: 0.5");
}

// Every text the window shows is readable whole in its place.
TEST_F(UpdateTest, EveryTextFitsItsPlace)
{
    // Measures the text in the font the status line would choose for it, since FittingFont may
    // pick a smaller one than the label's own.
    const auto fitsWhole = [](const TStatusLine& line, const QString& text) {
        const QFont font = line.FittingFont(text);
        return QFontMetrics(font).horizontalAdvance(text) <= line.contentsRect().width();
    };
    // Shown with the bar hidden, in the window's own face.
    const QStringList texts{"Ultima Versione Disponibile: 1.12", "Ultima Versione Disponibile: 0.5",
                            "Ultima Versione Disponibile: 1.50", NoNewVersion, "Completato",
                            Waiting, InProgress, NoConnection, ServerError, Stalled, BadAddress,
                            TooLarge, CannotSave, Aborted,
                            QStringLiteral("Il server non risponde")};
    for (const QString& text : texts) {
        EXPECT_TRUE(fitsWhole(*Form.StaticText, text)) << text.toStdString();
        // Fitting is not enough here: with the full width available the text must not have been
        // shrunk.
        EXPECT_EQ(Form.StaticText->FittingFont(text), Form.StaticText->font()) << text.toStdString();
    }
    for (const QPushButton* button : {Form.BtnSearchUpdate, Form.BtnDownload, Form.BtnAbort}) {
        const QFontMetrics metrics(button->font());
        // Asks for 8 pixels more than the text itself needs, so that it does not run up to the
        // button's edges.
        EXPECT_LE(metrics.horizontalAdvance(button->text()), button->width() - 8)
            << button->text().toStdString();
        EXPECT_LE(metrics.height(), button->height()) << button->text().toStdString();
    }

    // Beside the progress bar, during an archive download.
    Server.Serve("/tesselvo-0.5.zip", "zip");
    CheckFindsNewRelease();
    Dialogs.SaveAnswers.push_back(Folder.filePath("a.zip"));
    // Expectations inside a hook that is never called would pass unnoticed; this flag, tested
    // after the download, shows that they ran.
    bool checked = false;
    Server.OnRequest = [&](const QString&) {
        checked = true;
        ASSERT_TRUE(Form.ProgressBar->isVisible());
        // right() is the last pixel inside the label, so adding one gives the first pixel after
        // it: the bar must start right there, with neither gap nor overlap.
        EXPECT_EQ(Form.StaticText->geometry().right() + 1, Form.ProgressBar->geometry().left());
        for (const QString& text : {Waiting, InProgress}) {
            EXPECT_TRUE(fitsWhole(*Form.StaticText, text)) << text.toStdString();
            // Beside the bar the label is narrower, so a smaller font is allowed, down to 7
            // points.
            EXPECT_GE(Form.StaticText->FittingFont(text).pointSizeF(), 7.0) << text.toStdString();
        }
    };
    Download();
    EXPECT_TRUE(checked);
}

TEST_F(UpdateTest, VersionOneTwelveShowsWhole)
{
    Server.Serve("/update.log", Descriptor("1", "12"));
    Check();
    EXPECT_EQ(Status(), "Ultima Versione Disponibile: 1.12");
    // Without an argument, FittingFont works on the text now shown. A two-digit minor makes the
    // verdict longer, yet it must keep the label's normal font.
    EXPECT_EQ(Form.StaticText->FittingFont(), Form.StaticText->font());
    EXPECT_LE(Form.StaticText->fontMetrics().horizontalAdvance(Status()),
              Form.StaticText->contentsRect().width());
}

// As installed into a prefix the user cannot write: the check keeps its
// descriptor in the user's cache and the archive is proposed in the user's
// download folder; nothing is written beside the program.
TEST_F(UpdateTest, WorksFromAReadOnlyProgramFolder)
{
    // Taken after SetUp has written Tesselvo.ini, so the settings file is in both lists. Comparing
    // them at the end finds a stray file even when the tests run as root, whom the missing write
    // permission does not stop.
    const QStringList before = QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ASSERT_TRUE(QFile::setPermissions(Folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup));
    Server.Serve("/tesselvo-0.5.zip", QByteArray(5000, 'z'));
    CheckFindsNewRelease();
    EXPECT_TRUE(QFileInfo(DescriptorPath()).isFile());

    // The target needs a folder of its own, because the program folder can no longer take the
    // archive.
    QTemporaryDir downloads;
    ASSERT_TRUE(downloads.isValid());
    const QString target = downloads.filePath("tesselvo-0.5.zip");
    Dialogs.SaveAnswers.push_back(target);
    Download();
    EXPECT_EQ(Dialogs.SaveProposedNames,
              QStringList{UserPlaces::DownloadFolder() + "tesselvo-0.5.zip"});
    EXPECT_FALSE(UserPlaces::DownloadFolder().startsWith(Folder.path()));
    EXPECT_EQ(QFileInfo(target).size(), 5000);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

} // namespace
