#pragma once

#include "irc/IrcServer.h"
#include "irc/IrcConversation.h"
#include "irc/IrcLineBuffer.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class QSslSocket;

// One connection to an IRC server: TLS verified with the system's
// certificates (or a certificate the user trusted for that server by its
// fingerprint), registration and the join of one channel through
// TIrcConversation, and the lines to send. Ready() once the channel is
// joined; Failed() with the user's message for anything that ends the
// connection. The connection stays open until Close() or destruction.
class TIrcClient : public QObject {
    Q_OBJECT
public:
    // Asked, outside the socket's signals, when the server's certificate is
    // not verified; true trusts it for that server from now on (the client
    // then connects again).
    using TTrustQuestion = std::function<bool(const TIrcServer& server, const QString& fingerprint,
                                              const QString& problems, bool changed)>;

    // How long the connection may take to open, and then the registration
    // and the join to be confirmed. Tests may shorten them.
    static inline int ConnectTimeoutMs = 15000;
    static inline int JoinTimeoutMs = 30000;

    explicit TIrcClient(QObject* parent = nullptr);
    ~TIrcClient() override;

    void Open(const TIrcServer& server, const TIrcLogin& login, TTrustQuestion askTrust = {});
    bool IsReady() const;
    bool IsOpen() const;
    const TIrcServer& Server() const { return FServer; }
    const TIrcConversation& Conversation() const { return *FConversation; }

    // Sends one line (CR LF is added).
    void Send(const std::string& line);
    // Asks the server to answer once it has handled everything sent so far:
    // Caught() follows when it did.
    void CatchUp();
    // Says goodbye (QUIT) and closes; only Closed() is told afterwards,
    // once the connection is gone.
    void Close();

signals:
    void Ready();
    void Failed(const QString& message);
    void Caught();
    void Closed();

private:
    void Connect();
    void Begin();
    void ReadLines();
    void Fail(const QString& message);
    void SocketError();
    QString TlsProblem() const;

    TIrcServer FServer;
    TIrcLogin FLogin;
    TTrustQuestion FAskTrust;
    std::unique_ptr<TIrcConversation> FConversation;
    TIrcLineBuffer FLines;
    QPointer<QSslSocket> FSocket;
    QTimer FTimeout;
    bool FFailed = false;
    bool FReadyTold = false;
    int FCatchUps = 0;
    // The certificate that failed verification: its fingerprint and why.
    QString FUntrustedFingerprint;
    QString FUntrustedProblems;
};
