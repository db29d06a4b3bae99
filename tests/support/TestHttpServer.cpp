/*
 * Plays a web server whose answers, good or broken, are chosen per path. Accept wires up each new
 * socket, ReadRequest gathers bytes until the header is complete, and Respond looks up the route
 * and writes the answer, handing the unending ones to StartStream. It is all driven by socket and
 * timer signals, so nothing moves until an event loop runs on this thread. Sockets are children of
 * FServer, and FPartialRequests holds the bytes of requests not yet complete.
 */
#include "TestHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

QByteArray StatusLine(int status)
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + ReasonPhrase(status) + "\r\n";
}

} // namespace

TTestHttpServer::TTestHttpServer()
{
    // Port 0 lets the system pick a free port, which Port() then reports.
    if (!FServer.listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "test HTTP server cannot listen: " << FServer.errorString().toStdString();
    QObject::connect(&FServer, &QTcpServer::newConnection, &FServer, [this] { Accept(); });
}

TTestHttpServer::~TTestHttpServer()
{
    // Connections still open (silent answers) close without calling back into a half-destroyed
    // server.
    for (QTcpSocket* socket : FServer.findChildren<QTcpSocket*>()) {
        // This is QObject::disconnect, which cuts the signals and does not close the connection.
        // FPartialRequests is destroyed before FServer, so a socket left to FServer's destructor
        // would run the disconnected handler on a dead hash.
        socket->disconnect();
        delete socket;
    }
}

QString TTestHttpServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(Port());
}

QString TTestHttpServer::ClosedPortUrl(const QString& path)
{
    // A port just released by a listener is free, and nothing else binds it this quickly.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        ADD_FAILURE() << "cannot find a free port";
    const quint16 port = probe.serverPort();
    probe.close();
    // The path goes in last, so a percent escape in it is not taken for a place marker.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

void TTestHttpServer::Accept()
{
    // One newConnection signal may stand for several waiting connections, hence the loop.
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket] { ReadRequest(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            FPartialRequests.remove(socket);
            // The socket is still emitting its signal here, so it cannot be deleted on the spot.
            socket->deleteLater();
        });
    }
}

void TTestHttpServer::ReadRequest(QTcpSocket* socket)
{
    // The entry in FPartialRequests is gone once a request is answered, so the property is what
    // tells later bytes on the same socket from a new request.
    if (!FPartialRequests.contains(socket) && socket->property("answered").toBool())
        return; // one request per connection
    QByteArray& request = FPartialRequests[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n"))
        return;
    // "GET /path HTTP/1.1"
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    // "GET /a?b=1 HTTP/1.1" gives "/a?b=1": a query stays part of the path and must be in the
    // route's key too.
    const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
    // Ends the life of the reference request, so the path has to be copied out before this.
    FPartialRequests.remove(socket);
    socket->setProperty("answered", true);
    // Recorded before the hook runs, and the route is looked up after it, so OnRequest can see
    // this request in Requests() and still change its answer.
    FRequests << path;
    if (OnRequest)
        OnRequest(path);
    Respond(socket, path);
}

void TTestHttpServer::Respond(QTcpSocket* socket, const QString& path)
{
    const auto found = FRoutes.constFind(path);
    const TRoute route =
        found != FRoutes.constEnd() ? *found : TRoute{TAnswer::Serve, 404, "not found", {}};
    // Counts the whole body even where half is sent: with 5 bytes the header promises 5 and half
    // holds 2.
    const QByteArray length = "Content-Length: " + QByteArray::number(route.Body.size()) + "\r\n";
    const QByteArray half = route.Body.left(route.Body.size() / 2);

    switch (route.Answer) {
    case TAnswer::Serve:
        socket->write(StatusLine(route.Status) + length + "Connection: close\r\n\r\n" + route.Body);
        // Closes after the pending bytes are written, whereas abort() in DropAtOnce closes without
        // waiting.
        socket->disconnectFromHost();
        break;
    case TAnswer::ServeWithoutLength:
        socket->write(StatusLine(route.Status) + "Connection: close\r\n\r\n" + route.Body);
        socket->disconnectFromHost();
        break;
    case TAnswer::NeverAnswer:
        break;
    case TAnswer::StallMidBody:
        socket->write(StatusLine(route.Status) + length + "Connection: close\r\n\r\n" + half);
        break;
    case TAnswer::DropMidBody:
        socket->write(StatusLine(route.Status) + length + "Connection: close\r\n\r\n" + half);
        socket->disconnectFromHost();
        break;
    case TAnswer::DropAtOnce:
        socket->abort();
        break;
    case TAnswer::EndlessChunked:
        socket->write(StatusLine(route.Status) + "Transfer-Encoding: chunked\r\n\r\n");
        StartStream(socket, route);
        break;
    case TAnswer::Trickle:
        socket->write(StatusLine(route.Status) + "Connection: close\r\n\r\n");
        StartStream(socket, route);
        break;
    case TAnswer::Redirect:
        socket->write(StatusLine(route.Status) + "Location: " + route.Location +
                      "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        break;
    }
}

void TTestHttpServer::StartStream(QTcpSocket* socket, const TRoute& route)
{
    // The timer belongs to the socket and ends with it.
    auto* timer = new QTimer(socket);
    const bool chunked = route.Answer == TAnswer::EndlessChunked;
    // An empty body becomes one byte, because the trickle divides by its size.
    const QByteArray body = route.Body.isEmpty() ? QByteArray("x") : route.Body;
    // The handler's captures are constant, so the position lives behind a shared pointer.
    auto next = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, chunked, body, next] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
        if (chunked) {
            // The chunk size is in hexadecimal: 26 bytes are announced as "1a". The zero-sized
            // chunk that would end the body is never sent.
            socket->write(QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n");
        } else {
            // Wraps around at the end: with "abc", position 4 sends "b".
            socket->write(body.mid(*next % body.size(), 1));
            ++*next;
        }
    });
    timer->start(route.IntervalMs);
}
