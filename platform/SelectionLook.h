#pragma once

#include "CellRunPainter.h"

#include <QColor>
#include <QRect>

class QPainter;

// How a selection shows over a coloured picture without hiding it: every
// selected cell keeps its own colours under a light tint, and the selected
// block is outlined in dashes of black and white (seen on any colour) that
// march round it.
namespace SelectionLook {

// Share of the tint laid over a selected cell's own colours.
inline constexpr double TintShare = 0.25;

// The cell's own look under the tint.
TCellLook Tinted(const TCellLook& own, QRgb tint);
// The dashes' period in pixels: a dash and a gap.
inline constexpr int DashPeriod = 6;
// The outline around the block's rectangle (viewport pixels, the cells' outer
// edges), its dashes shifted by `dashOffset` pixels: stepping it makes them march.
void DrawOutline(QPainter& painter, const QRect& block, int dashOffset = 0);

} // namespace SelectionLook
