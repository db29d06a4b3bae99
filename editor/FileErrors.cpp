#include "FileErrors.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// What stands at a path that is no regular file, for a message that says so;
// empty for a regular file or nothing at all.
QString NotAFileReason(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("È una cartella, non un file");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("È una pipe (FIFO), non un file");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("È un dispositivo, non un file");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("È un socket, non un file");
    return {};
}

} // namespace

std::string InOutErrorMessage(int errorCode)
{
    switch (errorCode) {
    case ENOENT:
        return "File non trovato";
    // A name that cannot denote a file: a missing or non-folder path part,
    // too long, or otherwise malformed.
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
    case EILSEQ:
        return "Nome di file non valido";
    case EMFILE:
    case ENFILE:
        return "Troppi file aperti";
    // Folders and devices are refused like files the user may not touch.
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return "Accesso al file negato";
    case ENOSPC:
    case EDQUOT:
        return "Disco pieno";
    default:
        return "Errore di I/O " + std::to_string(errorCode);
    }
}

void RaiseInOutError(int errorCode)
{
    throw EInOutError(InOutErrorMessage(errorCode));
}

void RaiseInOutError(const QString& path, int errorCode)
{
    // A folder, pipe or device is refused as a file the user may not touch;
    // the message says what it is instead.
    QString reason = errorCode == EISDIR || errorCode == EACCES ? NotAFileReason(path) : QString();
    if (reason.isEmpty())
        reason = QString::fromStdString(InOutErrorMessage(errorCode));
    const QString message = reason + u'\n' + QDir::toNativeSeparators(path);
    throw EInOutError(message.toStdString());
}

void RaiseFileOpenError(const QString& path, int errorCode)
{
    const QString message = QStringLiteral("Impossibile aprire il file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(path),
                                     QString::fromStdString(InOutErrorMessage(errorCode)));
    throw EFOpenError(message.toStdString());
}
