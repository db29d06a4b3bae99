// Fuzzes reading an image for import and turning it into a picture: the
// bytes go through ReadImage (Qt's readers under our limits); a readable
// image is converted at a width and with options taken from the first byte,
// and the picture written as text. Beyond "no crash, no hang, no bad access":
// a refused image says why, and a picture has the width asked for (or less,
// for very tall images) and a row for every two pixel rows.
#include "DocumentFile.h"
#include "ImageFile.h"
#include "ImageImport.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Qt's image plug-ins (JPEG, GIF, WebP) are found through the application.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t settings = data[0];
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QImage image;
    try {
        image = ReadImage(device, QStringLiteral("fuzz"));
    } catch (const EImageError& e) {
        Check(e.what()[0] != '\0');
        return 0;
    }
    Check(image.format() == QImage::Format_RGBA8888 && image.width() > 0 && image.height() > 0);
    // Small pictures keep each run quick: the reading is what is fuzzed.
    TImageImportOptions options;
    options.Width = 1 + settings % 64;
    options.Colors = settings & 0x40 ? 99 : 16;
    options.Dither = settings & 0x80 ? EDither::FloydSteinberg : EDither::None;
    const QImage small = image.width() * static_cast<qint64>(image.height()) > 1'000'000 ? ReducedImage(image, 1'000'000) : image;
    const TPicture picture = ImageToPicture(ImageViewOf(small), options);
    const TPixelSize pixels = ImportPixelSize(small.width(), small.height(), options.Width);
    Check(picture.Cols() == pixels.Width && picture.Cols() <= options.Width);
    Check(picture.Rows() == (pixels.Height + 1) / 2);
    std::ostringstream text;
    WriteDocument(text, picture);
    return 0;
}
