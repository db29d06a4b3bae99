#pragma once

#include <QString>

// The folders the program writes to, as QStandardPaths names them for the
// user; never the program's own folder, which an installed program cannot
// write. Each ends with '/', and is made when missing (a folder that cannot
// be made shows in the write that follows).
namespace UserPlaces {

// "Tesselvo/" in the user's cache folder: the update descriptor.
QString CacheFolder();
// The user's download folder (the home folder when there is none).
QString DownloadFolder();
// "Tesselvo/autosave/" in the user's data folder: copies of unsaved
// pictures; made with mode 0700.
QString AutoSaveFolder();

} // namespace UserPlaces
