#include "UserPlaces.h"

#include "PrivateFolder.h"

#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

namespace {

QString Made(const QString& folder)
{
    QDir().mkpath(folder);
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

namespace UserPlaces {

// Named after the program rather than the application object, so that tests
// and tools built from these sources agree on the places.
QString CacheFolder()
{
    return Made(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                QStringLiteral("/Tesselvo"));
}

QString DownloadFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString AutoSaveFolder()
{
    // The copies are the user's alone: a folder made here is 0700.
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tesselvo/autosave");
    PrivateFolder::Make(folder, ::geteuid());
    return folder + u'/';
}

} // namespace UserPlaces
