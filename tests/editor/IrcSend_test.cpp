// Sending pictures to a real IRC server (ngIRCd on loopback ports, with a
// certificate made for the test), watched by a second connection in the
// channel that records what arrives.
#include "irc/IrcClient.h"
#include "irc/IrcSend.h"
#include "irc/IrcSendDialog.h"
#include "irc/IrcTrust.h"
#include "DocumentsFixture.h"
#include "ScriptedDialogs.h"
#include "TestIrcServer.h"

#include "DocumentFile.h"
#include "Picture.h"
#include "document/Document.h"
#include "SettingsFile.h"
#include "UserSettings.h"
#include "irc/PictureRows.h"
#include "irc/RelayRoom.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

// The recorders of both fixtures join this channel, and Login uses it unless told otherwise.
const QByteArray Channel = "#art";

// A picture of every colour 0-98, ten cells a row, as a document file holds it.
TPicture NinetyNineColours()
{
    // Columns and rows count from 1. The grid has 100 cells for 99 colours, so cell (10, 10) stays
    // as the constructor left it.
    TPicture picture(10, 10);
    // For i = 37 the cell is column 8, row 4, with the letter 'L' and the colours 37 and 61. The
    // second colour runs backwards, so each number from 0 to 98 appears once in both places.
    for (int i = 0; i < 99; ++i)
        picture.Set(i % 10 + 1, i / 10 + 1, TCell{static_cast<char32_t>('A' + i % 26), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(98 - i)});
    return picture;
}

// 100 rows of upper half blocks, two pixels of different colours a cell.
TPicture HalfBlocks()
{
    // At row 100, column 16 the two colours are 116 % 16 = 4 and 316 % 99 = 19. The first stays
    // within 0-15 while the second ranges over 0-98.
    TPicture picture(16, 100);
    for (int r = 1; r <= 100; ++r)
        for (int c = 1; c <= 16; ++c)
            picture.Set(c, r, TCell{U'\u2580', static_cast<std::uint8_t>((r + c) % 16), static_cast<std::uint8_t>((r * 3 + c) % 99)});
    return picture;
}

// Writes the picture as a document; returns its lines (without CR LF), byte for byte.
std::vector<QByteArray> WriteDocumentFile(const TPicture& picture, const QString& name)
{
    {
        // The inner block destroys the stream, which flushes and closes the file, before the same
        // name is opened for reading below.
        std::ofstream out(name.toStdString(), std::ios::binary);
        WriteDocument(out, picture, ETextEncoding::Utf8);
    }
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    // Splitting at LF leaves an empty piece after a final line end: "a\r\nb\r\n" gives "a\r",
    // "b\r" and "". That last piece is dropped, and the CR is cut from the others further down. An
    // empty last row is kept, because its piece is still "\r".
    QList<QByteArray> lines = file.readAll().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    std::vector<QByteArray> rows;
    for (QByteArray& line : lines)
        rows.push_back(line.endsWith('\r') ? line.chopped(1) : line);
    return rows;
}

// What a row arrives as: the row itself, with a reset after a last blank
// (servers trim blanks at a line's end).
std::vector<QByteArray> AsSent(const std::vector<QByteArray>& rows)
{
    // The expected text comes from the program's own RelayRoom::TextOf. Comparing with it checks
    // that rows arrive whole and in order, not that the conversion itself is right.
    std::vector<QByteArray> sent;
    for (const QByteArray& row : rows)
        sent.push_back(QByteArray::fromStdString(RelayRoom::TextOf(row.toStdString())));
    return sent;
}

// Every process's argument list, to look for a secret in.
QByteArray AllCommandLines()
{
    QByteArray all;
    // Entries of /proc that are no process, or whose process has ended meanwhile, have no cmdline
    // to open and are passed over. Arguments are separated by NUL bytes there, which does not
    // hinder a search for text inside one argument.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (cmdline.open(QIODevice::ReadOnly))
            all += cmdline.readAll() + '\n';
    }
    return all;
}

// Every file's bytes under a folder.
QByteArray AllFiles(const QString& folder)
{
    QByteArray all;
    QDir dir(folder);
    // Hidden entries are asked for explicitly, since entryInfoList leaves them out otherwise and a
    // secret in a dot file would go unnoticed. NoDotAndDotDot keeps the recursion from going round
    // in "." and "..".
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (info.isDir()) {
            all += AllFiles(info.filePath());
        } else {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                all += file.readAll();
        }
    }
    return all;
}

// Outcome of one run of the program. Status is its exit code, or -2 if it crashed or did not end
// in time; Errors is what it wrote to standard error.
struct TRun {
    int Status = -1;
    QString Errors;
};

