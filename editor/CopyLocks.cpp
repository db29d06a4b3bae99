#include "CopyLocks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace CopyLocks {

namespace {

bool ProcessAlive(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The latest change of the copy or its lock.
QDateTime LastSign(const QString& lockFile, const QString& copyFile)
{
    const QDateTime lock = QFileInfo(lockFile).lastModified();
    const QDateTime copy = QFileInfo(copyFile).lastModified();
    if (!lock.isValid())
        return copy;
    if (!copy.isValid())
        return lock;
    return std::max(lock, copy);
}

// Whether the run behind a lock the system would not free is gone anyway.
bool RunEnded(QLockFile& lock, const QString& lockFile, const QString& copyFile,
              std::chrono::milliseconds staleAfter)
{
    qint64 pid = 0;
    QString host;
    QString application;
    const bool readable = lock.getLockInfo(&pid, &host, &application);
    if (readable && (host.isEmpty() || host == QSysInfo::machineHostName()))
        return false; // the system asked the process itself: it is alive
    if (!readable && !ProcessAlive(ProcessOfStem(QFileInfo(lockFile).completeBaseName())))
        return true;
    const QDateTime last = LastSign(lockFile, copyFile);
    return !last.isValid() || last.msecsTo(QDateTime::currentDateTime()) > staleAfter.count();
}

} // namespace

qint64 ProcessOfStem(const QString& stem)
{
    // "copia-<pid>-<start>-<count>"
    bool ok = false;
    const qint64 pid = stem.section(u'-', 1, 1).toLongLong(&ok);
    return ok ? pid : 0;
}

std::unique_ptr<QLockFile> NewLock(const QString& lockFile)
{
    auto lock = std::make_unique<QLockFile>(lockFile);
    lock->setStaleLockTime(0);
    return lock;
}

std::unique_ptr<QLockFile> ClaimAbandoned(const QString& lockFile, const QString& copyFile,
                                          std::chrono::milliseconds staleAfter)
{
    std::unique_ptr<QLockFile> lock = NewLock(lockFile);
    if (lock->tryLock(0))
        return lock;
    if (lock->error() != QLockFile::LockFailedError ||
        !RunEnded(*lock, lockFile, copyFile, staleAfter))
        return nullptr;
    // QLockFile would never free this one; it is replaced by ours.
    if (!QFile::remove(lockFile) || !lock->tryLock(0))
        return nullptr;
    return lock;
}

void RemoveLeftovers(const QString& folder, const QString& skipStem, std::chrono::milliseconds staleAfter)
{
    const QDir dir(folder);
    const auto without = [&](const QString& pattern) {
        QStringList stems;
        for (const QFileInfo& file : dir.entryInfoList({pattern}, QDir::Files)) {
            const QString stem = file.completeBaseName();
            if (stem != skipStem && !QFileInfo::exists(dir.filePath(stem + QStringLiteral(".txt"))))
                stems << stem;
        }
        return stems;
    };
    // Locks first: an info file goes once no lock says its run is alive.
    for (const QString& stem : without(QStringLiteral("copia-*.lock"))) {
        if (std::unique_ptr<QLockFile> lock =
                ClaimAbandoned(dir.filePath(stem + QStringLiteral(".lock")), QString(), staleAfter))
            lock->unlock(); // removes the lock file
    }
    for (const QString& stem : without(QStringLiteral("copia-*.info")))
        if (!QFileInfo::exists(dir.filePath(stem + QStringLiteral(".lock"))))
            QFile::remove(dir.filePath(stem + QStringLiteral(".info")));
}

} // namespace CopyLocks
