/*
 * Routes pointer and key events to the tool's own handlers and gives those handlers shared ways to
 * paint, fill, preview and pick. FPressed and FPicking decide which events get through: a press
 * with Alt picks, and its moves and release are kept from the tool. Changes collect in FRecord
 * across a use until EndUse passes them on as one step.
 */
#include "tools/Tool.h"

#include "Picture.h"

#include <utility>

void TTool::Press(TCellPos cell, TToolModifiers modifiers)
{
    // A second press without a release first finishes the earlier use, so its drag is closed
    // properly.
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
    // Clears the picking flag while reading it, so the next press starts afresh.
    if (!std::exchange(FPicking, false))
        OnRelease(cell, modifiers);
}

void TTool::Key(TToolKey key)
{
    OnKey(key);
}

void TTool::Leave()
{
    // The flags are cleared first, so a release arriving after the tool is left is ignored.
    FPressed = false;
    FPicking = false;
    OnLeave();
    ClearPreview();
}

void TTool::Hover(std::optional<TCellPos> pos)
{
    // While a button is held, the pointer is reported through Move instead.
    if (!FPressed)
        OnHover(pos);
}

bool TTool::Inside(TCellPos pos) const
{
    return FAddressing.Bounds(Picture()).Holds(pos.Col, pos.Row);
}

TSpans TTool::Placed(const TSpans& spans) const
{
    const TGridRect bounds = FAddressing.Bounds(Picture());
    // The mirror axes come from the addressing's bounds, so they fit whatever positions the tool
    // works in. Clipping follows, to cut the images too.
    TSpans placed = MirroredSpans(spans, bounds.Right, bounds.Bottom, FContext.Mirror);
    ClipSpans(placed, bounds);
    return placed;
}

void TTool::Paint(const TSpans& spans, const TCellPaint& paint)
{
    FAddressing.Paint(Picture(), Placed(spans), paint, FRecord);
}

void TTool::Fill(TCellPos pos, const TCellPaint& paint)
{
    // A mirrored place inside an area already filled finds it painted, which
    // the same paint leaves as it is: that fill does nothing.
    const TGridRect bounds = FAddressing.Bounds(Picture());
    for (const TCellPos& seed : MirroredCells(pos, bounds.Right, bounds.Bottom, FContext.Mirror))
        FAddressing.Fill(Picture(), seed, paint, FContext.FillMatch, FRecord);
}

void TTool::Write(TCellPos pos, const TCell& cell)
{
    // Whole cells: only for tools that address cells.
    for (const TCellPos& place : MirroredCells(pos, Picture().Cols(), Picture().Rows(), FContext.Mirror))
        if (Picture().Bounds().Holds(place.Col, place.Row))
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
    // The record is emptied before the callback runs, so the next use starts with a new one.
    // Without a callback the step is dropped, though the picture keeps its changes.
    TCellRecord step = std::exchange(FRecord, {});
    if (FContext.OnStep)
        FContext.OnStep(Name(), std::move(step));
}

void TTool::Pick(TCellPos pos, bool paintedOnly)
{
    if (!Inside(pos))
        return;
    // Picks from the shown picture when there is one, unless the caller wants the painted picture
    // itself.
    const TPicture& from = paintedOnly || !FContext.Shown ? Picture() : *FContext.Shown;
    FContext.Current = FAddressing.Picked(from, pos, FContext.Current);
    if (FContext.OnPicked)
        FContext.OnPicked(FContext.Current);
}
