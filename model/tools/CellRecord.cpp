/*
 * Changes cells in a picture and keeps what is needed to undo and redo it. Write and Paint skip
 * cells that would stay the same and pass the others to Keep, which packs neighbouring equal
 * changes into runs along a row or column. A cell changed twice can stand in two runs, so the
 * order of the runs matters and Undo goes through them backwards.
 */
#include "tools/CellRecord.h"

#include "Picture.h"

#include <algorithm>

// Tries just the last run. Changes from A to B at (3, 1), (4, 1) and (5, 1) make one run of Count
// 3; the same change at (3, 2) then starts another, as the run already lies along its row.
void TCellRecord::Keep(int col, int row, const TCell& before, const TCell& after)
{
    if (!FRuns.empty()) {
        TRun& last = FRuns.back();
        if (last.Before == before && last.After == after) {
            // A run grows at either end; a run of one cell may still go
            // along the row or down the column. The cells of a run changed
            // alike, so their order within it does not matter.
            const bool single = last.Count == 1;
            if ((single || !last.Down) && last.Row == row && (col == last.Col + last.Count || col == last.Col - 1)) {
                last.Down = false;
                last.Col = std::min(last.Col, col);
                ++last.Count;
                return;
            }
            if ((single || last.Down) && last.Col == col && (row == last.Row + last.Count || row == last.Row - 1)) {
                last.Down = true;
                last.Row = std::min(last.Row, row);
                ++last.Count;
                return;
            }
        }
    }
    FRuns.push_back({row, col, 1, false, before, after});
}

void TCellRecord::Write(TPicture& picture, int col, int row, const TCell& cell)
{
    if (col < 1 || row < 1 || col > TPicture::MaxCols || row > TPicture::MaxRows)
        return;
    // Read before Set, which overwrites the value Undo needs.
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
    // Starts as an empty range: for columns 3 to 7, first is 8 and last is 2, so first <= last
    // holds once a cell has changed.
    int first = right + 1;
    int last = left - 1;
    for (int col = left; col <= right; ++col) {
        TCell& cell = cells[col - 1];
        const TCell after = paint.Apply(cell);
        if (after == cell)
            continue;
        // Must come before the assignment: cell refers to the picture's own storage and still
        // holds the old value here.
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

// later must hold changes made after this record's own, or Undo and Redo would run in the wrong
// order.
void TCellRecord::Append(const TCellRecord& later)
{
    FRuns.insert(FRuns.end(), later.FRuns.begin(), later.FRuns.end());
}

void TCellRecord::Undo(TPicture& picture) const
{
    // After A to B and then B to C on one cell, going backwards gives B, then A; going forwards
    // would leave B.
    for (auto run = FRuns.rbegin(); run != FRuns.rend(); ++run)
        picture.Fill(run->Rect(), run->Before);
}

void TCellRecord::Redo(TPicture& picture) const
{
    for (const TRun& run : FRuns)
        picture.Fill(run.Rect(), run.After);
}

std::size_t TCellRecord::Changes() const
{
    // Counts recorded changes, so a cell changed twice in separate runs counts twice.
    std::size_t changes = 0;
    for (const TRun& run : FRuns)
        changes += static_cast<std::size_t>(run.Count);
    return changes;
}

TSpans TCellRecord::Touched() const
{
    TSpans spans;
    spans.reserve(FRuns.size());
    for (const TRun& run : FRuns) {
        const TGridRect rect = run.Rect();
        // A run down a column gives one span of a single cell per row.
        for (int row = rect.Top; row <= rect.Bottom; ++row)
            spans.push_back({row, rect.Left, rect.Right});
    }
    NormalizeSpans(spans);
    return spans;
}
