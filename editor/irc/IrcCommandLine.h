#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

// Sends a document to a channel from the command line:
//
//   Tesselvo --send-irc ircs://host:port/#channel --nick NICK [--pace MS]
//            [--sasl ACCOUNT] [--insecure-plain] FILE
//
// The password (the server's, or the account's with --sasl) comes from the
// environment variable TESSELVO_IRC_PASSWORD or standard input, never from
// an argument. A certificate that the system does not verify must have been
// trusted for that server in the editor. Throws TIrcCommandError.
struct TIrcCommandError {
    QString Message;
    bool Usage = false; // a mistake in the arguments, told with the usage lines
};

// The options of the conversion (besides --send-irc).
inline const QStringList IrcCommandOptions = {QStringLiteral("--send-irc"), QStringLiteral("--nick"),
                                              QStringLiteral("--pace"), QStringLiteral("--sasl")};

// Runs the send and returns once it is done or failed; password() is called
// only when the password is not in the environment.
void SendIrcCommand(const std::map<QString, QString>& values, const QStringList& files, bool insecurePlain,
                    const std::function<QString()>& password);

// The password given on standard input: its first line, asked without echo
// when it is a terminal.
QString PasswordFromStandardInput();
