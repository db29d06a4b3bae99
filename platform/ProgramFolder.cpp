#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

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
    Override() = folder.isEmpty() ? QString() : WithSeparator(QDir::fromNativeSeparators(folder));
}