// Gives each test its own server and a recorder already in the channel. Tests either run the
// program as a child process through RunProgram or use the client and dialog classes in this
// process; in both cases the recorder's texts show what really reached the channel.
class IrcSendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test meets the null Server
        // and Recorder.
        if (TTestIrcServer::Program().isEmpty())
            GTEST_SKIP() << "ngircd is not installed (scripts/install-deps.sh installs it): the IRC tests are skipped";
        Server = std::make_unique<TTestIrcServer>();
        ASSERT_TRUE(Server->Started()) << Server->Problem().toStdString();
        // The recorder joins before anything is sent, so it misses no row. Being first in the
        // channel also makes it the operator, which the kick test needs.
        Recorder = std::make_unique<TIrcRecorder>(Server->PlainPort(), "rec", Channel);
        ASSERT_TRUE(Recorder->Join());
    }

    // Writes the picture under a new name at each call (picture1.txt, picture2.txt), so one test
    // can hold several documents. If rows is given, it receives the file's lines to compare with
    // what arrives.
    QString Document(const TPicture& picture, std::vector<QByteArray>* rows = nullptr)
    {
        const QString name = Dir.filePath(QStringLiteral("picture%1.txt").arg(++Documents));
        const auto lines = WriteDocumentFile(picture, name);
        if (rows)
            *rows = lines;
        return name;
    }

    // Trust is kept in the user's settings file, so a program started afterwards by RunProgram
    // finds it too. The entry is for this host and port.
    void TrustTestCertificate() { IrcTrust::Trust(QStringLiteral("127.0.0.1"), Server->TlsPort(), Server->CertificateFingerprint()); }

    QString TlsAddress() const { return QStringLiteral("ircs://127.0.0.1:%1/%2").arg(Server->TlsPort()).arg(QString::fromLatin1(Channel)); }

    // Runs the program and keeps the event loop (and the recorder) going
    // meanwhile; during is called now and then while it runs.
    TRun RunProgram(const QStringList& arguments, const QByteArray& password, bool passwordOnInput = false,
                    const std::function<void()>& during = {})
    {
        // The child inherits the environment of the tests, with the changes made below. The
        // offscreen platform lets it run without a display.
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // A password variable already set in the tester's own environment is removed first.
        // Otherwise the run with the password on standard input could succeed without reading that
        // input.
        environment.remove(QStringLiteral("TESSELVO_IRC_PASSWORD"));
        if (!passwordOnInput && !password.isEmpty())
            environment.insert(QStringLiteral("TESSELVO_IRC_PASSWORD"), QString::fromLatin1(password));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TESSELVO_PROGRAM), arguments);
        process.waitForStarted(10000);
        if (passwordOnInput)
            process.write(password + '\n');
        // Closing the channel gives the program an end of input, so a read cannot wait forever.
        // QProcess closes it after the password written above has gone out.
        process.closeWriteChannel();
        // The recorder's socket lives in this process and needs the event loop, so a blocking
        // waitForFinished would stop it from recording. The condition is evaluated again and
        // again, so during must itself limit any slow work.
        const bool ended = QTest::qWaitFor(
            [&] {
                if (during)
                    during();
                return process.state() == QProcess::NotRunning;
            },
            240000);
        TRun run;
        // A crash or a timeout becomes -2, which no exit code equals, so a test that expects 0 or
        // 1 fails in both cases.
        run.Status = ended && process.exitStatus() == QProcess::NormalExit
                         ? process.exitCode()
                         : -2;
        // After four minutes the program is killed and waited for, so that none is left running
        // and standard error is read from a finished process.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        run.Errors = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // The dialog filled in as a user would for the test server's TLS port, and shown.
    void FillIn(TIrcSendDialog& dialog, int paceMs) const
    {
        dialog.ServerEdit()->setText(QStringLiteral("127.0.0.1"));
        dialog.PortBox()->setValue(Server->TlsPort());
        dialog.NickEdit()->setText(QStringLiteral("artist"));
        // The name is given without '#', while the tests expect "#art" in the status, so the
        // dialog has to add it.
        dialog.ChannelEdit()->setText(QStringLiteral("art"));
        dialog.PasswordEdit()->setText(QString::fromLatin1(TTestIrcServer::Password));
        dialog.PaceBox()->setValue(paceMs);
        dialog.show();
    }

    QTemporaryDir Dir;
    int Documents = 0;
    // Members are destroyed in reverse order, so the recorder goes before the server it is
    // connected to.
    std::unique_ptr<TTestIrcServer> Server;
    std::unique_ptr<TIrcRecorder> Recorder;
};

// No --pace is passed, so the default pace is what must get the ten rows through. The same run
// checks that the password, handed over in the environment, shows up in no command line or stored
// file.
TEST_F(IrcSendTest, CommandLineSendsA99ColourPictureOverTlsAtTheDefaultPace)
{
    TrustTestCertificate();
    std::vector<QByteArray> rows;
    const QString file = Document(NinetyNineColours(), &rows);
    const QByteArray secret = TTestIrcServer::Password;
    bool secretSeen = false;
    bool checkedWhileSending = false;
    const TRun run = RunProgram({QStringLiteral("--send-irc"), TlsAddress(), QStringLiteral("--nick"),
                                 QStringLiteral("artist"), file},
                                secret, false, [&] {
                                    // Checked while the rows arrive: no argument list and no file of ours holds it.
                                    if (!Recorder->Texts().empty() && !checkedWhileSending) {
                                        // Set before the search, so the slow walk over /proc and
                                        // the folders happens once and not at every turn of the
                                        // wait.
                                        checkedWhileSending = true;
                                        secretSeen = AllCommandLines().contains(secret) ||
                                                     AllFiles(qEnvironmentVariable("XDG_CONFIG_HOME")).contains(secret) ||
                                                     AllFiles(qEnvironmentVariable("XDG_DATA_HOME")).contains(secret) ||
                                                     AllFiles(qEnvironmentVariable("XDG_CACHE_HOME")).contains(secret);
                                    }
                                });
    EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.isEmpty()) << run.Errors.toStdString();
    // The program may have ended while its last rows are still on their way to the recorder, hence
    // the wait. The comparison after it also catches extra, missing or reordered rows.
    ASSERT_TRUE(Recorder->WaitForTexts(static_cast<int>(rows.size()), 10000));
    EXPECT_EQ(Recorder->Texts(), AsSent(rows));
    // Without this, the check below would pass even if the search had never taken place.
    EXPECT_TRUE(checkedWhileSending);
    EXPECT_FALSE(secretSeen);
    // Not kicked for flooding: the sender left with its own goodbye.
    EXPECT_TRUE(Recorder->WaitForLine(" QUIT :", 5000));
    // The wait above does not look at who left. This ties the QUIT line to artist and to a text
    // naming the program, which a server's own reason for closing would not carry.
    EXPECT_TRUE(std::any_of(Recorder->Lines().begin(), Recorder->Lines().end(), [](const QByteArray& line) {
        return line.startsWith(":artist!") && line.contains(" QUIT :") && line.contains("Tesselvo");
    }));
}

