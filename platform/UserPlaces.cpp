#include "UserPlaces.h"

#include <QDir>
#include <QStandardPaths>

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
    return Made(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/Tesselvo/autosave"));
}

} // namespace UserPlaces
