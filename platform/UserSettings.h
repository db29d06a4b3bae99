#pragma once

#include <QString>

// What the program remembers between runs (the zoom), kept in the user's
// configuration folder as QStandardPaths names it, never beside the executable.
namespace UserSettings {

// The settings file: "Tesselvo/Tesselvo.conf" in the user's configuration folder.
QString FileName();

// The grid's zoom in percent; 100 when none was remembered.
int Zoom();
void SetZoom(int percent);

} // namespace UserSettings
