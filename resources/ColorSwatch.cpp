#include "Images.h"

#include "ColorMap.h"

#include <QColor>
#include <QPainter>

QColor PaletteColor(int colorIndex)
{
    const auto& c = IRCPalette[static_cast<std::size_t>(colorIndex & 15)];
    return QColor(c.R, c.G, c.B);
}

void DrawSwatch(QPainter& painter, const QRect& rect, int colorIndex)
{
    // A grey frame keeps white visible on a white menu.
    painter.fillRect(rect, QColor(128, 128, 128));
    painter.fillRect(rect.adjusted(1, 1, -1, -1), PaletteColor(colorIndex));
}

QPixmap ColorSwatch(int colorIndex)
{
    QPixmap swatch(16, 16);
    QPainter painter(&swatch);
    DrawSwatch(painter, swatch.rect(), colorIndex);
    return swatch;
}
