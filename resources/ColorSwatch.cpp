#include "Images.h"

#include "ColorMap.h"

#include <QColor>

QPixmap ColorSwatch(int colorIndex)
{
    const auto& c = IRCPalette[static_cast<std::size_t>(colorIndex & 15)];
    QPixmap swatch(16, 16);
    swatch.fill(QColor(c.R, c.G, c.B));
    return swatch;
}
