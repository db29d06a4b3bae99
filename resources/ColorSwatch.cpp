#include "Images.h"

#include "ColorMap.h"

#include <QColor>

QColor PaletteColor(int colorIndex)
{
    const auto& c = IRCPalette[static_cast<std::size_t>(colorIndex & 15)];
    return QColor(c.R, c.G, c.B);
}

QPixmap ColorSwatch(int colorIndex)
{
    QPixmap swatch(16, 16);
    swatch.fill(PaletteColor(colorIndex));
    return swatch;
}