// The last argument of RunProgram sends the password through standard input and leaves the
// environment variable unset, so the login depends on the program reading that line.
TEST_F(IrcSendTest, CommandLineSendsAHalfBlockPictureOf100RowsWithThePasswordOnStandardInput)
{
    TrustTestCertificate();
    std::vector<QByteArray> rows;
    const QString file = Document(HalfBlocks(), &rows);
    ASSERT_EQ(rows.size(), 100u);
    // At 100 ms a row, 100 rows take about ten seconds at most, far inside RunProgram's limit of
    // four minutes.
    const TRun run = RunProgram({QStringLiteral("--send-irc"), TlsAddress(), QStringLiteral("--nick"),
                                 QStringLiteral("artist"), QStringLiteral("--pace"), QStringLiteral("100"), file},
                                TTestIrcServer::Password, true);
    EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
    ASSERT_TRUE(Recorder->WaitForTexts(100, 10000));
    EXPECT_EQ(Recorder->Texts(), AsSent(rows));
}

// Each case must end with status 1 and its own message. The recorder is checked once at the end,
// so a row sent by any one of them fails the test.
TEST_F(IrcSendTest, CommandLineFailuresAreToldAndSendNothing)
{
    const QString small = Document(NinetyNineColours());
    // Only row 2 is filled at first, so the message must name that row alone. Its 300 half blocks
    // take three bytes each in UTF-8, 900 bytes before any colour codes, while an IRC line holds
    // 512.
    TPicture wide(300, 2);
    for (int c = 1; c <= 300; ++c)
        wide.Set(c, 2, TCell{U'\u2580', static_cast<std::uint8_t>(c % 99), static_cast<std::uint8_t>((c + 7) % 99)});
    const QString tooWide = Document(wide);
    // With row 2 copied to row 1 both are too long, which calls for the plural message with a list
    // of rows.
    for (int c = 1; c <= 300; ++c)
        wide.Set(c, 1, wide.At(c, 2));
    const QString twiceTooWide = Document(wide);
    const QString plain = QStringLiteral("irc://127.0.0.1:%1/%2").arg(Server->PlainPort()).arg(QString::fromLatin1(Channel));
    // Trusted says whether the certificate is trusted before the run. Expected holds parts that
    // must all appear in standard error, which leaves out varying details such as the byte limit.
    struct TCase {
        QStringList Arguments;
        bool Trusted;
        QStringList Expected;
    };
    // The first case meets an unknown certificate and must show its fingerprint. The others have
    // it trusted, so that the certificate cannot be what stops them.
    const TCase cases[] = {
        {{QStringLiteral("--send-irc"), TlsAddress(), QStringLiteral("--nick"), QStringLiteral("artist"), small},
         false,
         {QStringLiteral("non è verificato"), QStringLiteral("Impronta SHA-256: ") + Server->CertificateFingerprint()}},
        {{QStringLiteral("--send-irc"), plain, QStringLiteral("--nick"), QStringLiteral("artist"), small},
         true,
         {QStringLiteral("--insecure-plain")}},
        {{QStringLiteral("--send-irc"), TlsAddress(), QStringLiteral("--nick"), QStringLiteral("artist"), tooWide},
         true,
         {QStringLiteral("La riga 2 supera i "), QStringLiteral("nessuna riga è stata inviata")}},
        {{QStringLiteral("--send-irc"), TlsAddress(), QStringLiteral("--nick"), QStringLiteral("artist"), twiceTooWide},
         true,
         {QStringLiteral("Le righe 1, 2 superano i "), QStringLiteral("nessuna riga è stata inviata")}},
        {{QStringLiteral("--send-irc"), QStringLiteral("ircs://127.0.0.1:%1/#art").arg(TTestIrcServer::FreePort()),
          QStringLiteral("--nick"), QStringLiteral("artist"), small},
         true,
         {QStringLiteral("Impossibile raggiungere il server 127.0.0.1:"), QStringLiteral(": connessione rifiutata.")}},
        {{QStringLiteral("--send-irc"), TlsAddress(), QStringLiteral("--nick"), QStringLiteral("artist"),
          QStringLiteral("--pace"), QStringLiteral("-5"), small},
         true,
         {QStringLiteral("Ritmo non valido")}},
    };
    for (const TCase& c : cases) {
        // Trust given for one case stays in the settings file, so it is removed before each run
        // and put back where the case wants it. The order of the cases then does not matter.
        TSettingsFile(UserSettings::FileName()).Remove(IrcTrust::SettingsKey(QStringLiteral("127.0.0.1"), Server->TlsPort()));
        if (c.Trusted)
            TrustTestCertificate();
        const TRun run = RunProgram(c.Arguments, TTestIrcServer::Password);
        EXPECT_EQ(run.Status, 1) << c.Arguments.join(' ').toStdString();
        for (const QString& part : c.Expected)
            EXPECT_TRUE(run.Errors.contains(part)) << run.Errors.toStdString();
    }
    // Gives a stray row time to reach the recorder; an immediate check could pass too early.
    QTest::qWait(300);
    EXPECT_TRUE(Recorder->Texts().empty());
}

