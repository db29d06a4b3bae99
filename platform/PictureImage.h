#pragma once

#include "CellRunPainter.h"
#include "GlyphCache.h"
#include "Picture.h"

#include <QFont>
#include <QImage>

#include <functional>

// A picture's cells drawn into an image, as the grid draws them but without
// lines, headers or selection: each cell filled with its background and its
// character centred in its font colour (a block element as rectangles of the
// cell). Needs no window, only the application object for the fonts.

// The largest image drawn, in pixels (1 GiB at 4 bytes a pixel).
inline constexpr qint64 MaxPictureImagePixels = qint64{1} << 28;

// A font at `percent` of its size, in pixels or points as it was given.
QFont ZoomedFont(QFont font, int percent);
// A length at `percent` of itself, rounded, at least 1.
int ZoomedLength(int length, int percent);

// How the document cell (col, row) looks.
using TCellLookOf = std::function<TCellLook(int col, int row)>;

// Columns 1..cols and rows 1..rows of the picture, each cell cellWidth x
// cellHeight pixels, in the glyphs' font. A null image when there is nothing
// to draw or the image would be larger than MaxPictureImagePixels.
QImage DrawPictureImage(const TPicture& picture, int cols, int rows, int cellWidth, int cellHeight,
                        TGlyphCache& glyphs, const TCellLookOf& look);
