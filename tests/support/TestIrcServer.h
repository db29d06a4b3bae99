#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTcpSocket>

#include <functional>
#include <memory>
#include <vector>

// A real IRC server (ngIRCd) for the tests, started on free loopback ports:
// one plain, one TLS with a certificate made for the test by the openssl
// command (its SHA-256 fingerprint in CertificateFingerprint). Every client
// must give Password. Stopped on destruction.
class TTestIrcServer {
public:
    static constexpr const char* Password = "s3cret-Pass-42";

    // Where ngircd is installed, or empty when it is not.
    static QString Program();

    TTestIrcServer();
    ~TTestIrcServer();

    // Whether the server runs; otherwise Problem() says why.
    bool Started() const { return FStarted; }
    QString Problem() const { return FProblem; }
    int PlainPort() const { return FPlainPort; }
    int TlsPort() const { return FTlsPort; }
    QString CertificateFile() const;
    QString CertificateFingerprint() const { return FFingerprint; }
    QString Folder() const { return FDir.path(); }

    // A free TCP port on 127.0.0.1 (nothing listens there right after).
    static int FreePort();

private:
    bool Start();

    QTemporaryDir FDir;
    QProcess FServer;
    int FPlainPort = 0;
    int FTlsPort = 0;
    QString FFingerprint;
    bool FStarted = false;
    QString FProblem;
};

// A second connection in the channel, on the plain port: it registers,
// joins first (so it is the channel's operator when it makes the channel),
// answers PING and records every PRIVMSG text others send to the channel,
// byte for byte.
class TIrcRecorder {
public:
    TIrcRecorder(int port, QByteArray nick, QByteArray channel);

    // Registers and joins; false when that did not happen within 10 s.
    bool Join();
    // Sends a raw line (CR LF added).
    void Send(const QByteArray& line);
    // Waits until count texts arrived (or ms passed); true when they did.
    bool WaitForTexts(int count, int ms);
    // Waits until a line containing part arrives; true when it did.
    bool WaitForLine(const QByteArray& part, int ms);

    const std::vector<QByteArray>& Texts() const { return FTexts; }
    const std::vector<QByteArray>& Lines() const { return FLines; }
    // Called with each text as it arrives.
    std::function<void(const QByteArray& text, const QByteArray& sender)> OnText;

private:
    void Read();

    QTcpSocket FSocket;
    QByteArray FNick;
    QByteArray FChannel;
    QByteArray FPending;
    std::vector<QByteArray> FTexts;
    std::vector<QByteArray> FLines;
    bool FJoined = false;
};
