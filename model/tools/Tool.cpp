#include "tools/Tool.h"

#include "Picture.h"

#include <utility>

void TTool::Press(TCellPos cell, TToolModifiers modifiers)
{
    if (FPressed)
        Release(cell, modifiers);
    FPressed = true;
    FPicking = modifiers.Alt;
    if (FPicking)
        Pick(cell);
    else
        OnPress(cell, modifiers);
}

void TTool::Move(TCellPos cell, TToolModifiers modifiers)
{
    if (FPressed && !FPicking)
        OnMove(cell, modifiers);
}

void TTool::Release(TCellPos cell, TToolModifiers modifiers)
{
    if (!FPressed)
        return;
    FPressed = false;
    if (!std::exchange(FPicking, false))
        OnRelease(cell, modifiers);
}

void TTool::Key(TToolKey key)
{
    OnKey(key);
}

void TTool::Leave()
{
    FPressed = false;
    FPicking = false;
    OnLeave();
    ClearPreview();
}

bool TTool::Inside(TCellPos cell) const
{
    return cell.Col >= 1 && cell.Row >= 1 && cell.Col <= Picture().Cols() && cell.Row <= Picture().Rows();
}

TSpans TTool::Placed(const TSpans& spans) const
{
    TSpans placed = MirroredSpans(spans, Picture().Cols(), Picture().Rows(), FContext.Mirror);
    ClipSpans(placed, Picture().Bounds());
    return placed;
}

void TTool::Paint(const TSpans& spans, const TCellPaint& paint)
{
    FRecord.Paint(Picture(), Placed(spans), paint);
}

void TTool::Write(TCellPos pos, const TCell& cell)
{
    for (const TCellPos& place : MirroredCells(pos, Picture().Cols(), Picture().Rows(), FContext.Mirror))
        if (Inside(place))
            FRecord.Write(Picture(), place.Col, place.Row, cell);
}

void TTool::ShowPreview(const TSpans& spans, const TCellPaint& paint)
{
    FPreview.Spans = Placed(spans);
    FPreview.Paint = paint;
}

void TTool::EndUse()
{
    if (FRecord.Empty())
        return;
    TCellRecord step = std::exchange(FRecord, {});
    if (FContext.OnStep)
        FContext.OnStep(Name(), std::move(step));
}

void TTool::Pick(TCellPos cell)
{
    if (!Inside(cell))
        return;
    FContext.Current = Picture().At(cell.Col, cell.Row);
    if (FContext.OnPicked)
        FContext.OnPicked(FContext.Current);
}
