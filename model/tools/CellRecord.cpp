#include "tools/CellRecord.h"

#include "Picture.h"

#include <algorithm>

void TCellRecord::Keep(int col, int row, const TCell& before, const TCell& after)
{
    if (!FRuns.empty()) {
        TRun& last = FRuns.back();
        if (last.Row == row && last.Left + last.Count == col && last.Before == before && last.After == after) {
            ++last.Count;
            return;
        }
    }
    FRuns.push_back({row, col, 1, before, after});
}

void TCellRecord::Write(TPicture& picture, int col, int row, const TCell& cell)
{
    if (col < 1 || row < 1 || col > TPicture::MaxCols || row > TPicture::MaxRows)
        return;
    const TCell before = picture.At(col, row);
    if (before == cell)
        return;
    picture.Set(col, row, cell);
    Keep(col, row, before, cell);
}

void TCellRecord::Paint(TPicture& picture, const TSpan& span, const TCellPaint& paint)
{
    const int left = std::max(span.Left, 1);
    const int right = std::min(span.Right, TPicture::MaxCols);
    if (left > right || span.Row < 1 || span.Row > TPicture::MaxRows)
        return;
    // Write the row in place and tell the picture once about the changed part.
    TCell* cells = picture.RowForWrite(span.Row, right);
    int first = right + 1;
    int last = left - 1;
    for (int col = left; col <= right; ++col) {
        TCell& cell = cells[col - 1];
        const TCell after = paint.Apply(cell);
        if (after == cell)
            continue;
        Keep(col, span.Row, cell, after);
        cell = after;
        first = std::min(first, col);
        last = col;
    }
    if (first <= last)
        picture.Changed({first, span.Row, last, span.Row});
}

void TCellRecord::Paint(TPicture& picture, const TSpans& spans, const TCellPaint& paint)
{
    for (const TSpan& span : spans)
        Paint(picture, span, paint);
}

void TCellRecord::Append(const TCellRecord& later)
{
    FRuns.insert(FRuns.end(), later.FRuns.begin(), later.FRuns.end());
}

void TCellRecord::Undo(TPicture& picture) const
{
    for (auto run = FRuns.rbegin(); run != FRuns.rend(); ++run)
        picture.Fill({run->Left, run->Row, run->Left + run->Count - 1, run->Row}, run->Before);
}

void TCellRecord::Redo(TPicture& picture) const
{
    for (const TRun& run : FRuns)
        picture.Fill({run.Left, run.Row, run.Left + run.Count - 1, run.Row}, run.After);
}

std::size_t TCellRecord::Changes() const
{
    std::size_t changes = 0;
    for (const TRun& run : FRuns)
        changes += static_cast<std::size_t>(run.Count);
    return changes;
}

TSpans TCellRecord::Touched() const
{
    TSpans spans;
    spans.reserve(FRuns.size());
    for (const TRun& run : FRuns)
        spans.push_back({run.Row, run.Left, run.Left + run.Count - 1});
    NormalizeSpans(spans);
    return spans;
}
