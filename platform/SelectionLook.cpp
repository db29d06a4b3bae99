/*
 * Computes the tinted colours of a selected cell and draws the dashed outline around a selected
 * block. It keeps no state: the caller makes the dashes march by passing a new offset at each
 * redraw.
 */
#include "SelectionLook.h"

#include <QPainter>
#include <QPen>

namespace {

QRgb Blend(QRgb own, QRgb tint)
{
    const auto mix = [](int a, int b) {
        // Adding 0.5 before the cast rounds to nearest: 100 under a tint of 200 gives 75 + 50 +
        // 0.5, cut to 125.
        return static_cast<int>(a * (1 - SelectionLook::TintShare) + b * SelectionLook::TintShare + 0.5);
    };
    return qRgb(mix(qRed(own), qRed(tint)), mix(qGreen(own), qGreen(tint)), mix(qBlue(own), qBlue(tint)));
}

} // namespace

namespace SelectionLook {

TCellLook Tinted(const TCellLook& own, QRgb tint)
{
    return {Blend(own.Back, tint), Blend(own.Font, tint), own.Centred};
}

void DrawOutline(QPainter& painter, const QRect& block, int dashOffset)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the edge is
    // shrunk to stay inside the block.
    const QRect edge = block.adjusted(0, 0, -1, -1);
    // White under black dashes: the outline shows on dark and light cells alike.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(edge);
    QPen dashes(Qt::black, 1);
    // Dash lengths count in pen widths, here one pixel: 3 drawn, 3 left white.
    dashes.setDashPattern({DashPeriod / 2.0, DashPeriod / 2.0});
    dashes.setDashOffset(-dashOffset);
    painter.setPen(dashes);
    painter.drawRect(edge);
    painter.restore();
}

} // namespace SelectionLook
