/*
 * Turns pointer events into painting, with either a plain rectangle of ink or a stamped block of
 * cells. A press stamps once, a move paints the line from FLast without its start, and a release
 * paints the last stretch and ends the use. The hover preview goes through TTool for the plain
 * brush, while for a block just its anchor is kept and Shown and PreviewCells work the cells out
 * from it.
 */
#include "tools/BrushTool.h"

#include "Picture.h"
#include "tools/Brush.h"
#include "tools/BrushStamp.h"
#include "tools/Shapes.h"

#include <algorithm>
#include <cstddef>
#include <vector>

TCellPaint TBrushTool::BrushPaint() const
{
    return Ink(EInk::Draw);
}

// CellAddressing() returns one static object, so comparing addresses tells whether positions are
// cells. The context keeps the block; callers just borrow the pointer.
const TPicture* TBrushTool::Block() const
{
    // Blocks are of whole cells: pixels are painted with the plain brush.
    return &Addressing() == &CellAddressing() ? Context().BrushBlock.get() : nullptr;
}

void TBrushTool::OnPress(TCellPos cell, TToolModifiers)
{
    // Drops the preview first; otherwise Shown would go on drawing the block at the hovered cell
    // over what is painted.
    OnHover(std::nullopt);
    FLast = cell;
    if (Block())
        StampAt(cell);
    else
        Paint(StampSpans(cell, Context().BrushWidth, Context().BrushHeight), BrushPaint());
}

void TBrushTool::OnMove(TCellPos cell, TToolModifiers)
{
    if (cell == FLast)
        return;
    if (Block()) {
        const std::vector<TCellPos> line = LineCells(FLast, cell);
        for (std::size_t i = 1; i < line.size(); ++i)
            StampAt(line[i]);
    } else {
        Paint(StrokeSpans(FLast, cell, Context().BrushWidth, Context().BrushHeight, false), BrushPaint());
    }
    FLast = cell;
}

void TBrushTool::OnRelease(TCellPos cell, TToolModifiers modifiers)
{
    // Paints up to the release cell, or nothing if the pointer is still on FLast, before the use
    // ends.
    OnMove(cell, modifiers);
    EndUse();
}

void TBrushTool::OnHover(std::optional<TCellPos> cell)
{
    FBlockShown.reset();
    ClearPreview();
    if (!cell)
        return;
    if (Block())
        FBlockShown = cell;
    else
        ShowPreview(StampSpans(*cell, Context().BrushWidth, Context().BrushHeight), BrushPaint());
}

void TBrushTool::OnLeave()
{
    FBlockShown.reset();
    TTool::OnLeave();
}

void TBrushTool::StampAt(TCellPos cell)
{
    const TPicture& brush = *Block();
    const TGridRect rect = BlockStampRect(brush, cell);
    // Writes go through FRecord, not straight to the picture as in StampBlock, so that the stroke
    // is recorded.
    for (int row = std::max(rect.Top, 1); row <= std::min(rect.Bottom, Picture().Rows()); ++row)
        for (int col = std::max(rect.Left, 1); col <= std::min(rect.Right, Picture().Cols()); ++col)
            if (const std::optional<TCell> stamped = BlockStampCell(brush, cell, col, row))
                FRecord.Write(Picture(), col, row, *stamped);
}

TCell TBrushTool::Shown(int col, int row) const
{
    if (FBlockShown && Block()) {
        if (const std::optional<TCell> stamped = BlockStampCell(*Block(), *FBlockShown, col, row))
            return *stamped;
        // Outside the block and under its transparent cells the picture itself shows.
        return Picture().At(col, row);
    }
    return TTool::Shown(col, row);
}

TSpans TBrushTool::PreviewCells() const
{
    // Block() is asked again because the brush or the addressing may have changed since the hover.
    if (!FBlockShown || !Block())
        return TTool::PreviewCells();
    const TGridRect rect = BlockStampRect(*Block(), *FBlockShown);
    TSpans spans;
    for (int row = rect.Top; row <= rect.Bottom; ++row)
        spans.push_back({row, rect.Left, rect.Right});
    ClipSpans(spans, Picture().Bounds());
    return spans;
}
