/*
 * Runs a real ngircd for the tests and gives them a scripted client to watch a channel with. Start
 * makes a certificate, picks two ports, writes the configuration and launches the server, then
 * waits until both ports accept connections; a test has to look at Started() before it uses them.
 * TIrcRecorder connects on construction, registers in Join, and does the rest in Read, which runs
 * from the socket's signal while the wait methods spin the event loop.
 */
#include "TestIrcServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

#include <algorithm>

namespace {

// Runs a command to its end and counts a failed start, a crash, a non-zero exit code and more than
// 30 seconds alike as failure. The two output channels are merged so that error messages reach
// problem, which is left alone on success.
bool Run(const QString& program, const QStringList& arguments, QString& problem)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        problem = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

// Tells by really connecting, so the server sees a short connection from each successful probe.
bool Listening(int port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
    return probe.waitForConnected(200);
}

} // namespace

QString TTestIrcServer::Program()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("ngircd"));
    // The system folders are often not in an ordinary user's PATH, so they are searched second.
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("ngircd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return found;
}

int TTestIrcServer::FreePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    // The listener closes on return, so nothing reserves the port from here on.
    return server.serverPort();
}

TTestIrcServer::TTestIrcServer()
{
    FStarted = Start();
}

TTestIrcServer::~TTestIrcServer()
{
    if (FServer.state() != QProcess::NotRunning) {
        // Asks first and kills after 3 seconds. The last wait lets a killed process end before
        // FServer is destroyed and, after it, the folder FDir with the files the server uses.
        FServer.terminate();
        if (!FServer.waitForFinished(3000))
            FServer.kill();
        FServer.waitForFinished(1000);
    }
}

QString TTestIrcServer::CertificateFile() const
{
    return FDir.filePath(QStringLiteral("cert.pem"));
}

