#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <functional>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for download tests. It
// runs on the test's own thread: it answers while the code under test spins
// an event loop. Every answer closes its connection. Paths without a route
// answer 404.
class TTestHttpServer {
public:
    enum class TAnswer {
        Serve,              // status, Content-Length and body
        ServeWithoutLength, // status and body, the end marked by closing the connection
        NeverAnswer,        // reads the request and stays silent
        StallMidBody,       // headers for the whole body, half of it, then silence
        DropMidBody,        // headers for the whole body, half of it, then closes
        DropAtOnce,         // closes as soon as the request has arrived
        Redirect,           // status 302 to Location
        EndlessChunked,     // a chunked body of Body, again and again, never ended
        Trickle,            // headers without a length, then one byte of Body at a time
    };
    struct TRoute {
        TAnswer Answer = TAnswer::Serve;
        int Status = 200;
        QByteArray Body;
        QByteArray Location;
        int IntervalMs = 0; // EndlessChunked and Trickle: the pause between sends
    };

    TTestHttpServer();
    ~TTestHttpServer();
    TTestHttpServer(const TTestHttpServer&) = delete;
    TTestHttpServer& operator=(const TTestHttpServer&) = delete;

    quint16 Port() const { return FServer.serverPort(); }
    // "http://127.0.0.1:<port>", without a trailing '/'.
    QString BaseUrl() const;
    // BaseUrl() followed by path, which starts with '/'.
    QString Url(const QString& path) const { return BaseUrl() + path; }

    void SetRoute(const QString& path, const TRoute& route) { FRoutes.insert(path, route); }
    // Serves body with status 200 and its Content-Length.
    void Serve(const QString& path, const QByteArray& body)
    {
        SetRoute(path, {TAnswer::Serve, 200, body, {}});
    }
    void Answer(const QString& path, TAnswer answer, const QByteArray& body = {})
    {
        SetRoute(path, {answer, 200, body, {}});
    }
    void AnswerStatus(const QString& path, int status)
    {
        SetRoute(path, {TAnswer::Serve, status, "error page", {}});
    }
    void Redirect(const QString& path, const QByteArray& location)
    {
        SetRoute(path, {TAnswer::Redirect, 302, {}, location});
    }
    // Sends chunk after chunk, or byte after byte of body, every intervalMs,
    // until the client goes away.
    void Stream(const QString& path, TAnswer answer, const QByteArray& body, int intervalMs)
    {
        SetRoute(path, {answer, 200, body, {}, intervalMs});
    }

    // Called with the path of each request as it arrives, before it is answered.
    std::function<void(const QString& path)> OnRequest;

    // The paths asked for so far, in order.
    const QStringList& Requests() const { return FRequests; }

    // An address on 127.0.0.1 where nothing listens: connections are refused.
    static QString ClosedPortUrl(const QString& path);

private:
    void Accept();
    void ReadRequest(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const QString& path);
    static void StartStream(QTcpSocket* socket, const TRoute& route);

    QTcpServer FServer;
    QHash<QString, TRoute> FRoutes;
    QHash<QTcpSocket*, QByteArray> FPartialRequests;
    QStringList FRequests;
};
