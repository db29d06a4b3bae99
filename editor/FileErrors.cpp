#include "FileErrors.h"

#include <QDir>

#include <cerrno>
#include <cstring>

std::string InOutErrorMessage(int errorCode)
{
    switch (errorCode) {
    case ENOENT:
        return "File not found";
    // A name that cannot denote a file: a missing or non-folder path part,
    // too long, or otherwise malformed.
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
    case EILSEQ:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    // Folders and devices are refused like files the user may not touch.
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(errorCode);
    }
}

void RaiseInOutError(int errorCode)
{
    throw EInOutError(InOutErrorMessage(errorCode));
}

void RaiseInOutError(const QString& path, int errorCode)
{
    const QString message = QString::fromStdString(InOutErrorMessage(errorCode)) + u'\n' +
                            QDir::toNativeSeparators(path);
    throw EInOutError(message.toStdString());
}

void RaiseFileOpenError(const QString& path, int errorCode)
{
    const QString message = QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(path),
                                     QString::fromLocal8Bit(std::strerror(errorCode)));
    throw EFOpenError(message.toStdString());
}
