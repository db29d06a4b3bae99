#include "FileWriter.h"

#include "FileErrors.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// Qt reports failures without the system's error number; errno still holds the
// number of the failed system call when the call returns. An unknown cause is
// reported as a general I/O error.
[[noreturn]] void RaiseLastError()
{
    const int error = errno;
    RaiseInOutError(error != 0 ? error : EIO);
}

template <class Device>
void WriteAll(Device& file, std::string_view bytes)
{
    errno = 0;
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        RaiseLastError();
}

void WriteDevice(const QString& name, std::string_view bytes)
{
    QFile file(name);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        RaiseLastError();
    WriteAll(file, bytes);
    file.close();
}

} // namespace

void WriteFileSafely(const QString& name, std::string_view bytes)
{
    if (name.isEmpty())
        RaiseInOutError(EINVAL);
    const QFileInfo target(name);
    if (target.isDir())
        RaiseInOutError(EISDIR);
    if (target.exists() && !target.isWritable())
        RaiseInOutError(EACCES);
    if (target.exists() && !target.isFile()) {
        WriteDevice(name, bytes);
        return;
    }

    QSaveFile file(name);
    // Unbuffered: a failing write shows at once, not only when the file is committed.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseLastError();
    WriteAll(file, bytes);
    errno = 0;
    if (!file.commit())
        RaiseLastError();
}
