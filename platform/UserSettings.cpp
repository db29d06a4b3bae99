#include "UserSettings.h"

#include "ZoomSteps.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString ZoomKey = QStringLiteral("View/Zoom");

QSettings Open()
{
    return QSettings(UserSettings::FileName(), QSettings::IniFormat);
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
    const int percent = Open().value(ZoomKey, ZoomSteps::Normal).toInt(&ok);
    return ok ? ZoomSteps::Clamp(percent) : ZoomSteps::Normal;
}

void SetZoom(int percent)
{
    QSettings settings = Open();
    settings.setValue(ZoomKey, ZoomSteps::Clamp(percent));
}

} // namespace UserSettings
