#include "AutoSave.h"

#include "FileWriter.h"
#include "UserPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace {

const QString CopySuffix = QStringLiteral(".txt");
const QString InfoSuffix = QStringLiteral(".info");
const QString LockSuffix = QStringLiteral(".lock");

// A name no other run and no other window of this run uses: the process
// number, the time the run started and a count.
QString UniqueStem()
{
    static const qint64 started = QDateTime::currentMSecsSinceEpoch();
    static std::atomic<int> count{0};
    return QStringLiteral("copia-%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(started)
        .arg(++count);
}

// The info file: the encoding on the first line, the original name on the second.
std::string InfoText(ETextEncoding encoding, const QString& name)
{
    return std::string(encoding == ETextEncoding::Utf8 ? "UTF-8" : "ANSI") + "\n" +
           name.toStdString() + "\n";
}

void ReadInfo(TAutoSave::TCopy& copy)
{
    QFile file(copy.Info);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    if (!lines.isEmpty())
        copy.Encoding = lines.at(0) == "UTF-8" ? ETextEncoding::Utf8 : ETextEncoding::Ansi;
    if (lines.size() > 1)
        copy.OriginalName = QString::fromUtf8(lines.at(1));
}

std::unique_ptr<QLockFile> NewLock(const QString& name)
{
    auto lock = std::make_unique<QLockFile>(name);
    // Only a run that is gone frees a lock; age alone never does.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

TAutoSave::TAutoSave(QString folder, QObject* parent)
    : QObject(parent), FFolder(folder.isEmpty() ? UserPlaces::AutoSaveFolder() : std::move(folder))
{
    if (!FFolder.endsWith(u'/'))
        FFolder += u'/';
    const QString stem = FFolder + UniqueStem();
    FCopy = stem + CopySuffix;
    FInfo = stem + InfoSuffix;
    FLockName = stem + LockSuffix;
    FTimer.setTimerType(Qt::VeryCoarseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TAutoSave::TimerFired);
}

// The copy stays: a run that ends without a clean close leaves it to be
// recovered. The lock goes with the run.
TAutoSave::~TAutoSave() = default;

void TAutoSave::Start(std::chrono::milliseconds interval)
{
    FTimer.start(interval);
}

void TAutoSave::TimerFired()
{
    // A copy that cannot be written now is tried again at the next interval;
    // the document itself is untouched.
    try {
        WriteNow();
    } catch (const std::exception&) {
    }
}

bool TAutoSave::HasCopy() const
{
    return QFileInfo::exists(FCopy);
}

void TAutoSave::WriteNow()
{
    if (!IsModified || !IsModified()) {
        Discard();
        return;
    }
    if (!FLock) {
        QDir().mkpath(FFolder);
        FLock = NewLock(FLockName);
        if (!FLock->tryLock(0)) {
            FLock.reset();
            return; // cannot happen for a name of our own; then no copy is kept
        }
    }
    ETextEncoding encoding = ETextEncoding::Ansi;
    const std::string bytes = Bytes(encoding);
    WriteFileSafely(FInfo, InfoText(encoding, FileName ? FileName() : QString()));
    WriteFileSafely(FCopy, bytes);
}

void TAutoSave::Discard()
{
    QFile::remove(FCopy);
    QFile::remove(FInfo);
}

std::vector<TAutoSave::TCopy> TAutoSave::Abandoned()
{
    std::vector<TCopy> copies;
    const QFileInfoList files =
        QDir(FFolder).entryInfoList({QStringLiteral("*") + CopySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        const QString stem = file.absolutePath() + u'/' + file.completeBaseName();
        TCopy copy;
        copy.File = file.absoluteFilePath();
        copy.Info = stem + InfoSuffix;
        copy.Lock = stem + LockSuffix;
        copy.Written = file.lastModified();
        if (copy.File == QFileInfo(FCopy).absoluteFilePath())
            continue; // this window's own
        // A lock that can be taken belongs to no running program.
        std::unique_ptr<QLockFile> lock = NewLock(copy.Lock);
        if (!lock->tryLock(0))
            continue;
        ReadInfo(copy);
        FClaimed.push_back(std::move(lock));
        copies.push_back(std::move(copy));
    }
    return copies;
}

void TAutoSave::Forget(const TCopy& copy)
{
    QFile::remove(copy.File);
    QFile::remove(copy.Info);
    const auto claimed = std::find_if(FClaimed.begin(), FClaimed.end(), [&](const auto& lock) {
        return lock->fileName() == copy.Lock;
    });
    if (claimed != FClaimed.end()) {
        (*claimed)->unlock();
        FClaimed.erase(claimed);
    }
}
