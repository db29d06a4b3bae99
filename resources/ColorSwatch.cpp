/*
 * Turns IRC colour numbers into screen colours and framed swatches through one palette choice,
 * held for the whole process. PaletteColor reads that choice at each call and the swatches are
 * painted through it, so a pixmap made before SetPaletteKind keeps its old colours until it is
 * drawn again.
 */
#include "Images.h"

#include "ColorMap.h"

#include <algorithm>

#include <QColor>
#include <QPainter>

namespace {

EPaletteKind PaletteInUse = EPaletteKind::Client;

} // namespace

EPaletteKind CurrentPaletteKind()
{
    return PaletteInUse;
}

void SetPaletteKind(EPaletteKind kind)
{
    PaletteInUse = kind;
}

QColor PaletteColor(int color, bool font)
{
    // Clamped while still an int: cast first, 256 would wrap to 0 instead of becoming 99.
    const TRGB c = DisplayColor(PaletteInUse, static_cast<std::uint8_t>(std::clamp(color, 0, 99)), font);
    return QColor(c.R, c.G, c.B);
}

void DrawSwatch(QPainter& painter, const QRect& rect, int colorIndex)
{
    // A grey frame keeps white visible on a white menu.
    painter.fillRect(rect, QColor(128, 128, 128));
    const QRect inside = rect.adjusted(1, 1, -1, -1);
    if (colorIndex != DefaultColor) {
        painter.fillRect(inside, PaletteColor(colorIndex));
        return;
    }
    // The client's default: black over white, as cells in it are shown.
    painter.fillRect(inside, Qt::white);
    QPolygon upper;
    upper << inside.topLeft() << inside.topRight() << inside.bottomLeft();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(upper);
    painter.restore();
}

QPixmap ColorSwatch(int colorIndex)
{
    QPixmap swatch(16, 16);
    QPainter painter(&swatch);
    DrawSwatch(painter, swatch.rect(), colorIndex);
    return swatch;
}
