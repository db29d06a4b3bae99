#pragma once

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <chrono>
#include <memory>

// The locks that tell whether the run writing a kept copy is alive. A lock
// the system can read names a process of this machine, which is asked. A
// lock that is empty, unreadable or written on another machine cannot be
// asked: its run counts as ended when the process named in the copy's own
// name is gone, or when neither the copy nor the lock changed for longer
// than a live run ever leaves them (it rewrites its copy at every interval).
namespace CopyLocks {

// A lock that only a run that is gone frees (age alone never does).
std::unique_ptr<QLockFile> NewLock(const QString& lockFile);

// Takes the lock of a copy whose run has ended; nullptr while that run
// lives. The copy's run is named by its stem ("copia-<pid>-...").
std::unique_ptr<QLockFile> ClaimAbandoned(const QString& lockFile, const QString& copyFile,
                                          std::chrono::milliseconds staleAfter);

// Removes the locks and info files that runs which have ended left without
// a copy beside them; skipStem is this run's own.
void RemoveLeftovers(const QString& folder, const QString& skipStem,
                     std::chrono::milliseconds staleAfter);

// The process number in a copy's file name, or 0.
qint64 ProcessOfStem(const QString& stem);

} // namespace CopyLocks
