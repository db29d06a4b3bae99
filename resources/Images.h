#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "Palettes.h"

class QPainter;
class QRect;

// The program's pictures, drawn in code.

// The table of display colours in use (IRC clients' by default).
EPaletteKind CurrentPaletteKind();
void SetPaletteKind(EPaletteKind kind);

// The screen colour of an IRC colour number 0..98 in the table in use; the
// default colour (99) shows as black for a font and white for a background.
QColor PaletteColor(int color, bool font = false);

// A square of the palette colour of an IRC colour number 0..98 inside a
// one-pixel grey frame, drawn over the rectangle; the default colour (99) is
// split corner to corner into black and white.
void DrawSwatch(QPainter& painter, const QRect& rect, int colorIndex);

// A 16 x 16 swatch of an IRC colour number 0..99.
QPixmap ColorSwatch(int colorIndex);

// The editor's tool images, 16 x 16, by index 0..16 (select, insert, clear,
// font colour, background colour, edit modes, width, height, character, ...).
QPixmap ToolImage(int index);

// The 300 x 220 splash picture.
QPixmap SplashPicture();

// The program icon.
QIcon ProgramIcon();
// The program icon's picture at size x size pixels; needs no application object.
QImage ProgramIconImage(int size);
