/*
 * Builds the dragged box, bordered or filled, squared under shift.
 */
#include "tools/RectangleTool.h"

#include "tools/Shapes.h"

TSpans TRectangleTool::Shape(TCellPos a, TCellPos b, bool shift) const
{
    return RectangleSpans(a, shift ? ConstrainSquare(a, b) : b, FFilled);
}