TEST_F(IrcSendTest, APlainConnectionIsAllowedOnlyWhenAskedFor)
{
    const QString file = Document(NinetyNineColours());
    const TRun run = RunProgram({QStringLiteral("--send-irc"),
                                 QStringLiteral("irc://127.0.0.1:%1/%2").arg(Server->PlainPort()).arg(QString::fromLatin1(Channel)),
                                 QStringLiteral("--nick"), QStringLiteral("artist"), QStringLiteral("--pace"),
                                 QStringLiteral("0"), QStringLiteral("--insecure-plain"), file},
                                TTestIrcServer::Password);
    EXPECT_EQ(run.Status, 0) << run.Errors.toStdString();
    EXPECT_TRUE(Recorder->WaitForTexts(10, 10000));
}

// Connects and joins in this process; returns the failure's message, empty once joined.
QString Join(TIrcClient& client, int port, const TIrcLogin& login)
{
    TIrcServer server;
    server.Host = QStringLiteral("127.0.0.1");
    server.Port = port;
    // Without TLS no certificate question can come up, so the outcome depends on the login and the
    // channel alone.
    server.Tls = false;
    QString failure;
    bool ready = false;
    QObject listening; // the connections end with this function
    QObject::connect(&client, &TIrcClient::Failed, &listening, [&](const QString& message) { failure = message; });
    QObject::connect(&client, &TIrcClient::Ready, &listening, [&] { ready = true; });
    client.Open(server, login);
    // Waits for whichever signal comes first. "no answer" is not empty, so a caller that expects
    // success or a certain refusal fails with a readable text. The 20 seconds must stay longer
    // than the timeouts that IrcTimeoutTest expects the client to report itself.
    if (!QTest::qWaitFor([&] { return ready || !failure.isEmpty(); }, 20000))
        return QStringLiteral("no answer");
    return failure;
}

// Gives the right server password and no channel key. Tests of a refusal change one thing: the
// nick, the channel or the password.
TIrcLogin Login(const char* nick, const QByteArray& channel = Channel)
{
    TIrcLogin login;
    login.Nick = nick;
    login.Channel = channel.toStdString();
    login.ServerPassword = TTestIrcServer::Password;
    return login;
}

// Prepares one obstacle per case on the real server, then lets a new client run into each and
// compares the start of its message.
TEST_F(IrcSendTest, EachRefusalGivesItsMessage)
{
    // The client answers a taken nick by adding an underscore. With "rec" held by the fixture's
    // recorder and "rec_" by this one, both attempts fail. It sits in a channel of its own to stay
    // out of #art.
    TIrcRecorder other(Server->PlainPort(), "rec_", "#other");
    ASSERT_TRUE(other.Join());
    // The recorder made these channels, so it is their operator.
    struct TChannel {
        QByteArray Name;
        QByteArray Mode;
    };
    std::vector<std::unique_ptr<TIrcRecorder>> operators; // a channel lives while someone is in it
    for (const TChannel& c : {TChannel{"#banned", "+b artist!*@*"}, TChannel{"#invite", "+i"},
                              TChannel{"#keyed", "+k sesamo"}, TChannel{"#quiet", "+m"}}) {
        // The nick takes four letters of the channel's name: "#banned" gives "opbann" and "#quiet"
        // gives "opquie". The four nicks differ and stay short.
        auto op = std::make_unique<TIrcRecorder>(Server->PlainPort(), "op" + c.Name.mid(1, 4), c.Name);
        ASSERT_TRUE(op->Join());
        op->Send("MODE " + c.Name + ' ' + c.Mode);
        // The server repeats a mode change to the channel once it is in force. Without this wait a
        // client could join before the ban or the key applies.
        ASSERT_TRUE(op->WaitForLine(" MODE " + c.Name, 15000));
        operators.push_back(std::move(op));
    }
    TIrcLogin wrongPassword = Login("artist");
    wrongPassword.ServerPassword = "wrong";
    struct TCase {
        TIrcLogin Login;
        QString Expected;
    };
    // For #keyed the refusal comes from Login giving no key. In #quiet the client does get in, but
    // has no right to speak under +m, and must report that before it calls itself ready.
    const TCase cases[] = {
        {Login("averyveryverylongnick"), QStringLiteral("Il server rifiuta il nick \"averyveryverylongnick\"")},
        {Login("rec"), QStringLiteral("I nick \"rec\" e \"rec_\" sono già in uso")},
        {wrongPassword, QStringLiteral("Il server rifiuta la password")},
        {Login("artist", "#banned"), QStringLiteral("Impossibile entrare nel canale #banned: il nick è bandito (+b)")},
        {Login("artist", "#invite"), QStringLiteral("Impossibile entrare nel canale #invite: si entra solo su invito (+i)")},
        {Login("artist", "#keyed"), QStringLiteral("Impossibile entrare nel canale #keyed: la chiave del canale è errata (+k)")},
        {Login("artist", "#quiet"), QStringLiteral("Impossibile scrivere nel canale #quiet: è moderato (+m)")},
    };
    for (const TCase& c : cases) {
        TIrcClient client;
        const QString failure = Join(client, Server->PlainPort(), c.Login);
        EXPECT_TRUE(failure.startsWith(c.Expected)) << failure.toStdString() << "\nexpected: " << c.Expected.toStdString();
    }
}

// Here "rec_" is free, unlike in the test above, so the second attempt succeeds and the
// conversation must know the nick really in use.
TEST_F(IrcSendTest, ATakenNickGoesOnWithAnUnderscore)
{
    TIrcClient client;
    ASSERT_EQ(Join(client, Server->PlainPort(), Login("rec")), QString());
    EXPECT_EQ(client.Conversation().Nick(), "rec_");
}

