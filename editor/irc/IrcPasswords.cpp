/*
 * Reads and writes keychain entries as if the calls were synchronous: Read and Write set up a job
 * and Run waits for it in a local event loop.
 */
#include "irc/IrcPasswords.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

const QString Service = QStringLiteral("Tesselvo IRC");
constexpr int AnswerMs = 5000;

// Runs a job to its end (or AnswerMs); true when it ended without error.
bool Run(QKeychain::Job& job)
{
    // Never the library's fallback of a plain-text file.
    job.setInsecureFallback(false);
    // The job lives on the caller's stack, so it must not delete itself.
    job.setAutoDelete(false);
    QEventLoop loop;
    bool ended = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QTimer::singleShot(AnswerMs, &loop, &QEventLoop::quit);
    job.start();
    // A job may end inside start(), and a quit() before exec() would be lost. User input is held
    // back so that no click starts something else meanwhile.
    if (!ended)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return ended && job.error() == QKeychain::NoError;
}

} // namespace

namespace IrcPasswords {

QString KeyOf(const QString& kind, const QString& account, const QString& host, int port)
{
    return kind + QLatin1Char(':') + account + QLatin1Char('@') + host.toLower() + QLatin1Char(':') +
           QString::number(port);
}

std::optional<QString> Read(const QString& key)
{
    QKeychain::ReadPasswordJob job(Service);
    job.setKey(key);
    // A missing entry, an error and a timeout all look the same to the caller.
    if (!Run(job))
        return std::nullopt;
    return job.textData();
}

bool Write(const QString& key, const QString& password)
{
    QKeychain::WritePasswordJob job(Service);
    job.setKey(key);
    job.setTextData(password);
    return Run(job);
}

} // namespace IrcPasswords
