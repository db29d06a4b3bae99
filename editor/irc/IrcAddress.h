#pragma once

#include "irc/IrcServer.h"

#include <QString>

// Reads "ircs://host[:port]/#channel" (TLS, port 6697 by default) or
// "irc://host[:port]/#channel" (plain, 6667). The channel may also be
// written "%23channel" or without its '#'. Returns the problem in Italian,
// empty when the address is good.
QString ParseIrcAddress(const QString& text, TIrcServer& server, QString& channel);

// A channel name a server takes: starts with # or &, no space, comma or
// control byte, at most 50 bytes.
bool IsChannelName(const QString& channel);
// A nick: 1 to 30 letters, digits or []\`_^{|}-, not starting with a digit or '-'.
bool IsNickName(const QString& nick);
