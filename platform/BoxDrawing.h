#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

// The box-drawing characters of Unicode (U+2500..U+257F: light, heavy and
// double lines, their corners, tees and crosses, half lines, dashes, arcs
// and diagonals). A font draws them with its own margins and line ends, so
// a row of "─" shows dashed and a column of "│" with gaps between the
// cells; drawn here as lines of the cell, they run from edge to edge and
// meet their neighbours at every size, as the block elements do.

// Whether the character is one of them.
bool IsBoxDrawing(char32_t ch);

// Draws a box-drawing character in the font colour over the cell's
// background, which is already painted; false, drawing nothing, for any
// other character.
bool DrawBoxDrawing(QPainter& painter, const QRect& cell, char32_t ch, const QColor& font);
