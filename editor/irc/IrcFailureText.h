#pragma once

#include "irc/IrcConversation.h"

#include <QString>

// The user's message for a refusal or a closing by the server, naming the
// channel and nick concerned and quoting the server's own words (made plain
// text: control bytes left out).
QString IrcFailureText(const TIrcFailureInfo& failure, const QString& nick, const QString& channel);

// Text from a server made safe to show: control bytes left out, at most 300 characters.
QString ServerWords(std::string_view text);
