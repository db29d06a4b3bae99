#pragma once

#include "irc/SendPace.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <string>
#include <vector>

class TIrcClient;

// Sends rows to the channel of a ready client, one PRIVMSG a row, at the
// pace given, and ends once the server has handled them all (it answered a
// PING sent after the last row), so a refusal or a disconnection caused by
// a row is still told as the send's failure.
class TIrcSend : public QObject {
    Q_OBJECT
public:
    // texts: the rows as they are sent (RelayRoom::TextOf, cut if agreed).
    TIrcSend(TIrcClient& client, std::vector<std::string> texts, TSendPace pace, QObject* parent = nullptr);

    void Start();
    // Stops sending; rows already written to the connection still arrive.
    void Stop();
    int Sent() const { return FSent; }
    int Total() const { return static_cast<int>(FTexts.size()); }

signals:
    void Progress(int sent, int total);
    void Finished();
    // message ends with the row where the send stopped.
    void Failed(const QString& message);

private:
    void SendDue();

    QPointer<TIrcClient> FClient;
    std::vector<std::string> FTexts;
    TSendPace FPace;
    QElapsedTimer FClock;
    QTimer FTimer;
    int FSent = 0;
    bool FDone = false;
};
