#pragma once

#include "irc/IrcConversation.h"

#include <QAbstractSocket>
#include <QString>

// The user's message for a refusal or a closing by the server, naming the
// channel and nick concerned and quoting the server's own words (made plain
// text: control bytes left out).
QString IrcFailureText(const TIrcFailureInfo& failure, const QString& nick, const QString& channel);

// Text from a server made safe to show: control bytes left out, at most 300 characters.
QString ServerWords(std::string_view text);

// "1 riga", "2 righe": a count of rows with its noun agreeing.
QString RowCount(int rows);

// "La riga 2 supera i N byte che il server inoltra interi", or "Le righe
// 2, 5 superano ..." for more than one: the rows (listed in `rows`, `count`
// of them) that a server would cut, with no full stop.
QString RowsOverRoomText(const QString& rows, int count, int room);

// A network failure of the connection in the user's words (Italian, as
// every message of the program): "connessione rifiutata" and the like, or
// the system's text for what has no words of ours.
QString SocketErrorText(QAbstractSocket::SocketError error, const QString& systemText);
