/*
 * Turns the options of a command-line send into one finished attempt on an IRC channel.
 * SendIrcCommand checks the arguments, reads the picture into rows, obtains the password and then
 * hands everything to RunSend. RunSend drives a TIrcClient and a TIrcSend from a local event loop,
 * so the caller simply blocks until the send ends. Each refusal here leaves as a thrown
 * TIrcCommandError, while RunSend returns its failure as text for SendIrcCommand to throw.
 */
#include "irc/IrcCommandLine.h"

#include "FileErrors.h"
#include "PictureFormats.h"
#include "irc/IrcAddress.h"
#include "irc/IrcClient.h"
#include "irc/IrcFailureText.h"
#include "irc/IrcSend.h"
#include "irc/PictureRows.h"
#include "irc/RelayRoom.h"

#include <QDir>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char* const PasswordVariable = "TESSELVO_IRC_PASSWORD";

// Throws, so the code after a check can count on the checked value. Being noreturn also lets
// ReadPicture end its catch without returning a picture.
[[noreturn]] void Refuse(const QString& message, bool usage = false)
{
    throw TIrcCommandError{message, usage};
}

// An option that was not given and one given with an empty value look the same to the callers,
// which test isEmpty().
QString Value(const std::map<QString, QString>& values, const char* option)
{
    const auto found = values.find(QLatin1String(option));
    return found == values.end() ? QString() : found->second;
}

// Any picture Apri reads: IRC text in any of its encodings, or ANSI art.
TPicture ReadPicture(const QString& input)
{
    try {
        return ReadPictureFile(input).Picture;
    } catch (const EInOutError& e) {
        // Only EInOutError becomes a message for the user; another exception passes through
        // unchanged.
        Refuse(QStringLiteral("Impossibile leggere il documento: %1").arg(QString::fromStdString(e.what())));
    }
}

// Runs the event loop until the send ends; returns the failure, empty on success.
QString RunSend(const TIrcServer& server, const TIrcLogin& login, const std::vector<std::string>& rows, TSendPace pace)
{
    // The order of these locals matters: send is destroyed before the loop and the client it uses,
    // and the loop, context of the connections, goes before the client, so nothing the client
    // emits while being destroyed reaches these lambdas.
    TIrcClient client;
    QEventLoop loop;
    QString failure;
    std::unique_ptr<TIrcSend> send;
    bool closing = false;
    bool closed = false;
    QObject::connect(&client, &TIrcClient::Closed, &loop, [&] {
        closed = true;
        loop.quit();
    });
    QObject::connect(&client, &TIrcClient::Failed, &loop, [&](const QString& message) {
        // Once the send exists it reports the same failure itself, with the count of rows sent, so
        // the client's bare message counts only before that.
        if (!send) {
            failure = message;
            loop.quit();
        }
    });
    QObject::connect(&client, &TIrcClient::Ready, &loop, [&] {
        const int room = client.Conversation().TextRoom();
        std::vector<std::string> texts;
        texts.reserve(rows.size());
        for (const std::string& row : rows)
            texts.push_back(RelayRoom::TextOf(row));
        // All or nothing: with nobody to ask about cutting, a single row over the room stops the
        // send before the first row leaves.
        const std::vector<int> over = RelayRoom::RowsOver(texts, room);
        if (!over.empty()) {
            QStringList numbers;
            for (const int row : over)
                numbers << QString::number(row);
            failure = RowsOverRoomText(numbers.join(QStringLiteral(", ")), static_cast<int>(over.size()), room) +
                      QStringLiteral(": nessuna riga è stata inviata.");
            closing = true;
            client.Close();
            loop.quit();
            return;
        }
        send = std::make_unique<TIrcSend>(client, std::move(texts), pace);
        QObject::connect(send.get(), &TIrcSend::Finished, &loop, [&] {
            closing = true;
            client.Close();
            // Close() may tell Closed at once, and then the loop has already been asked to quit.
            if (!closed)
                loop.quit();
        });
        QObject::connect(send.get(), &TIrcSend::Failed, &loop, [&](const QString& message) {
            failure = message;
            loop.quit();
        });
        // Started after both connections are made, since Start() sends the first due rows
        // immediately.
        send->Start();
    });
    // No trust question is passed, as there is no one to answer it here.
    client.Open(server, login);
    loop.exec();
    // Only a send that ended by closing waits here, for Closed or 4 seconds, whichever comes
    // first. A connection that failed has nothing to wait for.
    if (closing && !closed) {
        // The goodbye goes out before the program ends.
        QTimer::singleShot(4000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return failure;
}

} // namespace

QString PasswordFromStandardInput()
{
    const bool terminal = isatty(STDIN_FILENO) == 1;
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error, so standard output carries none of it.
        std::fprintf(stderr, "Password (Invio per nessuna): ");
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        // Only the echo is switched off: line editing and Ctrl+C work as usual while typing.
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        // The Enter typed was not echoed, so the line is ended by hand.
        std::fprintf(stderr, "\n");
    }
    // getline drops only the LF, so a piped "abc" ended by CR LF would otherwise keep its CR in
    // the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromStdString(line);
}

