#include "UserSettings.h"

#include "SettingsFile.h"
#include "ZoomSteps.h"

#include <QStandardPaths>

#include <algorithm>

namespace {

const QString ZoomKey = QStringLiteral("View/Zoom");
const QString RecentKey = QStringLiteral("File/Recent");
const QString LineLimitKey = QStringLiteral("Irc/LineLimit");
const QString PaletteKey = QStringLiteral("View/Palette");

TSettingsFile Open()
{
    return TSettingsFile(UserSettings::FileName());
}

} // namespace

namespace UserSettings {

QString FileName()
{
    // Named here rather than after the application, so that every program
    // built from these sources (tests and tools too) agrees on the place.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tesselvo/Tesselvo.conf");
}

int Zoom()
{
    bool ok = false;
    const int percent = Open().Value(ZoomKey, ZoomSteps::Normal).toInt(&ok);
    return ok ? ZoomSteps::Clamp(percent) : ZoomSteps::Normal;
}

void SetZoom(int percent)
{
    Open().SetValue(ZoomKey, ZoomSteps::Clamp(percent));
}

QStringList RecentFiles()
{
    return Open().Value(RecentKey).toStringList();
}

void SetRecentFiles(const QStringList& files)
{
    Open().SetValue(RecentKey, files);
}

int LineLimit()
{
    bool ok = false;
    const int bytes = Open().Value(LineLimitKey, DefaultLineLimit).toInt(&ok);
    return ok ? std::clamp(bytes, MinLineLimit, MaxLineLimit) : DefaultLineLimit;
}

void SetLineLimit(int bytes)
{
    Open().SetValue(LineLimitKey, std::clamp(bytes, MinLineLimit, MaxLineLimit));
}

bool ClassicPalette()
{
    return Open().Value(PaletteKey, QStringLiteral("client")).toString() == QStringLiteral("classic");
}

void SetClassicPalette(bool classic)
{
    Open().SetValue(PaletteKey, classic ? QStringLiteral("classic") : QStringLiteral("client"));
}

} // namespace UserSettings