// The recorder, as operator, kicks the sender in the middle of a send. The send has to end with a
// failure that gives the server's reason and how far it got.
TEST_F(IrcSendTest, AKickWhileSendingStopsTheSendAndSaysWhere)
{
    TIrcClient client;
    ASSERT_EQ(Join(client, Server->PlainPort(), Login("artist")), QString());
    // Comparing with exactly 2 sends the KICK once, although more rows may still arrive before the
    // server acts on it.
    Recorder->OnText = [&](const QByteArray&, const QByteArray&) {
        if (Recorder->Texts().size() == 2)
            Recorder->Send("KICK #art artist :basta");
    };
    std::vector<std::string> texts(20, "riga");
    // A burst of one row and then one every 200 ms spreads the 20 rows over almost four seconds,
    // which leaves the kick time to land well before the end.
    TIrcSend send(client, texts, TSendPace{1, 200});
    QString failure;
    bool finished = false;
    QObject::connect(&send, &TIrcSend::Failed, [&](const QString& message) { failure = message; });
    QObject::connect(&send, &TIrcSend::Finished, [&] { finished = true; });
    send.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished || !failure.isEmpty(); }, 20000));
    EXPECT_FALSE(finished);
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Espulso dal canale #art (il server dice: \"basta\")"))) << failure.toStdString();
    EXPECT_TRUE(failure.contains(QStringLiteral("Invio interrotto dopo "))) << failure.toStdString();
    // Rows on their way at the moment of the kick may count as sent without reaching the channel,
    // so both numbers get an upper bound and are not compared with each other.
    EXPECT_LT(send.Sent(), 20);
    EXPECT_LT(Recorder->Texts().size(), 20u);
}

