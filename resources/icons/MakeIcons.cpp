// Writes the program icon as PNG files for the install tree:
//   make_icons FOLDER SIZE...   writes FOLDER/SIZExSIZE/apps/tesselvo.png for each size,
// the layout of the hicolor icon theme.
#include "Images.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "bad size: %s\n", argv[i]);
            return 2;
        }
        const QString sizeFolder = folder + QStringLiteral("/%1x%1/apps").arg(size);
        if (!QDir().mkpath(sizeFolder) ||
            !ProgramIconImage(size).save(sizeFolder + QStringLiteral("/tesselvo.png"), "PNG")) {
            std::fprintf(stderr, "cannot write the %d pixel icon in %s\n", size, argv[1]);
            return 1;
        }
    }
    return 0;
}
