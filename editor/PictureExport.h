#pragma once

#include "CellShape.h"

#include <QImage>

#include <string>

class TPicture;

// The picture's cells as File > "Esporta immagine..." draws them from the
// grid, at a zoom (50..400 percent) and cell shape, in the colour table in
// use, without a window: the command line's export. Null when the image would
// be too large.
QImage PictureExportImage(const TPicture& picture, int zoom, ECellShape shape = ECellShape::Client);

// The image as PNG bytes. Throws EInOutError with a message for the user
// when the image is null (too large) or cannot be encoded.
std::string PngBytes(const QImage& image);