// Follows one dialog through a first send with the certificate question, a refused second send on
// the same connection, closing, and a new dialog that reads the settings back.
TEST_F(IrcSendTest, TheDialogAsksToTrustTheCertificateSendsAndKeepsTheConnection)
{
    TScriptedDialogs dialogs;
    std::vector<std::string> rows = PictureRows(NinetyNineColours());
    // The dialog asks this function for the rows, and rows is captured by reference. The row added
    // later in the test is therefore part of the second send.
    TIrcSendDialog dialog([&](bool) { return rows; });
    ASSERT_TRUE(dialog.TlsBox()->isChecked());
    FillIn(dialog, 50);
    bool ended = false;
    QObject::connect(&dialog, &TIrcSendDialog::SendEnded, &dialog, [&] { ended = true; });

    // Answers are queued before the click, because the question is put while the test is waiting
    // for the send to end.
    dialogs.MessageAnswers = {TDialogs::TMsgButton::Yes};
    QTest::mouseClick(dialog.SendButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    EXPECT_EQ(dialog.Status(), QStringLiteral("Inviate 10 righe a #art.")) << dialog.Status().toStdString();
    ASSERT_EQ(dialogs.Messages.size(), 1u);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(Server->CertificateFingerprint()));
    // Trusting is the risky answer: Enter says no.
    EXPECT_EQ(dialogs.Messages[0].Default, TDialogs::TMsgButton::No);
    ASSERT_TRUE(Recorder->WaitForTexts(10, 10000));
    std::vector<QByteArray> expected;
    for (const std::string& row : rows)
        expected.push_back(QByteArray::fromStdString(RelayRoom::TextOf(row)));
    EXPECT_EQ(Recorder->Texts(), expected);
    // The answer Yes must have been stored, not merely used for this connection.
    EXPECT_EQ(IrcTrust::TrustedFingerprint(QStringLiteral("127.0.0.1"), Server->TlsPort()), Server->CertificateFingerprint());

    // A row the server would cut is told first; "No" sends nothing, on the same connection.
    rows.push_back(std::string(600, 'x'));
    ended = false;
    dialogs.MessageAnswers = {TDialogs::TMsgButton::No};
    QTest::mouseClick(dialog.SendButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    // Messages keeps growing over the test: one question from the first send and one now. A second
    // question about the certificate would make it three.
    ASSERT_EQ(dialogs.Messages.size(), 2u);
    // The ten rows of the picture are followed by one of 600 bytes, more than the 512 of an IRC
    // line, so row 11 is the one named.
    EXPECT_TRUE(dialogs.Messages[1].Text.startsWith(QStringLiteral("La riga 11 supera i "))) << dialogs.Messages[1].Text.toStdString();
    EXPECT_TRUE(dialogs.Messages[1].Text.endsWith(QStringLiteral("arriverebbe tagliata.\n\nInviarla tagliata?")))
        << dialogs.Messages[1].Text.toStdString();
    EXPECT_EQ(dialog.Status(), QStringLiteral("Invio annullato: nessuna riga inviata (riga troppo lunga: 11)."));
    // The count must stay at 10 after this wait: "No" holds back the ten rows that would fit as
    // well as the long one.
    QTest::qWait(300);
    EXPECT_EQ(Recorder->Texts().size(), 10u);
    // One join: the connection was kept between the sends.
    EXPECT_EQ(std::count_if(Recorder->Lines().begin(), Recorder->Lines().end(),
                            [](const QByteArray& line) { return line.startsWith(":artist!") && line.contains(" JOIN "); }),
              1);

    // Closing says goodbye; the settings but the password are remembered.
    dialog.reject();
    EXPECT_TRUE(Recorder->WaitForLine(" QUIT :", 5000));
    EXPECT_TRUE(std::any_of(Recorder->Lines().begin(), Recorder->Lines().end(), [](const QByteArray& line) {
        return line.startsWith(":artist!") && line.contains(" QUIT :") && line.contains("Tesselvo");
    }));
    const QByteArray settings = AllFiles(qEnvironmentVariable("XDG_CONFIG_HOME"));
    EXPECT_FALSE(settings.contains(TTestIrcServer::Password));
    // A second dialog takes its values from the stored settings when it is built; it is neither
    // shown nor connected.
    TIrcSendDialog again([&](bool) { return rows; });
    EXPECT_EQ(again.ServerEdit()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(again.PortBox()->value(), Server->TlsPort());
    EXPECT_EQ(again.NickEdit()->text(), QStringLiteral("artist"));
    EXPECT_EQ(again.PaceBox()->value(), 50);
    EXPECT_TRUE(again.PasswordEdit()->text().isEmpty());
}

// At 200 ms a row the 40 rows take several seconds, so a stop soon after the sixth falls in the
// middle of the send.
TEST_F(IrcSendTest, InterrompiStopsTheSendWhereItIsAndTheNextSendGoesWhole)
{
    TScriptedDialogs dialogs;
    const std::vector<std::string> rows(40, "riga");
    TIrcSendDialog dialog([&](bool) { return rows; });
    FillIn(dialog, 200);
    bool ended = false;
    QObject::connect(&dialog, &TIrcSendDialog::SendEnded, &dialog, [&] { ended = true; });

    dialogs.MessageAnswers = {TDialogs::TMsgButton::Yes};
    QTest::mouseClick(dialog.SendButton(), Qt::LeftButton);
    // The maximum is checked too, so that the value is read against this send's 40 rows and not
    // against a range the bar had before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.ProgressBar()->maximum() == 40 && dialog.ProgressBar()->value() >= 6; },
                                30000));
    ASSERT_TRUE(dialog.StopButton()->isEnabled());
    QTest::mouseClick(dialog.StopButton(), Qt::LeftButton);
    // There is no wait here: SendEnded must come while the click on the stop button is being
    // handled.
    ASSERT_TRUE(ended);
    EXPECT_FALSE(dialog.Sending());
    EXPECT_TRUE(dialog.SendButton()->isEnabled());
    const QString status = dialog.Status();
    ASSERT_TRUE(status.startsWith(QStringLiteral("Invio interrotto dopo "))) << status.toStdString();
    EXPECT_TRUE(status.endsWith(QStringLiteral(" righe di 40."))) << status.toStdString();
    // Split at spaces, "Invio interrotto dopo 7 righe di 40." has the number as field 3, counting
    // from 0. It can be above 6, since rows may go out between the wait and the click.
    const int sent = status.section(QLatin1Char(' '), 3, 3).toInt();
    EXPECT_GE(sent, 6);
    EXPECT_LT(sent, 40);
    // What was sent arrives, and nothing more after the stop.
    ASSERT_TRUE(Recorder->WaitForTexts(sent, 10000));
    // A second is time for five more rows at this pace, so a send that went on in the background
    // would be seen.
    QTest::qWait(1000);
    EXPECT_EQ(Recorder->Texts().size(), static_cast<std::size_t>(sent));

    // The connection stays: the next "Invia" sends every row.
    ended = false;
    dialog.PaceBox()->setValue(20);
    QTest::mouseClick(dialog.SendButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
    EXPECT_EQ(dialog.Status(), QStringLiteral("Inviate 40 righe a #art.")) << dialog.Status().toStdString();
    // The recorder keeps the rows of the stopped send: after a stop at 7 it must reach 47, which a
    // send resumed at row 8 would not.
    EXPECT_TRUE(Recorder->WaitForTexts(sent + 40, 10000));
}

// Without TLS the password and the picture travel in clear: the dialog asks
// first, "No" being the default, as the command line wants --insecure-plain.
TEST_F(IrcSendTest, TheDialogAsksBeforeAConnectionWithoutTls)
{
    // One answer to the warning, with the status it must lead to and the number of rows that must
    // arrive.
    struct TCase {
        const char* Name;
        TDialogs::TMsgButton Answer;
        QString Status;
        int Arrived;
    };
    const TCase cases[] = {
        {"No", TDialogs::TMsgButton::No, QStringLiteral("Invio annullato: nessuna riga inviata (connessione non cifrata)."), 0},
        {"Yes", TDialogs::TMsgButton::Yes, QStringLiteral("Inviate 3 righe a #art."), 3},
    };
    for (const TCase& c : cases) {
        TScriptedDialogs dialogs;
        const std::vector<std::string> rows(3, "riga");
        TIrcSendDialog dialog([&](bool) { return rows; });
        FillIn(dialog, 0);
        dialog.TlsBox()->setChecked(false);
        // Set after the TLS box, so this value stands whatever unticking the box does to the port.
        dialog.PortBox()->setValue(Server->PlainPort());
        bool ended = false;
        QObject::connect(&dialog, &TIrcSendDialog::SendEnded, &dialog, [&] { ended = true; });
        // The recorder lasts through both cases, so arrivals are counted from here. The scripted
        // dialogs are new in each case and start with no messages.
        const std::size_t before = Recorder->Texts().size();
        dialogs.MessageAnswers = {c.Answer};
        QTest::mouseClick(dialog.SendButton(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000)) << c.Name;
        ASSERT_EQ(dialogs.Messages.size(), 1u) << c.Name;
        EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("la password e il disegno viaggiano in chiaro")))
            << dialogs.Messages[0].Text.toStdString();
        EXPECT_TRUE(dialogs.Messages[0].Text.contains(QStringLiteral("connessione non cifrata")));
        EXPECT_EQ(dialogs.Messages[0].Default, TDialogs::TMsgButton::No) << c.Name;
        EXPECT_EQ(dialog.Status(), c.Status) << c.Name;
        if (c.Arrived > 0) {
            EXPECT_TRUE(Recorder->WaitForTexts(static_cast<int>(before) + c.Arrived, 10000)) << c.Name;
        }
        // Leaves time for rows that should not come: any at all after "No", or more than three
        // after "Yes".
        QTest::qWait(300);
        EXPECT_EQ(Recorder->Texts().size(), before + static_cast<std::size_t>(c.Arrived)) << c.Name;
        dialog.reject();
    }
    // The next dialog starts with TLS again.
    TSettingsFile(UserSettings::FileName()).Remove(QStringLiteral("IrcSend/Tls"));
    // Settings outlive the test, and the dialog remembers its port. This one was the plain port of
    // a server that ends with the test.
    TSettingsFile(UserSettings::FileName()).Remove(QStringLiteral("IrcSend/Port"));
}

