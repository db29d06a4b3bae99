// Writes the photo-like test image (bench/model/TestImages) as a JPEG, for
// timing the import of a large photo as whole processes:
//   make_photo_jpeg FILE.jpg [width height]     (4,000 x 3,000 by default)
#include "TestImages.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_photo_jpeg FILE.jpg [width height]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int width = argc > 3 ? std::atoi(argv[2]) : 4000;
    const int height = argc > 3 ? std::atoi(argv[3]) : 3000;
    const TGeneratedImage photo = PhotoImage(width, height);
    const QImage image(photo.Rgba.data(), photo.Width, photo.Height, 4 * photo.Width, QImage::Format_RGBA8888);
    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
