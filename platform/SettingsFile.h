#pragma once

#include <QString>
#include <QVariant>

// A QSettings file (INI format) that is read and written only while it is a
// regular file or does not exist yet. Anything else in its place (a named
// pipe, a device, a socket, a folder, a dangling link) is left alone: reads
// give the defaults and writes are dropped, so the program neither hangs on
// a pipe nor replaces a device with a file. A link to a regular file is
// followed.
class TSettingsFile {
public:
    explicit TSettingsFile(QString path);

    // Whether the path holds a regular file or nothing at all.
    static bool Usable(const QString& path);

    QVariant Value(const QString& key, const QVariant& defaultValue = {}) const;
    // False when the value could not be kept (the file is not usable or
    // could not be written).
    bool SetValue(const QString& key, const QVariant& value);
    bool Remove(const QString& key);

private:
    QString FPath;
};