// The window's send dialog with a real server to send to.
class IrcSendWindowTest : public TDocumentsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the tests work on the window it provides
        // through Form().
        TDocumentsFixture::SetUp();
        if (TTestIrcServer::Program().isEmpty())
            GTEST_SKIP() << "ngircd is not installed (scripts/install-deps.sh installs it): the IRC tests are skipped";
        Server = std::make_unique<TTestIrcServer>();
        ASSERT_TRUE(Server->Started()) << Server->Problem().toStdString();
        Recorder = std::make_unique<TIrcRecorder>(Server->PlainPort(), "rec", Channel);
        ASSERT_TRUE(Recorder->Join());
        // Trusted in advance, so that SendShown meets no certificate question and needs no
        // scripted answer.
        IrcTrust::Trust(QStringLiteral("127.0.0.1"), Server->TlsPort(), Server->CertificateFingerprint());
    }

    // Opens the dialog from the menu for the document shown.
    TIrcSendDialog& OpenDialog()
    {
        Choose(Form().InviaIrc1);
        // The dialog is found as a child of the main window, so its life is the window's and not
        // the caller's.
        auto* dialog = Form().findChild<TIrcSendDialog*>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }

    // Sends the document shown; returns the outcome the dialog shows.
    QString SendShown(TIrcSendDialog& dialog)
    {
        dialog.ServerEdit()->setText(QStringLiteral("127.0.0.1"));
        dialog.TlsBox()->setChecked(true);
        // Set after the TLS box, so that ticking the box cannot change it afterwards.
        dialog.PortBox()->setValue(Server->TlsPort());
        dialog.NickEdit()->setText(QStringLiteral("artist"));
        dialog.ChannelEdit()->setText(QStringLiteral("art"));
        dialog.PasswordEdit()->setText(QString::fromLatin1(TTestIrcServer::Password));
        dialog.PaceBox()->setValue(0);
        bool ended = false;
        // The dialog outlives this call, while the lambda refers to the local ended. The
        // connection must be cut before returning, or the next send would write to a variable that
        // is gone.
        const QMetaObject::Connection watch =
            QObject::connect(&dialog, &TIrcSendDialog::SendEnded, &dialog, [&] { ended = true; });
        QTest::mouseClick(dialog.SendButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 30000));
        QObject::disconnect(watch);
        return dialog.Status();
    }

    std::unique_ptr<TTestIrcServer> Server;
    std::unique_ptr<TIrcRecorder> Recorder;
};

// What the dialog says of a send belongs to the document sent: another
// document shown, or the dialog opened again for another one, starts
// without it.
TEST_F(IrcSendWindowTest, TheOutcomeGoesWhenAnotherDocumentIsShown)
{
    SetDocSize(3, 2);
    // Kept so that the first document can be shown again later. Its two rows are what the outcome
    // below counts.
    TDocument* first = &Form().Document();
    TIrcSendDialog& dialog = OpenDialog();
    ASSERT_EQ(SendShown(dialog), QStringLiteral("Inviate 2 righe a #art."));
    EXPECT_EQ(dialog.ProgressBar()->value(), dialog.ProgressBar()->maximum());

    // The dialog stays open while the new document replaces the first, so it has to clear its
    // outcome by itself.
    Choose(Form().Nuovo1);
    ASSERT_NE(&Form().Document(), first);
    EXPECT_EQ(dialog.Status(), QString());
    EXPECT_EQ(dialog.ProgressBar()->value(), 0);

    // One row: the outcome agrees with it.
    SetDocSize(2, 1);
    ASSERT_EQ(SendShown(dialog), QStringLiteral("Inviata 1 riga a #art."));
    dialog.reject();
    Form().ShowDocument(first);
    // Opening again gives the same dialog object, not a new one, so an empty status means that the
    // old outcome was really cleared.
    EXPECT_EQ(&OpenDialog(), &dialog);
    EXPECT_EQ(dialog.Status(), QString());
    EXPECT_EQ(dialog.ProgressBar()->value(), 0);
    // Two rows of the first document and one of the second make three.
    EXPECT_TRUE(Recorder->WaitForTexts(3, 10000));
}

// Stands in for a server that takes the connection and then says nothing,
// or welcomes the client and never lets it into the channel.
class TSilentServer {
public:
    explicit TSilentServer(bool welcomes) : FWelcomes(welcomes)
    {
        FServer.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = FServer.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                // One readyRead can bring several lines or part of one, so only complete lines are
                // taken. USER ends the client's introduction, so the welcome (001) answers that; a
                // JOIN is read and left without reply.
                while (client->canReadLine())
                    if (client->readLine().startsWith("USER ") && FWelcomes)
                        client->write(":silent.test 001 artist :Welcome\r\n");
            });
        });
    }
    int Port() const { return FServer.serverPort(); }

private:
    QTcpServer FServer;
    bool FWelcomes;
};

// Shorter waits for a test, restored afterwards.
class TShortTimeouts {
public:
    // The timeouts are static members of TIrcClient and so apply to every client in the process,
    // which is why the destructor has to put them back.
    TShortTimeouts(int connectMs, int joinMs)
    {
        TIrcClient::ConnectTimeoutMs = connectMs;
        TIrcClient::JoinTimeoutMs = joinMs;
    }
    ~TShortTimeouts()
    {
        TIrcClient::ConnectTimeoutMs = FConnect;
        TIrcClient::JoinTimeoutMs = FJoin;
    }

private:
    // These initialisers run before the constructor's body, so they save the old values before the
    // body overwrites them.
    int FConnect = TIrcClient::ConnectTimeoutMs;
    int FJoin = TIrcClient::JoinTimeoutMs;
};