void SendIrcCommand(const std::map<QString, QString>& values, const QStringList& files, bool insecurePlain,
                    const std::function<QString()>& password)
{
    // Cheap checks come first and the password last, so nobody is asked for one when the address,
    // the options or the document already rule the send out.
    TIrcServer server;
    QString channel;
    if (const QString problem = ParseIrcAddress(Value(values, "--send-irc"), server, channel); !problem.isEmpty())
        Refuse(problem, true);
    if (!server.Tls && !insecurePlain)
        Refuse(QStringLiteral("irc:// manda la password e il disegno in chiaro: usare ircs:// oppure aggiungere "
                              "--insecure-plain."),
               true);
    if (server.Tls && insecurePlain)
        Refuse(QStringLiteral("--insecure-plain vale solo con un indirizzo irc://."), true);
    const QString nick = Value(values, "--nick");
    if (!IsNickName(nick))
        Refuse(nick.isEmpty() ? QStringLiteral("Manca --nick NICK.")
                              : QStringLiteral("Nick non valido: \"%1\".").arg(nick),
               true);
    TSendPace pace;
    if (const QString text = Value(values, "--pace"); !text.isEmpty()) {
        bool ok = false;
        pace.IntervalMs = text.toInt(&ok);
        // ok is needed because toInt() gives 0 for "abc", which would pass as a valid pace.
        // Without --pace the default of TSendPace stays.
        if (!ok || pace.IntervalMs < 0 || pace.IntervalMs > TSendPace::MaxIntervalMs)
            Refuse(QStringLiteral("Ritmo non valido: \"%1\" (serve un numero di millisecondi da 0 a %2).")
                       .arg(text)
                       .arg(TSendPace::MaxIntervalMs),
                   true);
    }
    if (files.size() != 1)
        Refuse(files.isEmpty() ? QStringLiteral("Manca il documento da inviare.")
                               : QStringLiteral("Troppi file: \"%1\" (se ne invia uno solo).")
                                     .arg(files.join(QStringLiteral("\", \""))),
               true);
    const std::vector<std::string> rows = PictureRows(ReadPicture(files.front()));
    if (rows.empty())
        Refuse(QStringLiteral("Il documento è vuoto: nessuna riga da inviare.\n%1")
                   .arg(QDir::toNativeSeparators(files.front())));

    // Taken out of the environment at once, so no program started later inherits it.
    QString secret;
    // A variable that is set but empty counts as an answer, namely no password, and password() is
    // not called.
    if (qEnvironmentVariableIsSet(PasswordVariable)) {
        secret = qEnvironmentVariable(PasswordVariable);
        qunsetenv(PasswordVariable);
    } else if (password) {
        secret = password();
    }
    TIrcLogin login;
    login.Nick = nick.toStdString();
    login.Channel = channel.toStdString();
    // There is one secret for two uses: with --sasl it belongs to the account, otherwise to the
    // server.
    if (const QString account = Value(values, "--sasl"); !account.isEmpty()) {
        login.SaslAccount = account.toStdString();
        login.SaslPassword = secret.toStdString();
    } else {
        login.ServerPassword = secret.toStdString();
    }
    if (const QString failure = RunSend(server, login, rows, pace); !failure.isEmpty())
        Refuse(failure);
}
