#pragma once

#include "Picture.h"
#include "tools/CellPaint.h"
#include "tools/Spans.h"

// What a tool shows while it is dragged, not yet part of the picture: the
// cells it would paint (normalized spans) and the paint they would get. A cell
// of the preview shows the paint applied to the picture's cell, so memory
// follows the spans, never the cells of a large shape.
struct TPreview {
    TSpans Spans;
    TCellPaint Paint;

    bool Empty() const { return Spans.empty(); }
    bool Holds(int col, int row) const { return SpansHold(Spans, col, row); }
    // The cell as the view shows it now.
    TCell Shown(const TPicture& picture, int col, int row) const
    {
        const TCell cell = picture.At(col, row);
        return Holds(col, row) ? Paint.Apply(cell) : cell;
    }
};
