// The program icon: a 2 x 2 grid of coloured cells, drawn at the sizes the
// window system asks for most. The installed icons are drawn by the same code
// (resources/icons), and icons/tesselvo.svg is the same picture as a drawing.
#include "Images.h"

#include <QPainter>

#include <algorithm>

QImage ProgramIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const double cell = size / 2.0;
    const QColor colors[4] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 252),
                              QColor(0, 252, 0)};
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF((i % 2) * cell, (i / 2) * cell, cell, cell), colors[i]);
    // A dark outline and cross, like grid lines, keeps the cells apart on any background.
    const double line = std::max(1.0, size / 16.0);
    // Square corners, so no cell colour shows outside the outline.
    p.setPen(QPen(QColor(16, 44, 132), line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(line / 2, line / 2, size - line, size - line));
    p.drawLine(QPointF(cell, 0), QPointF(cell, size));
    p.drawLine(QPointF(0, cell), QPointF(size, cell));
    return image;
}

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}