bool TTestIrcServer::Start()
{
    const QString program = Program();
    if (program.isEmpty()) {
        FProblem = QStringLiteral("ngircd is not installed (scripts/install-deps.sh installs it)");
        return false;
    }
    if (!FDir.isValid()) {
        FProblem = QStringLiteral("no temporary folder");
        return false;
    }
    const QString key = FDir.filePath(QStringLiteral("key.pem"));
    // The key is written without a passphrase (-nodes), since nobody is there to type one. The
    // certificate names both the address and localhost, so a client may check it against either.
    if (!Run(QStringLiteral("openssl"),
             {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
              QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
              QStringLiteral("-keyout"), key, QStringLiteral("-out"), CertificateFile(), QStringLiteral("-days"),
              QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
              QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")},
             FProblem))
        return false;
    const auto certificates = QSslCertificate::fromPath(CertificateFile());
    if (certificates.isEmpty()) {
        FProblem = QStringLiteral("the test certificate cannot be read");
        return false;
    }
    // Pairs of capital hex digits joined by colons, "AB:CD:...": 32 bytes make 95 characters.
    FFingerprint = QString::fromLatin1(certificates.front().digest(QCryptographicHash::Sha256).toHex(':').toUpper());
    FPlainPort = FreePort();
    FTlsPort = FreePort();
    // FreePort lets go of its port before it returns, so a second call may hand out the same one.
    while (FTlsPort == FPlainPort)
        FTlsPort = FreePort();
    const QString conf = FDir.filePath(QStringLiteral("ngircd.conf"));
    QFile file(conf);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The lookups (PAM, Ident, DNS) are off so that registration does not depend on the machine's
    // setup, and the limit of connections per address is lifted because all clients share one. The
    // arguments fill the markers in number order: %1 is the plain port, %2 to %5 are the password,
    // folder, certificate and key, %6 is the TLS port.
    file.write(QStringLiteral("[Global]\n"
                              "Name = irc.test.local\n"
                              "Info = Tesselvo test server\n"
                              "Listen = 127.0.0.1\n"
                              "Ports = %1\n"
                              "Password = %2\n"
                              "PidFile = %3/ngircd.pid\n"
                              "MotdPhrase = test\n"
                              "[Limits]\n"
                              "MaxConnectionsIP = 0\n"
                              "[Options]\n"
                              "PAM = no\n"
                              "Ident = no\n"
                              "DNS = no\n"
                              "[SSL]\n"
                              "CertFile = %4\n"
                              "KeyFile = %5\n"
                              "Ports = %6\n")
                   .arg(FPlainPort)
                   .arg(QString::fromLatin1(Password), FDir.path(), CertificateFile(), key)
                   .arg(FTlsPort)
                   .toUtf8());
    // Closing writes out what is buffered, so the server finds the complete file.
    file.close();
    FServer.setProcessChannelMode(QProcess::MergedChannels);
    FServer.setStandardOutputFile(FDir.filePath(QStringLiteral("ngircd.log")));
    // With -n the server stays in the foreground. Otherwise it would detach, and FServer would
    // follow a process that has already ended.
    FServer.start(program, {QStringLiteral("-n"), QStringLiteral("-f"), conf});
    if (!FServer.waitForStarted(5000)) {
        FProblem = QStringLiteral("ngircd does not start");
        return false;
    }
    // A started process is not yet a listening one. Tries up to 100 times with pauses of 50 ms,
    // about 5 seconds plus the probes, and gives up early when the process has ended, as it does
    // on a bad configuration.
    for (int i = 0; i < 100; ++i) {
        if (Listening(FPlainPort) && Listening(FTlsPort))
            return true;
        if (FServer.state() == QProcess::NotRunning)
            break;
        QTest::qWait(50);
    }
    QFile log(FDir.filePath(QStringLiteral("ngircd.log")));
    log.open(QIODevice::ReadOnly);
    FProblem = QStringLiteral("ngircd does not listen: ") + QString::fromLocal8Bit(log.readAll());
    return false;
}

TIrcRecorder::TIrcRecorder(int port, QByteArray nick, QByteArray channel)
    : FNick(std::move(nick)), FChannel(std::move(channel))
{
    // Connected before connectToHost so that no data can arrive unseen.
    QObject::connect(&FSocket, &QTcpSocket::readyRead, [this] { Read(); });
    FSocket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
}

// The password has to precede NICK and USER, as the protocol demands. JOIN is not sent here: Read
// sends it on the welcome and sets FJoined when the channel's name list ends, both while qWaitFor
// spins the event loop.
bool TIrcRecorder::Join()
{
    if (!FSocket.waitForConnected(5000))
        return false;
    Send(QByteArray("PASS ") + TTestIrcServer::Password);
    Send("NICK " + FNick);
    Send("USER " + FNick + " 0 * :recorder");
    return QTest::qWaitFor([this] { return FJoined; }, 10000);
}

void TIrcRecorder::Send(const QByteArray& line)
{
    FSocket.write(line + "\r\n");
    FSocket.flush();
}

bool TIrcRecorder::WaitForTexts(int count, int ms)
{
    // Counts all texts since the connection began, not just those that arrive during the wait.
    return QTest::qWaitFor([&] { return static_cast<int>(FTexts.size()) >= count; }, ms);
}

bool TIrcRecorder::WaitForLine(const QByteArray& part, int ms)
{
    // Lines received earlier count too, so a part seen before returns true at once.
    return QTest::qWaitFor(
        [&] { return std::any_of(FLines.begin(), FLines.end(), [&](const QByteArray& l) { return l.contains(part); }); },
        ms);
}

void TIrcRecorder::Read()
{
    FPending += FSocket.readAll();
    qsizetype end;
    // Handles complete lines and keeps the rest: after "PING :a\r\nPI" one line is taken and "PI"
    // waits in FPending for the next read.
    while ((end = FPending.indexOf("\r\n")) >= 0) {
        const QByteArray line = FPending.left(end);
        FPending.remove(0, end + 2);
        FLines.push_back(line);
        if (line.startsWith("PING "))
            Send("PONG " + line.mid(5));
        const QList<QByteArray> words = line.split(' ');
        // 001 is the server's welcome; a JOIN sent before it would come too early. 366 ends the
        // list of names that follows a successful join.
        if (words.size() >= 2 && words[1] == "001")
            Send("JOIN " + FChannel);
        if (words.size() >= 2 && words[1] == "366")
            FJoined = true;
        // ":nick!user@host PRIVMSG #channel :text" — the text is everything after " :".
        if (words.size() >= 4 && words[1] == "PRIVMSG" && words[2].compare(FChannel, Qt::CaseInsensitive) == 0) {
            // The search starts at the command, and the first " :" after it counts, so ":ann!a@h
            // PRIVMSG #c :a : b" gives the text "a : b".
            const qsizetype start = line.indexOf(" :", line.indexOf(" PRIVMSG "));
            const QByteArray text = line.mid(start + 2);
            // Leaves out the leading colon and stops before the '!': in ":ann!a@h" that is at 4,
            // so 3 characters are taken, "ann".
            const QByteArray sender = words[0].mid(1, words[0].indexOf('!') - 1);
            FTexts.push_back(text);
            if (OnText)
                OnText(text, sender);
        }
    }
}
