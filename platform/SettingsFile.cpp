/*
 * Reads and writes single settings in an INI file, looking at what lies at the path before each
 * access. Each call opens its own QSettings, so nothing is held between calls.
 */
#include "SettingsFile.h"

#include <QFile>
#include <QSettings>

#include <cerrno>
#include <sys/stat.h>

TSettingsFile::TSettingsFile(QString path) : FPath(std::move(path)) {}

bool TSettingsFile::Usable(const QString& path)
{
    // stat follows links, so a link counts as what it points to. A dangling one fails here with
    // ENOENT but is still found by lstat, which makes it unusable.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0)
        return S_ISREG(info.st_mode);
    // Nothing there: usable only when no link points into nowhere either.
    return errno == ENOENT && ::lstat(name.constData(), &info) != 0 && errno == ENOENT;
}

QVariant TSettingsFile::Value(const QString& key, const QVariant& defaultValue) const
{
    if (!Usable(FPath))
        return defaultValue;
    const QSettings settings(FPath, QSettings::IniFormat);
    return settings.value(key, defaultValue);
}

bool TSettingsFile::SetValue(const QString& key, const QVariant& value)
{
    if (!Usable(FPath))
        return false;
    QSettings settings(FPath, QSettings::IniFormat);
    settings.setValue(key, value);
    // Written out at once, since status() can report a failed write only after the attempt.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool TSettingsFile::Remove(const QString& key)
{
    if (!Usable(FPath))
        return false;
    QSettings settings(FPath, QSettings::IniFormat);
    // QSettings also removes the keys below this one: "a" takes "a/b" with it.
    settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
