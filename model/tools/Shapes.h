#pragma once

#include "tools/Spans.h"

#include <vector>

// The cells of the drawing shapes. Corners may come in any order; a shape of
// one row or one column, or of one cell, is drawn like any other. Nothing here
// is clipped to a picture: the caller cuts the result to the picture's cells.

// The cells of a straight line from a to b (Bresenham), from a to b in order,
// each step to one of the 8 neighbours; both ends included. The line from b
// to a holds the same cells.
std::vector<TCellPos> LineCells(TCellPos a, TCellPos b);
// The same cells as normalized spans.
TSpans LineSpans(TCellPos a, TCellPos b);

// A rectangle with corners a and b: its border only, or every cell.
TSpans RectangleSpans(TCellPos a, TCellPos b, bool filled);

// An ellipse inscribed in the box with corners a and b: a cell belongs to it
// when its centre lies inside the ellipse that touches the box's outer edges.
// The rows at the box's top and bottom and the columns at its sides always
// hold some of it, so the shape spans the whole box. The outline is the cells
// of the filled shape that have a side-neighbour outside it (a closed ring
// without gaps).
TSpans EllipseSpans(TCellPos a, TCellPos b, bool filled);

// Shift while dragging: the second point moved so that the line from a is
// horizontal, vertical or at 45 degrees, whichever is nearest to a -> b.
TCellPos ConstrainLine(TCellPos a, TCellPos b);
// Shift while dragging a box: the second corner moved so that the box is a
// square (for an ellipse: a circle), as large as the larger of its sides and
// on the side of a where b lies.
TCellPos ConstrainSquare(TCellPos a, TCellPos b);
