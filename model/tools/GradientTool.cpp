/*
 * Holds one gradient from press to release. Moves only lay its line anew, and the preview computes
 * cells from it without changing the picture; the release writes the same cells through the
 * record. Whether FGradient holds a value is what tells the methods that a drag is going on.
 */
#include "tools/GradientTool.h"

#include "Picture.h"

#include <algorithm>

TGridRect TGradientTool::Area() const
{
    // In an 80-column picture, columns 70..90 become 70..80, while 85..90 become 85..80, for which
    // the column loop writes nothing.
    const TGridRect area = Context().Area;
    return {std::max(area.Left, 1), std::max(area.Top, 1), std::min(area.Right, Picture().Cols()),
            std::min(area.Bottom, Picture().Rows())};
}

void TGradientTool::OnPress(TCellPos cell, TToolModifiers /*modifiers*/)
{
    const TCell& current = Context().Current;
    // The colours are copied here, so a later change of the current cell leaves this drag's
    // gradient alone.
    FGradient.emplace(current.Font, current.Back, Context().GradientDither);
    FStart = cell;
    FGradient->SetLine(cell, cell);
}

void TGradientTool::OnMove(TCellPos cell, TToolModifiers /*modifiers*/)
{
    if (FGradient)
        FGradient->SetLine(FStart, cell);
}

void TGradientTool::OnRelease(TCellPos cell, TToolModifiers /*modifiers*/)
{
    if (!FGradient)
        return;
    FGradient->SetLine(FStart, cell);
    const TGridRect area = Area();
    for (int row = area.Top; row <= area.Bottom; ++row)
        for (int col = area.Left; col <= area.Right; ++col)
            FRecord.Write(Picture(), col, row, FGradient->CellAt(col, row));
    FGradient.reset();
    EndUse();
}

void TGradientTool::OnLeave()
{
    // A gradient being dragged is dropped.
    FGradient.reset();
    EndUse();
}

TCell TGradientTool::Shown(int col, int row) const
{
    const TGridRect area = Area();
    if (FGradient && area.Holds(col, row))
        return FGradient->CellAt(col, row);
    return Picture().At(col, row);
}

TSpans TGradientTool::PreviewCells() const
{
    TSpans spans;
    if (!FGradient)
        return spans;
    const TGridRect area = Area();
    for (int row = area.Top; row <= area.Bottom; ++row)
        spans.push_back({row, area.Left, area.Right});
    return spans;
}
