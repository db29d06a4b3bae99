#pragma once

#include "CellShape.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the program remembers between runs (the zoom, the recent files, the
// IRC line limit), kept in the user's configuration folder as QStandardPaths
// names it, never beside the executable. The file is used only while it is a
// regular file or absent (TSettingsFile); otherwise the defaults apply and
// nothing is written.
namespace UserSettings {

// The settings file: "Tesselvo/Tesselvo.conf" in the user's configuration folder.
QString FileName();

// The grid's zoom in percent; 100 when none was remembered.
int Zoom();
void SetZoom(int percent);

// The files last opened or saved, the latest first.
QStringList RecentFiles();
void SetRecentFiles(const QStringList& files);

// The longest row, in bytes, that an IRC server passes whole; 400 by default.
int LineLimit();
void SetLineLimit(int bytes);
inline constexpr int DefaultLineLimit = 400;
inline constexpr int MinLineLimit = 1;
inline constexpr int MaxLineLimit = 100000;

// Whether the sixteen colours show as classic rather than as IRC clients show them.
bool ClassicPalette();
void SetClassicPalette(bool classic);

// The shape of the grid's cells (Visualizza > "Forma delle celle"); "Client IRC" by default.
ECellShape CellShape();
void SetCellShape(ECellShape shape);

// The import dialog's last choices.
struct TImportChoices {
    int Width = 80;   // cells
    int Colours = 16; // 16 or 99
    bool Dither = false;
};
TImportChoices ImportChoices();
void SetImportChoices(const TImportChoices& choices);

// The characters last made current, the latest first.
QString RecentChars();
void SetRecentChars(const QString& chars);

// The editor window's size and place (QWidget::saveGeometry) and its docks
// (QMainWindow::saveState); empty when none was kept.
struct TKeptLayout {
    QByteArray Geometry;
    QByteArray State;
};
TKeptLayout WindowLayout();
// Keeps a layout; an empty one forgets what was kept.
void SetWindowLayout(const TKeptLayout& layout);

} // namespace UserSettings
