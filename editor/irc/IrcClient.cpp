/*
 * Keeps one connection to an IRC server and carries lines between its socket and the conversation
 * that knows the protocol. Open stores the login and connects; once the link is up Begin sends the
 * opening lines, and ReadLines then feeds what arrives to the conversation and sends its answers.
 * Errors from socket, timer and conversation meet in Fail, which reports the first and sets
 * FFailed to quiet the rest. A certificate with errors goes through SocketError to a question, and
 * a yes leads to a new connection.
 */
#include "irc/IrcClient.h"

#include "irc/IrcFailureText.h"
#include "irc/IrcTrust.h"

#include <QSslSocket>

namespace {

const std::string CatchUpToken = "tesselvo-catch-up";

} // namespace

TIrcClient::TIrcClient(QObject* parent) : QObject(parent)
{
    FTimeout.setSingleShot(true);
    connect(&FTimeout, &QTimer::timeout, this, [this] {
        // The time told is the time waited: the connection's, or once it
        // opened the registration's and the join's.
        const int seconds = FTimeout.interval() / 1000;
        Fail(FConversation && FConversation->State() != EIrcState::Registering
                 ? QStringLiteral("Il server %1 non ha confermato l'ingresso nel canale %2 entro %3 secondi.")
                       .arg(FServer.Address(), QString::fromStdString(FLogin.Channel))
                       .arg(seconds)
                 : QStringLiteral("Il server %1 non risponde (nessuna risposta entro %2 secondi).")
                       .arg(FServer.Address())
                       .arg(seconds));
    });
}

TIrcClient::~TIrcClient()
{
    if (FSocket)
        FSocket->abort();
}

void TIrcClient::Open(const TIrcServer& server, const TIrcLogin& login, TTrustQuestion askTrust)
{
    FServer = server;
    FLogin = login;
    FAskTrust = std::move(askTrust);
    Connect();
}

void TIrcClient::Connect()
{
    if (FSocket) {
        // The handlers go before abort, which can emit disconnected and so report the old
        // connection's end as a failure.
        FSocket->disconnect(this);
        FSocket->abort();
        FSocket->deleteLater();
    }
    // Clears what the last attempt left: a kept FReadyTold would hold back Ready, and a kept
    // fingerprint would make SocketError treat any error as one of the certificate.
    FConversation = std::make_unique<TIrcConversation>(FLogin);
    FLines = {};
    FFailed = false;
    FReadyTold = false;
    FUntrustedFingerprint.clear();
    FUntrustedProblems.clear();
    FSocket = new QSslSocket(this);
    QSslSocket* socket = FSocket;
    connect(socket, &QSslSocket::readyRead, this, &TIrcClient::ReadLines);
    connect(socket, &QSslSocket::errorOccurred, this, &TIrcClient::SocketError);
    connect(socket, &QSslSocket::sslErrors, this, [this, socket](const QList<QSslError>& errors) {
        const QString fingerprint = IrcTrust::Fingerprint(socket->peerCertificate());
        // Errors are passed over only if the fingerprint equals the one stored for this host and
        // port. Without the empty test, a missing certificate would match a server with nothing
        // stored.
        if (!fingerprint.isEmpty() && IrcTrust::TrustedFingerprint(FServer.Host, FServer.Port) == fingerprint) {
            socket->ignoreSslErrors(errors);
            return;
        }
        QStringList problems;
        for (const QSslError& error : errors)
            problems << error.errorString();
        // The errors are not ignored here, so the handshake fails and SocketError finds the reason
        // in these two fields.
        FUntrustedFingerprint = fingerprint;
        FUntrustedProblems = problems.join(QStringLiteral("; "));
    });
    connect(socket, &QSslSocket::disconnected, this, [this] {
        if (FConversation->State() == EIrcState::Failed)
            Fail(IrcFailureText(FConversation->Failure(), QString::fromStdString(FLogin.Nick),
                                QString::fromStdString(FLogin.Channel)));
        else
            Fail(QStringLiteral("Il server %1 ha chiuso la connessione.").arg(FServer.Address()));
    });
    // Covers the whole way to Begin: name lookup, connection and, with TLS, the handshake.
    FTimeout.start(ConnectTimeoutMs);
    if (FServer.Tls) {
        // Waits for encrypted, not connected, so no login line goes out before the handshake is
        // done.
        connect(socket, &QSslSocket::encrypted, this, &TIrcClient::Begin);
        socket->connectToHostEncrypted(FServer.Host, static_cast<quint16>(FServer.Port));
    } else {
        connect(socket, &QSslSocket::connected, this, &TIrcClient::Begin);
        socket->connectToHost(FServer.Host, static_cast<quint16>(FServer.Port));
    }
}

void TIrcClient::Begin()
{
    FTimeout.start(JoinTimeoutMs);
    for (const std::string& line : FConversation->Begin())
        Send(line);
}

bool TIrcClient::IsReady() const
{
    return IsOpen() && FConversation->State() == EIrcState::Ready;
}

bool TIrcClient::IsOpen() const
{
    return FSocket && !FFailed && FSocket->state() == QAbstractSocket::ConnectedState;
}

