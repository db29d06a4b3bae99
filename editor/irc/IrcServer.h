#pragma once

#include <QString>

// Where to connect: TLS (verified) unless the user chose a plain connection.
struct TIrcServer {
    static constexpr int TlsPort = 6697;
    static constexpr int PlainPort = 6667;

    QString Host;
    int Port = TlsPort;
    bool Tls = true;

    QString Address() const { return Host + QLatin1Char(':') + QString::number(Port); }
};
