/*
 * Passes a drag's ends to LineSpans, constraining the second under Shift.
 */
#include "tools/LineTool.h"

#include "tools/Shapes.h"

TSpans TLineTool::Shape(TCellPos a, TCellPos b, bool shift) const
{
    return LineSpans(a, shift ? ConstrainLine(a, b) : b);
}
