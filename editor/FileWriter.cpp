#include "FileWriter.h"

#include "FileErrors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>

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

// An existing target must be a regular file: a pipe would block the window
// until someone reads it, a device or socket holds no document. Checked before
// anything is opened.
int RefusedTarget(const QString& name)
{
    struct stat info {};
    if (::stat(QFile::encodeName(name).constData(), &info) != 0)
        return 0; // nothing there yet: it is created
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    if (!S_ISREG(info.st_mode))
        return EACCES;
    return 0;
}

void WritePieces(const QString& name, const std::vector<std::string_view>& pieces, EFileAccess access)
{
    if (name.isEmpty())
        RaiseInOutError(EINVAL);
    if (const int refused = RefusedTarget(name))
        RaiseInOutError(refused);
    const QFileInfo target(name);
    if (target.exists() && !target.isWritable())
        RaiseInOutError(EACCES);

    QSaveFile file(name);
    // Unbuffered: a failing write shows at once, not only when the file is committed.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        RaiseLastError();
    // The file written is the temporary one that replaces the target.
    if (access == EFileAccess::OwnerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
        RaiseLastError();
    for (std::string_view piece : pieces)
        WriteAll(file, piece);
    errno = 0;
    if (!file.commit())
        RaiseLastError();
}

} // namespace

void WriteFileSafely(const QString& name, std::string_view bytes, EFileAccess access)
{
    WritePieces(name, {bytes}, access);
}

void WriteFileSafely(const QString& name, const std::vector<std::string>& pieces, EFileAccess access)
{
    WritePieces(name, std::vector<std::string_view>(pieces.begin(), pieces.end()), access);
}
