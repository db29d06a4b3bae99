#include "FileErrors.h"

#include <QDir>

#include <cerrno>
#include <cstring>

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
    const QString message = QString::fromStdString(InOutErrorMessage(errorCode)) + u'\n' +
                            QDir::toNativeSeparators(path);
    throw EInOutError(message.toStdString());
}

void RaiseFileOpenError(const QString& path, int errorCode)
{
    const QString message = QStringLiteral("Impossibile aprire il file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(path),
                                     QString::fromStdString(InOutErrorMessage(errorCode)));
    throw EFOpenError(message.toStdString());
}
