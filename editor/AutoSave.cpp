/*
 * Keeps a copy of the unsaved document on disk and finds the copies of runs that have ended. Each
 * timer tick removes the copy of an unmodified document, writes a layered project at once, or
 * hands the rows to the copy writer, whose result comes back through Written. WriteNow and
 * WriteBeforeEnd stop that writer and write before they return. The lock is taken before anything
 * is written to the main folder, and the locks of copies offered for recovery stay in FClaimed
 * until Forget.
 */
#include "AutoSave.h"

#include "CopyInfo.h"
#include "CopyLocks.h"
#include "CopyTarget.h"
#include "CopyWriter.h"
#include "FileErrors.h"
#include "DocumentFile.h"
#include "FileWriter.h"
#include "Picture.h"
#include "PrivateFolder.h"
#include "UserPlaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <sstream>
#include <unistd.h>

namespace {

// The three files of a copy share one stem and differ in the suffix. AbandonedIn relies on this to
// get from a copy to its info and lock files.
const QString CopySuffix = QStringLiteral(".txt");
const QString InfoSuffix = QStringLiteral(".info");
const QString LockSuffix = QStringLiteral(".lock");

// A name no other run and no other window of this run uses: the process
// number, the time the run started and a count.
QString UniqueStem()
{
    // Set once, at the first call, and shared by all windows of the run; the count tells those
    // apart. A later run that gets the same process number still has another start time.
    static const qint64 started = QDateTime::currentMSecsSinceEpoch();
    static std::atomic<int> count{0};
    return QStringLiteral("copia-%1-%2-%3")
        .arg(QCoreApplication::applicationPid())
        .arg(started)
        .arg(++count);
}

QString WithSlash(QString folder)
{
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// The temporary folder of this user: the last place for a copy when the
// data folder cannot take it.
QString DefaultFallback()
{
    // The user number keeps users apart in a temporary folder they may share.
    return QDir::tempPath() + QStringLiteral("/tesselvo-copie-%1").arg(::getuid());
}

// Needs copy.Written to be set, as the original's time is compared with it. When the info file
// cannot be opened the copy keeps its defaults: ANSI, no name, neither flag set.
void ReadInfo(TAutoSave::TCopy& copy)
{
    QFile file(copy.Info);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const TCopyInfo info = TCopyInfo::Parse(file.read(64 * 1024));
    copy.CopyEncoding = info.CopyEncoding;
    copy.DocumentEncoding = info.DocumentEncoding;
    copy.OriginalName = info.FileName;
    if (!copy.OriginalName.isEmpty()) {
        const QFileInfo original(copy.OriginalName);
        // A copy of 10:00 beside a file saved at 10:05 is older. An original that no longer exists
        // does not count as newer.
        copy.OlderThanFile = original.exists() && original.lastModified() > copy.Written;
        copy.ForeignTarget = !IsOwnTarget(copy.OriginalName, ::geteuid());
    }
}

} // namespace

// Works out the names; the lock itself is taken by TakeLock at the first write, so a window whose
// document never changes holds none.
TAutoSave::TAutoSave(QString folder, QString fallbackFolder, QObject* parent)
    : QObject(parent)
    , FFolder(WithSlash(folder.isEmpty() ? UserPlaces::AutoSaveFolder() : std::move(folder)))
    , FFallback(WithSlash(fallbackFolder.isEmpty() ? DefaultFallback() : std::move(fallbackFolder)))
    , FStem(UniqueStem())
    , FWriter(std::make_unique<TCopyWriter>())
{
    FCopy = FFolder + FStem + CopySuffix;
    FInfo = FFolder + FStem + InfoSuffix;
    FLockName = FFolder + FStem + LockSuffix;
    FTimer.setTimerType(Qt::VeryCoarseTimer);
    connect(&FTimer, &QTimer::timeout, this, &TAutoSave::TimerFired);
    // Written is looked up at each call, so it may be set after construction.
    FWriter->Finished = [this](const QString& error) {
        if (Written)
            Written(error);
    };
}

// The copy stays: a run that ends without a clean close leaves it to be
// recovered. The lock goes with the run.
TAutoSave::~TAutoSave() = default;

void TAutoSave::Start(std::chrono::milliseconds interval)
{
    FTimer.start(interval);
}

// With IsModified unset the document counts as unmodified, so any copy is removed rather than
// written.
void TAutoSave::TimerFired()
{
    if (FWriter->Busy())
        return; // the last copy is still being written
    if (!IsModified || !IsModified()) {
        Discard();
        return;
    }
    // A copy that cannot be written is tried again at the next interval; the
    // document itself is untouched, and the user is told.
    if (!TakeLock()) {
        if (Written)
            Written(QStringLiteral("la cartella %1 non può essere scritta").arg(QDir::toNativeSeparators(FFolder)));
        return;
    }
    if (ProjectBytes) {
        // A value here just selects the way of writing: WriteCopy asks ProjectBytes for the bytes
        // itself. Without one, the rows go to the writer below.
        if (std::optional<std::string> project = ProjectBytes()) {
            // Layers are written at once: a project is no list of rows.
            QString problem;
            try {
                WriteCopy(FCopy, FInfo);
            } catch (const std::exception& failure) {
                // Caught here because an exception must not leave a slot called from Qt's event
                // loop.
                problem = QString::fromUtf8(failure.what());
            }
            if (Written)
                Written(problem);
            return;
        }
    }
    FWriter->Begin(Picture(), Generation, FCopy, FInfo, InfoText());
}

bool TAutoSave::HasCopy() const
{
    return QFileInfo::exists(FCopy);
}

// Once taken, the lock is held until this object is destroyed; Discard leaves it in place. Further
// calls return at once.
bool TAutoSave::TakeLock()
{
    if (FLock)
        return true;
    PrivateFolder::Make(FFolder, ::geteuid());
    FLock = CopyLocks::NewLock(FLockName);
    // 0 means no waiting, so the window is not held up. After a failure the lock object is
    // dropped, and the next call starts afresh.
    if (FLock->tryLock(0))
        return true;
    FLock.reset();
    return false;
}

QByteArray TAutoSave::InfoText() const
{
    TCopyInfo info;
    info.CopyEncoding = ETextEncoding::Utf8;
    // The copy's rows are UTF-8 whatever the document uses, so the document's own encoding is
    // recorded separately for its recovery.
    info.DocumentEncoding = DocumentEncoding ? DocumentEncoding() : ETextEncoding::Ansi;
    info.FileName = FileName ? FileName() : QString();
    return info.Text();
}

void TAutoSave::WriteCopy(const QString& copy, const QString& info)
{
    std::optional<std::string> bytes = ProjectBytes ? ProjectBytes() : std::nullopt;
    if (!bytes) {
        std::ostringstream text;
        WriteDocument(text, Picture(), ETextEncoding::Utf8);
        bytes = std::move(text).str();
    }
    const QByteArray infoText = InfoText();
    WriteFileSafely(info, std::string_view(infoText.constData(), infoText.size()), EFileAccess::OwnerOnly);
    WriteFileSafely(copy, *bytes, EFileAccess::OwnerOnly);
}

void TAutoSave::WriteNow()
{
    // Comes before the files are touched, so that a background write and this one do not work on
    // the same names.
    FWriter->Stop();
    if (!IsModified || !IsModified()) {
        Discard();
        return;
    }
    if (!TakeLock())
        RaiseInOutError(EACCES);
    WriteCopy(FCopy, FInfo);
}

QString TAutoSave::WriteBeforeEnd()
{
    QString problem;
    try {
        WriteNow();
        // Also reached when the document was unmodified and WriteNow removed the copy: an empty
        // result then means that nothing needed keeping.
        return {};
    } catch (const std::exception& failure) {
        problem = QString::fromUtf8(failure.what());
    }
    // The run ends: no lock is needed to keep another run off this copy.
    const PrivateFolder::TCheck fallback = PrivateFolder::Make(FFallback, ::geteuid());
    // The caller gets both reasons, one to a line: why the main folder failed and why the fallback
    // was not used.
    if (fallback.State != PrivateFolder::EState::Trusted)
        return problem + QLatin1Char('\n') + fallback.Problem + QStringLiteral(": nessuna copia vi è scritta");
    try {
        WriteCopy(FFallback + FStem + CopySuffix, FFallback + FStem + InfoSuffix);
        return {};
    } catch (const std::exception& failure) {
        return problem + QLatin1Char('\n') + QString::fromUtf8(failure.what());
    }
}

void TAutoSave::Discard()
{
    // Stopped before the removal, or a write still under way could put the copy back.
    FWriter->Stop();
    QFile::remove(FCopy);
    QFile::remove(FInfo);
}

// A second call in the same run leaves out the copies already offered, since their locks are in
// FClaimed.
std::vector<TAutoSave::TCopy> TAutoSave::Abandoned()
{
    std::vector<TCopy> copies = AbandonedIn(FFolder);
    // Files in a folder another user could write may be anyone's.
    const PrivateFolder::TCheck fallback = PrivateFolder::Check(FFallback, ::geteuid());
    FFallbackProblem = fallback.State == PrivateFolder::EState::Refused ? fallback.Problem : QString();
    if (fallback.State == PrivateFolder::EState::Trusted)
        for (TCopy& copy : AbandonedIn(FFallback))
            copies.push_back(std::move(copy));
    // Each folder was listed by itself, so the joined list is sorted again. Copies of equal time
    // keep their order, the main folder's first.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const TCopy& a, const TCopy& b) { return a.Written > b.Written; });
    return copies;
}

std::vector<TAutoSave::TCopy> TAutoSave::AbandonedIn(const QString& folder)
{
    CopyLocks::RemoveLeftovers(folder, FStem, StaleAfter);
    std::vector<TCopy> copies;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("copia-*") + CopySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& file : files) {
        // Only the last suffix is cut: copia-812-5-1.txt gives copia-812-5-1, to which the other
        // suffixes are added.
        const QString stem = file.absolutePath() + u'/' + file.completeBaseName();
        TCopy copy;
        copy.File = file.absoluteFilePath();
        copy.Info = stem + InfoSuffix;
        copy.Lock = stem + LockSuffix;
        copy.Written = file.lastModified();
        // Compared as absolute paths, because the folder may have been given as a relative one.
        if (copy.File == QFileInfo(FCopy).absoluteFilePath())
            continue; // this window's own
        const bool claimed = std::any_of(FClaimed.begin(), FClaimed.end(),
                                         [&](const auto& lock) { return lock->fileName() == copy.Lock; });
        if (claimed)
            continue; // offered already in this run
        std::unique_ptr<QLockFile> lock = CopyLocks::ClaimAbandoned(copy.Lock, copy.File, StaleAfter);
        if (!lock)
            continue;
        ReadInfo(copy);
        // Held from here on, since a QLockFile unlocks when destroyed and another run could then
        // claim the same copy.
        FClaimed.push_back(std::move(lock));
        copies.push_back(std::move(copy));
    }
    return copies;
}

void TAutoSave::Forget(const TCopy& copy)
{
    // The files go before the lock is released, so no other run can claim the copy in between.
    // Without a claimed lock the files are removed all the same.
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

void TAutoSave::KeepRecovered(const TCopy& copy)
{
    // One recovered copy is kept at a time: the files of an earlier one are deleted here.
    ForgetRecovered();
    FRecovered = copy;
}

void TAutoSave::ForgetRecovered()
{
    if (FRecovered)
        Forget(*FRecovered);
    // Cleared after Forget, which works on a reference to the value held here.
    FRecovered.reset();
}
