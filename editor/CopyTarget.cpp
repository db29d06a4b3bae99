/*
 * Decides from the path's form, then from file type and owner, whether a path counts as the
 * owner's.
 */
#include "CopyTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

bool IsOwnTarget(const QString& path, uid_t owner)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return S_ISREG(info.st_mode) && info.st_uid == owner;
    // Only ENOENT leads on to the folder check; any other error refuses.
    if (errno != ENOENT)
        return false;
    const QString folder = QFileInfo(path).absolutePath();
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == owner;
}
