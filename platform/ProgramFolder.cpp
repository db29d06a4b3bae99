/*
 * Works out where the program's own files lie, starting from one base folder: the override when
 * set, else the executable's folder. Every folder returned ends in '/', so a file name can be
 * appended directly.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString& Override()
{
    static QString folder;
    return folder;
}

QString WithSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QString ProgramFolder()
{
    if (!Override().isEmpty())
        return Override();
    // Without an application object there is no executable path to ask for.
    if (!QCoreApplication::instance())
        return WithSeparator(QDir::currentPath());
    return WithSeparator(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString& folder)
{
    // Empty text must bypass WithSeparator, which would turn it into "/" and make the root folder
    // the override.
    Override() = folder.isEmpty() ? QString() : WithSeparator(QDir::fromNativeSeparators(folder));
}

QString InstalledDataFolder()
{
    // cleanPath resolves the ".." and drops any trailing '/', so that is added last: "/opt/bin/"
    // gives "/opt/share/tesselvo/".
    return WithSeparator(QDir::cleanPath(ProgramFolder() + QStringLiteral("../share/tesselvo")));
}

QString ProgramDataFile(const QString& name)
{
    const QString beside = ProgramFolder() + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QString installed = InstalledDataFolder() + name;
    return QFileInfo::exists(installed) ? installed : beside;
}
