/*
 * Writes the stack's blank over a single layer's transparent cells and can put them back. Apply
 * records what it overwrites, and Undo works on the layer object it kept, without the stack.
 */
#include "LoneLayerFix.h"

#include "LayerStack.h"

#include <algorithm>

void TLoneLayerFix::Apply(TLayerStack& stack)
{
    // Each Redo applies the fix anew; a cleared record also makes Undo do nothing when no fix was
    // needed.
    FLayer.reset();
    FRuns.clear();
    if (stack.Count() != 1)
        return;
    TPicture& cells = stack.Cells(0);
    FOldBlank = cells.Blank();
    for (int row = 1; row <= cells.StoredRows(); ++row) {
        const std::span<const TCell> stored = cells.StoredRow(row);
        if (std::none_of(stored.begin(), stored.end(), IsTransparent))
            continue;
        TCell* out = cells.RowForWrite(row, static_cast<int>(stored.size()));
        for (std::size_t c = 0; c < stored.size();) {
            if (!IsTransparent(out[c])) {
                ++c;
                continue;
            }
            const std::size_t left = c;
            for (; c < stored.size() && IsTransparent(out[c]); ++c)
                out[c] = stack.Blank();
            // Transparent cells at c 4 to 6 give Left 5 and Right 7, counted from 1, both
            // included; Undo refills those three.
            FRuns.push_back({row, static_cast<int>(left) + 1, static_cast<int>(c)});
        }
    }
    if (IsTransparent(FOldBlank))
        cells.SetBlank(stack.Blank());
    if (FRuns.empty() && !IsTransparent(FOldBlank))
        return;
    FLayer = stack.Shared(0);
    // Cells written through a raw pointer must be announced by hand.
    cells.Changed({1, 1, TPicture::MaxCols, TPicture::MaxRows});
}

void TLoneLayerFix::Undo()
{
    if (!FLayer)
        return;
    TPicture& cells = FLayer->Cells;
    cells.SetBlank(FOldBlank);
    for (const TRun& run : FRuns) {
        TCell* out = cells.RowForWrite(run.Row, run.Right);
        std::fill(out + (run.Left - 1), out + run.Right, TransparentCell);
    }
    cells.Changed({1, 1, TPicture::MaxCols, TPicture::MaxRows});
}

std::size_t TLoneLayerFix::Bytes() const
{
    return FRuns.capacity() * sizeof(TRun);
}
