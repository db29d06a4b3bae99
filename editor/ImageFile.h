#pragma once

#include "ImageScaler.h"

#include <QImage>
#include <QString>

#include <stdexcept>

class QIODevice;

// An image that cannot be imported; the message says why, for the user.
class EImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest image imported, in pixels (a 48-megapixel photo fits), and the
// most memory a decoder may ask for, in MB (a 16-bit image of that size).
inline constexpr qint64 MaxImportPixels = 64'000'000;
inline constexpr int ImageAllocationLimitMB = 512;

// Reads an image file as Qt's image plug-ins can (PNG, JPEG, the first frame
// of a GIF, BMP, WebP when its plug-in is installed) into RGBA 8888, the
// layout the model reads. Only a regular file is read. Throws EImageError
// when the file is missing, not an image, damaged, or too large; the message
// names the file on a second line.
//
// With a target width (the pixels across the picture will have), a JPEG much
// wider than that is decoded at a half, a quarter or an eighth of its size
// by the decoder itself (still at least twice the target across), which
// saves most of the time and memory of a large photo; other formats are
// read whole.
QImage ReadImageFile(const QString& name, int targetWidth = 0);
// The open dialog's filter of the images ReadImageFile reads.
QString ImageFileFilter();
// The same from a device already open; `name` only goes into messages.
QImage ReadImage(QIODevice& device, const QString& name, int targetWidth = 0);

// The reduced size a w x h JPEG is decoded at for a target width: the
// largest of 1/8, 1/4 and 1/2 that keeps at least twice the target across,
// or the size itself.
QSize JpegDecodeSize(const QSize& size, int targetWidth);

// Any image (the clipboard's) as RGBA 8888, refused like a file when too
// large or empty.
QImage ImportableImage(const QImage& image);

// The model's view of an RGBA 8888 image.
TImageView ImageViewOf(const QImage& rgba);

// A copy of an RGBA 8888 image made smaller, keeping its aspect, by area
// averaging in linear light until it has at most maxPixels pixels; the image
// itself when it is not larger.
QImage ReducedImage(const QImage& rgba, qint64 maxPixels);
