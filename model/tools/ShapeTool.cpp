/*
 * Keeps the start cell of a drag and asks the derived class for the shape anew on each move, so
 * the picture is untouched until release.
 */
#include "tools/ShapeTool.h"

TCellPaint TShapeTool::ShapePaint() const
{
    return Ink(EInk::Draw);
}

void TShapeTool::OnPress(TCellPos cell, TToolModifiers modifiers)
{
    FStart = cell;
    FDragging = true;
    OnMove(cell, modifiers);
}

void TShapeTool::OnMove(TCellPos cell, TToolModifiers modifiers)
{
    if (FDragging)
        ShowPreview(Shape(FStart, cell, modifiers.Shift), ShapePaint());
}

void TShapeTool::OnRelease(TCellPos cell, TToolModifiers modifiers)
{
    // FDragging is false after Escape, so the release that follows paints nothing.
    if (FDragging)
        Paint(Shape(FStart, cell, modifiers.Shift), ShapePaint());
    FDragging = false;
    ClearPreview();
    EndUse();
}

void TShapeTool::OnKey(TToolKey key)
{
    if (key.Kind == TToolKeyKind::Escape) {
        FDragging = false;
        ClearPreview();
    }
}

void TShapeTool::OnLeave()
{
    FDragging = false;
    ClearPreview();
}
