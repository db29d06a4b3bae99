#include "ImageFile.h"

#include "ColorSpace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

[[noreturn]] void Refuse(const QString& reason, const QString& name)
{
    QString message = QStringLiteral("Impossibile importare l'immagine: %1.").arg(reason);
    if (!name.isEmpty())
        message += u'\n' + QDir::toNativeSeparators(name);
    throw EImageError(message.toStdString());
}

QString TooLarge(qint64 width, qint64 height)
{
    return QStringLiteral("è troppo grande (%1 x %2 pixel, al massimo %3 milioni di pixel)")
        .arg(width)
        .arg(height)
        .arg(MaxImportPixels / 1'000'000);
}

bool FitsImport(qint64 width, qint64 height)
{
    return width * height <= MaxImportPixels;
}

// Why a reader gave no image.
QString ReadFailure(const QImageReader& reader)
{
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("il formato non è riconosciuto (si leggono PNG, JPEG, GIF, BMP e WebP)");
    case QImageReader::FileNotFoundError:
        return QStringLiteral("il file non esiste");
    case QImageReader::DeviceError:
        return QStringLiteral("il file non si può leggere");
    default:
        return QStringLiteral("l'immagine è danneggiata o incompleta");
    }
}

quint32 LittleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

// Qt's JPEG, GIF and BMP readers give what they could decode of a cut file
// without a word; such a file lacks its end. Only a device that can be read
// again is looked at (files and buffers).
bool LooksComplete(QIODevice& device)
{
    if (device.isSequential() || device.size() <= 0)
        return true;
    const qint64 size = device.size();
    const qint64 position = device.pos();
    const auto bytesAt = [&](qint64 at, qint64 count) {
        device.seek(std::max<qint64>(at, 0));
        return device.read(count);
    };
    // The format by its first bytes, as the readers tell them.
    const QByteArray start = bytesAt(0, 4);
    const QByteArray format = start.startsWith("\xFF\xD8\xFF") ? "jpeg"
                              : start.startsWith("GIF8")         ? "gif"
                              : start.startsWith("BM")           ? "bmp"
                                                                 : "";
    bool complete = true;
    if (format == "jpeg") {
        // The end-of-image marker, possibly followed by a little padding.
        complete = bytesAt(size - 4096, 4096).contains(QByteArray("\xFF\xD9", 2));
    } else if (format == "gif") {
        // The trailer byte after the last frame.
        QByteArray tail = bytesAt(size - 16, 16);
        while (!tail.isEmpty() && tail.back() == '\0')
            tail.chop(1);
        complete = !tail.isEmpty() && tail.back() == '\x3B';
    } else if (format == "bmp") {
        const QByteArray head = bytesAt(0, 34);
        if (head.size() == 34 && head.startsWith("BM")) {
            const quint32 offset = LittleEndian(head, 10, 4);
            const qint64 width = static_cast<qint32>(LittleEndian(head, 18, 4));
            const qint64 height = std::abs(static_cast<qint64>(static_cast<qint32>(LittleEndian(head, 22, 4))));
            const quint32 bits = LittleEndian(head, 28, 2);
            const quint32 compression = LittleEndian(head, 30, 4);
            // Uncompressed rows have a known size; compressed ones the size the header gives.
            if (compression == 0 || compression == 3)
                complete = offset + (width * bits + 31) / 32 * 4 * height <= size;
            else
                complete = LittleEndian(head, 2, 4) <= size;
        }
    }
    device.seek(position);
    return complete;
}

QImage Checked(QImage image, const QString& name)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        Refuse(QStringLiteral("l'immagine è vuota"), name);
    if (!FitsImport(image.width(), image.height()))
        Refuse(TooLarge(image.width(), image.height()), name);
    // Converted in place where Qt can (32-bit formats), so a large image is
    // not held twice.
    image.convertTo(QImage::Format_RGBA8888);
    if (image.isNull())
        Refuse(QStringLiteral("manca la memoria per l'immagine"), name);
    return image;
}

} // namespace

QSize JpegDecodeSize(const QSize& size, int targetWidth)
{
    if (targetWidth <= 0 || !size.isValid())
        return size;
    for (const int factor : {8, 4, 2}) {
        if (size.width() / factor >= 2 * targetWidth)
            return {size.width() / factor, std::max(1, size.height() / factor)};
    }
    return size;
}

QImage ReadImage(QIODevice& device, const QString& name, int targetWidth)
{
    QImageReader reader(&device);
    reader.setAllocationLimit(ImageAllocationLimitMB);
    // The size is asked before anything is decoded, so a huge image is
    // refused without its memory ever being taken.
    const QSize size = reader.size();
    if (size.isValid() && !FitsImport(size.width(), size.height()))
        Refuse(TooLarge(size.width(), size.height()), name);
    if (reader.format() == "jpeg" && size.isValid()) {
        const QSize decoded = JpegDecodeSize(size, targetWidth);
        if (decoded != size)
            reader.setScaledSize(decoded);
    }
    QImage image;
    if (!reader.read(&image))
        Refuse(ReadFailure(reader), name);
    if (!LooksComplete(device))
        Refuse(QStringLiteral("l'immagine è danneggiata o incompleta"), name);
    return Checked(std::move(image), name);
}

QImage ReadImageFile(const QString& name, int targetWidth)
{
    const QFileInfo info(name);
    if (!info.exists())
        Refuse(QStringLiteral("il file non esiste"), name);
    // A pipe or a device would block the window or never end.
    if (!info.isFile())
        Refuse(QStringLiteral("non è un file"), name);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        Refuse(QStringLiteral("il file non si può leggere"), name);
    return ReadImage(file, name, targetWidth);
}

QImage ImportableImage(const QImage& image)
{
    return Checked(image, QString());
}

TImageView ImageViewOf(const QImage& rgba)
{
    return {rgba.constBits(), rgba.width(), rgba.height(), static_cast<std::ptrdiff_t>(rgba.bytesPerLine())};
}

QImage ReducedImage(const QImage& rgba, qint64 maxPixels)
{
    const qint64 pixels = qint64{rgba.width()} * rgba.height();
    if (pixels <= std::max<qint64>(maxPixels, 1))
        return rgba;
    const double scale = std::sqrt(static_cast<double>(std::max<qint64>(maxPixels, 1)) / pixels);
    const int width = std::max(1, static_cast<int>(std::lround(rgba.width() * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(rgba.height() * scale)));
    // Averaged like the import itself (in linear light, weighted by
    // coverage), so the preview mixes colours as the import will.
    TImageScaler scaler(ImageViewOf(rgba), width, height);
    QImage reduced(width, height, QImage::Format_RGBA8888);
    std::vector<TLinearPixel> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        scaler.Row(y, row.data());
        uchar* out = reduced.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const TLinearPixel& p = row[static_cast<std::size_t>(x)];
            out[4 * x] = static_cast<uchar>(std::lround(LinearToSrgb(p.R)));
            out[4 * x + 1] = static_cast<uchar>(std::lround(LinearToSrgb(p.G)));
            out[4 * x + 2] = static_cast<uchar>(std::lround(LinearToSrgb(p.B)));
            out[4 * x + 3] = static_cast<uchar>(std::lround(std::clamp(p.A, 0.0f, 1.0f) * 255));
        }
    }
    return reduced;
}

QString ImageFileFilter()
{
    return QStringLiteral("Immagini|*.png *.jpg *.jpeg *.gif *.bmp *.webp *.PNG *.JPG *.JPEG *.GIF *.BMP *.WEBP");
}
