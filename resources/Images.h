#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;
class QRect;

// The program's pictures, drawn in code.

// The screen colour of an IRC colour index 0..15.
QColor PaletteColor(int colorIndex);

// A square of the palette colour of an IRC colour index 0..15 inside a
// one-pixel grey frame, drawn over the rectangle.
void DrawSwatch(QPainter& painter, const QRect& rect, int colorIndex);

// A 16 x 16 swatch of an IRC colour index 0..15.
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
