#include "tools/BrushTool.h"

#include "tools/Brush.h"

TCellPaint TBrushTool::BrushPaint() const
{
    return Ink(EInk::Draw);
}

void TBrushTool::OnPress(TCellPos cell, TToolModifiers)
{
    FLast = cell;
    Paint(StampSpans(cell, Context().BrushWidth, Context().BrushHeight), BrushPaint());
}

void TBrushTool::OnMove(TCellPos cell, TToolModifiers)
{
    if (cell == FLast)
        return;
    Paint(StrokeSpans(FLast, cell, Context().BrushWidth, Context().BrushHeight, false), BrushPaint());
    FLast = cell;
}

void TBrushTool::OnRelease(TCellPos cell, TToolModifiers modifiers)
{
    OnMove(cell, modifiers);
    EndUse();
}
