/*
 * Turns pointer events into pixel painting for the brush, shape and fill tools. The brush writes
 * to the picture as the pointer moves and keeps the last pixel to join the next stroke to it. A
 * shape is worked out anew from its start on every move, shown as a preview, and written on
 * release. Both call EndUse on release, so a whole drag becomes one step.
 */
#include "tools/PixelTools.h"

#include "tools/Brush.h"
#include "tools/PixelFill.h"
#include "tools/Shapes.h"

void TPixelBrushTool::OnPress(TCellPos pixel, TToolModifiers)
{
    FLast = pixel;
    PaintPixels(StampSpans(pixel, Context().BrushWidth, Context().BrushHeight), PixelColor());
}

void TPixelBrushTool::OnMove(TCellPos pixel, TToolModifiers)
{
    // The brush already covers this pixel, from the press or the last stroke.
    if (pixel == FLast)
        return;
    PaintPixels(StrokeSpans(FLast, pixel, Context().BrushWidth, Context().BrushHeight, false), PixelColor());
    FLast = pixel;
}

void TPixelBrushTool::OnRelease(TCellPos pixel, TToolModifiers modifiers)
{
    // Draws the piece up to the release point, which may not have had a move of its own, before
    // the step is closed.
    OnMove(pixel, modifiers);
    EndUse();
}

std::string_view TPixelShapeTool::Name() const
{
    switch (FShape) {
    case EShape::Line:
        return "Linea";
    case EShape::Rectangle:
        return "Rettangolo";
    case EShape::Ellipse:
        break;
    }
    return "Ellisse";
}

TSpans TPixelShapeTool::Shape(TCellPos a, TCellPos b, bool shift) const
{
    switch (FShape) {
    case EShape::Line:
        return LineSpans(a, shift ? ConstrainLine(a, b) : b);
    case EShape::Rectangle:
        return RectangleSpans(a, shift ? ConstrainSquare(a, b) : b, FFilled);
    case EShape::Ellipse:
        break;
    }
    return EllipseSpans(a, shift ? ConstrainSquare(a, b) : b, FFilled);
}

void TPixelShapeTool::OnPress(TCellPos pixel, TToolModifiers modifiers)
{
    FStart = pixel;
    FDragging = true;
    // Shows the one-pixel shape at once, before the pointer moves.
    OnMove(pixel, modifiers);
}

void TPixelShapeTool::OnMove(TCellPos pixel, TToolModifiers modifiers)
{
    if (FDragging)
        ShowPixels(Shape(FStart, pixel, modifiers.Shift), PixelColor());
}

void TPixelShapeTool::OnRelease(TCellPos pixel, TToolModifiers modifiers)
{
    // After Escape the button may still be down; its release then paints nothing.
    if (FDragging)
        PaintPixels(Shape(FStart, pixel, modifiers.Shift), PixelColor());
    FDragging = false;
    ClearPixels();
    EndUse();
}

void TPixelShapeTool::OnKey(TToolKey key)
{
    if (key.Kind == TToolKeyKind::Escape) {
        FDragging = false;
        ClearPixels();
    }
}

void TPixelShapeTool::OnLeave()
{
    FDragging = false;
    ClearPixels();
}

void TPixelFillTool::OnPress(TCellPos pixel, TToolModifiers)
{
    // If a mirrored seed lies in an area just filled, its pixel already has the new colour and
    // that fill returns at once.
    for (const TCellPos& seed : MirroredCells(pixel, Picture().Cols(), PixelRows(), Context().Mirror))
        PixelFloodFill(Picture(), seed, PixelColor(), FRecord);
}
