/*
 * Passes a drag's corners to EllipseSpans, constraining the second under Shift.
 */
#include "tools/EllipseTool.h"

#include "tools/Shapes.h"

TSpans TEllipseTool::Shape(TCellPos a, TCellPos b, bool shift) const
{
    return EllipseSpans(a, shift ? ConstrainSquare(a, b) : b, FFilled);
}
