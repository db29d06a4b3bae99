/*
 * Merges a layer into the one below and keeps what is needed to part them: the removed layer
 * object and the lower layer's former cells. Undo runs the steps of Redo backwards.
 */
#include "MergeDownStep.h"

#include <algorithm>

TPicture MergeCells(const TPicture& lower, const TPicture& upper)
{
    // Where neither stores a cell, the upper blank shows unless it is transparent.
    const TCell blank = IsTransparent(upper.Blank()) ? lower.Blank() : upper.Blank();
    TPicture merged(lower.Cols(), lower.Rows(), blank);
    const int rows = std::max(lower.StoredRows(), upper.StoredRows());
    for (int row = 1; row <= rows; ++row) {
        const std::span<const TCell> below = lower.StoredRow(row);
        const std::span<const TCell> above = upper.StoredRow(row);
        const std::size_t width = std::max(below.size(), above.size());
        if (width == 0)
            continue;
        TCell* out = merged.RowForWrite(row, static_cast<int>(width));
        for (std::size_t c = 0; c < width; ++c) {
            const TCell top = c < above.size() ? above[c] : upper.Blank();
            // If above stores 3 cells and below 5, then at c 4 the upper blank is tested, and
            // below[4] shows when that is transparent.
            out[c] = !IsTransparent(top) ? top : c < below.size() ? below[c] : lower.Blank();
        }
    }
    return merged;
}

TMergeDownStep::TMergeDownStep(const TLayerStack& stack, int index)
    : FIndex(index)
    , FActiveBefore(stack.Active())
{
    (void)stack.Layer(index);
    if (index == 0)
        throw ELayerRefused(BottomMessage);
}

void TMergeDownStep::Redo(TLayerStack& stack)
{
    // SwapCells tells nobody; the Remove that follows recomposes with the merged cells. The fix
    // comes last, since only then may a single layer be left.
    FLowerBefore = stack.SwapCells(FIndex - 1, MergeCells(stack.Layer(FIndex - 1).Cells, stack.Layer(FIndex).Cells));
    FUpper = stack.Remove(FIndex);
    stack.SetActive(FIndex - 1);
    FFix.Apply(stack);
}

void TMergeDownStep::Undo(TLayerStack& stack)
{
    // The recorded runs belong to the merged cells, so they are undone before those are swapped
    // out.
    FFix.Undo();
    stack.SwapCells(FIndex - 1, std::move(FLowerBefore));
    FLowerBefore = TPicture();
    stack.Insert(FIndex, FUpper);
    FUpper.reset();
    stack.SetActive(FActiveBefore);
}

std::size_t TMergeDownStep::Bytes() const
{
    std::size_t bytes = sizeof(*this) + FFix.Bytes() + FLowerBefore.Bytes();
    if (FUpper)
        bytes += sizeof(TLayer) + FUpper->Name.capacity() + FUpper->Cells.Bytes();
    return bytes;
}
