/*
 * Decides whether a folder may hold files that belong to one user alone, and makes it when it is
 * missing. The check goes by what lstat reports and stops at the first reason to refuse, with a
 * message for the user. Making a folder always ends in that same check, so a folder found there
 * meets the same conditions as a new one.
 */
#include "PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace PrivateFolder {

namespace {

TCheck Refused(const QString& why)
{
    return {EState::Refused, why};
}

// Cleaning the path also drops a trailing '/', with which lstat would follow a link and describe
// its target instead of the link.
QByteArray Encoded(const QString& folder)
{
    return QFile::encodeName(QDir::cleanPath(folder));
}

} // namespace

TCheck Check(const QString& folder, uid_t owner)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    struct stat info {};
    if (::lstat(Encoded(folder).constData(), &info) != 0)
        return errno == ENOENT ? TCheck{} : Refused(QStringLiteral("la cartella %1 non può essere esaminata").arg(shown));
    if (S_ISLNK(info.st_mode))
        return Refused(QStringLiteral("%1 è un collegamento, non una cartella").arg(shown));
    if (!S_ISDIR(info.st_mode))
        return Refused(QStringLiteral("%1 non è una cartella").arg(shown));
    if (info.st_uid != owner)
        return Refused(QStringLiteral("la cartella %1 appartiene a un altro utente").arg(shown));
    // Only the write bits count: mode 0755 passes, 0775 is refused.
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return Refused(QStringLiteral("altri utenti possono scrivere nella cartella %1").arg(shown));
    return {EState::Trusted, QString()};
}

TCheck Make(const QString& folder, uid_t owner)
{
    const QString clean = QDir::cleanPath(folder);
    // Only the parents are made here. The last folder is left to mkdir, which sets mode 0700 from
    // the start instead of the default permissions.
    QDir().mkpath(QFileInfo(clean).path());
    // An existing folder is left as it is: the check says whether it will do.
    ::mkdir(Encoded(clean).constData(), 0700);
    TCheck check = Check(clean, owner);
    // Still missing after mkdir means that it failed, so callers get a refusal with a message
    // instead of Missing.
    if (check.State == EState::Missing)
        check = Refused(QStringLiteral("la cartella %1 non può essere creata").arg(QDir::toNativeSeparators(clean)));
    return check;
}

} // namespace PrivateFolder