void TIrcClient::Send(const std::string& line)
{
    if (!FSocket || FFailed)
        return;
    // A line end or NUL inside (from a typed key, say) would start a command of its own.
    QByteArray bytes(line.data(), static_cast<qsizetype>(line.size()));
    bytes.removeIf([](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    FSocket->write(bytes + "\r\n");
}

void TIrcClient::CatchUp()
{
    // The server's PONG with this token marks the point up to which it has answered. Counting lets
    // several requests be open, each ended by its own Caught.
    ++FCatchUps;
    Send("PING :" + CatchUpToken);
}

void TIrcClient::Close()
{
    FTimeout.stop();
    // Stands for closed as well: a late call to Fail or Send then does nothing.
    FFailed = true;
    if (!FSocket)
        return;
    // The socket outlives the client until the goodbye has gone out.
    QSslSocket* socket = FSocket;
    FSocket = nullptr;
    socket->disconnect(this);
    socket->setParent(nullptr);
    // Connected after disconnect(this), which would have cut it too. Closed is emitted when the
    // socket object is destroyed, not when Close returns.
    connect(socket, &QObject::destroyed, this, &TIrcClient::Closed);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    if (socket->state() == QAbstractSocket::ConnectedState) {
        const std::string quit = TIrcConversation::Quit() + "\r\n";
        socket->write(quit.data(), static_cast<qint64>(quit.size()));
        socket->disconnectFromHost(); // writes what is pending first
        // A server that never closes is left after a while.
        QTimer::singleShot(3000, socket, [socket] {
            // With the socket as the timer's context, this does not run if the socket is already
            // gone.
            socket->abort();
            socket->deleteLater();
        });
    } else {
        socket->abort();
        socket->deleteLater();
    }
}

void TIrcClient::ReadLines()
{
    if (!FSocket)
        return;
    const QByteArray bytes = FSocket->readAll();
    for (const std::string& line : FLines.Add(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        // A slot of Ready or Caught may have closed the client while an earlier line was handled;
        // the remaining lines are then dropped.
        if (FFailed)
            return;
        std::vector<std::string> answers;
        FConversation->Read(line, answers);
        for (const std::string& answer : answers)
            Send(answer);
        if (FConversation->State() == EIrcState::Failed) {
            Fail(IrcFailureText(FConversation->Failure(), QString::fromStdString(FLogin.Nick),
                                QString::fromStdString(FLogin.Channel)));
            return;
        }
        if (FCatchUps > 0) {
            const auto message = ParseIrcLine(line);
            if (message && message->Command == "PONG" && message->Last() == CatchUpToken) {
                --FCatchUps;
                emit Caught();
            }
        }
        if (!FReadyTold && FConversation->State() == EIrcState::Ready) {
            // Set before the signal, so Ready is told once per connection; stopping the timer ends
            // the wait for the join.
            FReadyTold = true;
            FTimeout.stop();
            emit Ready();
        }
    }
}

QString TIrcClient::TlsProblem() const
{
    return QStringLiteral("Il certificato TLS del server %1 non è verificato (%2).\nImpronta SHA-256: %3")
        .arg(FServer.Address(), FUntrustedProblems, FUntrustedFingerprint);
}

void TIrcClient::SocketError()
{
    if (FFailed || !FSocket)
        return;
    const QAbstractSocket::SocketError error = FSocket->error();
    if (!FUntrustedFingerprint.isEmpty()) {
        const QString fingerprint = FUntrustedFingerprint;
        const QString problems = FUntrustedProblems;
        // A stored fingerprint means a changed certificate here, since a matching one was passed
        // over in sslErrors.
        const bool changed = !IrcTrust::TrustedFingerprint(FServer.Host, FServer.Port).isEmpty();
        const QString message = changed ? TlsProblem() + QStringLiteral("\nIl certificato è cambiato da quello "
                                                                         "di cui ci si fidava per questo server.")
                                        : TlsProblem();
        if (!FAskTrust) {
            Fail(message);
            return;
        }
        // Set while the question is open, so neither the timer nor disconnected reports a failure
        // ahead of the answer.
        FFailed = true;
        FTimeout.stop();
        // Asked after the socket's signal has returned.
        QTimer::singleShot(0, this, [this, fingerprint, problems, changed, message] {
            // A yes connects again only if Trust returns true as well; otherwise it ends like a
            // no.
            if (FAskTrust(FServer, fingerprint, problems, changed) &&
                IrcTrust::Trust(FServer.Host, FServer.Port, fingerprint))
                Connect();
            else {
                // Lowered just for the next call, because Fail returns at once while it is set.
                FFailed = false;
                Fail(message);
            }
        });
        return;
    }
    if (error == QAbstractSocket::RemoteHostClosedError)
        return; // told by disconnected, with the server's reason when it gave one
    // The socket may have left ConnectedState by now, so a conversation past registering also
    // counts as having been connected. This decides between "not reachable" and "interrupted".
    const bool connected = FSocket->state() == QAbstractSocket::ConnectedState || FConversation->State() != EIrcState::Registering;
    const QString reason = SocketErrorText(error, FSocket->errorString());
    if (FServer.Tls && (error == QAbstractSocket::SslHandshakeFailedError || error == QAbstractSocket::SslInternalError ||
                        error == QAbstractSocket::SslInvalidUserDataError))
        Fail(QStringLiteral("Connessione TLS con %1 non riuscita: %2.").arg(FServer.Address(), reason));
    else if (!connected)
        Fail(QStringLiteral("Impossibile raggiungere il server %1: %2.").arg(FServer.Address(), reason));
    else
        Fail(QStringLiteral("Connessione con %1 interrotta: %2.").arg(FServer.Address(), reason));
}

void TIrcClient::Fail(const QString& message)
{
    if (FFailed)
        return;
    FFailed = true;
    FTimeout.stop();
    if (FSocket) {
        // Cut before abort, so that its disconnected signal does not come back here.
        FSocket->disconnect(this);
        FSocket->abort();
    }
    // Emitted last, so a slot that calls Open again does not have its new state overwritten.
    emit Failed(message);
}