// The connection has a while to open, then a longer while for the server to
// register the client and let it into the channel: a timeout names the
// while it waited.
TEST(IrcTimeoutTest, TheMessageTellsTheTimeWaited)
{
    // The two values differ so that the message shows which one was used. A loopback connection
    // opens at once, so both cases must wait out, and name, the 3 seconds.
    const TShortTimeouts timeouts(1000, 3000);
    struct TCase {
        const char* Name;
        bool Welcomes;
        QString Expected;
    };
    const TCase cases[] = {
        {"Silent", false, QStringLiteral("Il server 127.0.0.1:%1 non risponde (nessuna risposta entro 3 secondi).")},
        {"NoJoin", true, QStringLiteral("Il server 127.0.0.1:%1 non ha confermato l'ingresso nel canale #art entro 3 secondi.")},
    };
    for (const TCase& c : cases) {
        TSilentServer server(c.Welcomes);
        TIrcClient client;
        // The whole message is compared, with the server's port put in place of %1. Any other
        // text, including Join's own "no answer", fails.
        EXPECT_EQ(Join(client, server.Port(), Login("artist")), c.Expected.arg(server.Port())) << c.Name;
    }
}

} // namespace

namespace {

// Stands in for a server of the Hybrid family, which ngIRCd is not: it
// closes the link of a client that sends more than Allowed messages a
// second with "Excess Flood", as those servers do when a client's unread
// lines pass their limit.
class TFloodKickingServer {
public:
    // The sixth message within a second is the one that closes the link.
    static constexpr int Allowed = 5;

    TFloodKickingServer()
    {
        FServer.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&FServer, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = FServer.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] { Read(*client); });
        });
    }
    int Port() const { return FServer.serverPort(); }

private:
    void Read(QTcpSocket& client)
    {
        // Gives the replies a client needs to get in: the welcome, its own JOIN with the end of
        // the name list, the channel's modes and an answer to PING. Lines of other kinds, such as
        // NICK, are read and ignored.
        while (client.canReadLine()) {
            const QByteArray line = client.readLine().trimmed();
            if (line.startsWith("USER "))
                client.write(":flood.test 001 artist :Welcome\r\n");
            else if (line.startsWith("JOIN "))
                client.write(":artist!~artist@127.0.0.1 JOIN #art\r\n:flood.test 366 artist #art :End\r\n");
            else if (line.startsWith("MODE "))
                client.write(":flood.test 324 artist #art +nt\r\n");
            else if (line.startsWith("PING "))
                client.write(":flood.test PONG flood.test " + line.mid(5) + "\r\n");
            else if (line.startsWith("PRIVMSG ")) {
                // The second is counted from the first message of a window, and the first message
                // after it has passed opens a new one. Six rows at once count 1 to 6, and the
                // sixth exceeds Allowed.
                if (!FClock.isValid() || FClock.elapsed() > 1000) {
                    FClock.start();
                    FCount = 0;
                }
                if (++FCount > Allowed) {
                    // disconnectFromHost closes after the pending data is written, so the client
                    // gets the reason before the end. The return leaves any lines still waiting
                    // unread.
                    client.write("ERROR :Closing Link: artist[127.0.0.1] (Excess Flood)\r\n");
                    client.disconnectFromHost();
                    return;
                }
            }
        }
    }

    // Clock and count belong to the server and not to a client, so each send under test needs a
    // server of its own.
    QTcpServer FServer;
    QElapsedTimer FClock;
    int FCount = 0;
};

// Sends rows at a pace over a plain connection; returns the failure, empty when all went.
QString SendAtPace(int port, int rows, TSendPace pace)
{
    TIrcClient client;
    TIrcLogin login = Login("artist");
    // EXPECT is used because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a QString.
    EXPECT_EQ(Join(client, port, login), QString());
    TIrcSend send(client, std::vector<std::string>(static_cast<std::size_t>(rows), "riga"), pace);
    QString failure;
    bool finished = false;
    QObject::connect(&send, &TIrcSend::Failed, [&](const QString& message) { failure = message; });
    QObject::connect(&send, &TIrcSend::Finished, [&] { finished = true; });
    send.Start();
    // "no end" is not empty, so a send that hangs cannot pass for one where all went.
    if (!QTest::qWaitFor([&] { return finished || !failure.isEmpty(); }, 30000))
        return QStringLiteral("no end");
    return failure;
}

TEST(IrcFloodTest, ATooFastPaceIsToldAsExcessFloodWhereItStopped)
{
    TFloodKickingServer server;
    // With no wait between rows, the 12 rows go out almost together and pass the limit of five.
    const QString failure = SendAtPace(server.Port(), 12, TSendPace{TSendPace::DefaultBurst, 0});
    EXPECT_TRUE(failure.startsWith(QStringLiteral(
        "Il server ha chiuso la connessione perché le righe arrivavano troppo in fretta (il server dice: "
        "\"Closing Link: artist[127.0.0.1] (Excess Flood)\"): aumentare i millisecondi per riga.")))
        << failure.toStdString();
    // The number of rows sent is left open, as it depends on when the closing reaches the client.
    EXPECT_TRUE(failure.endsWith(QStringLiteral("righe di 12."))) << failure.toStdString();
    // The default pace stays within what such a server allows.
    TFloodKickingServer patient;
    // Eight rows are more than Allowed, so sending them all within a second would fail as well.
    // Success shows that the default pace spreads them out.
    EXPECT_EQ(SendAtPace(patient.Port(), 8, TSendPace{}), QString());
}

} // namespace
