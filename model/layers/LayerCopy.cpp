/*
 * Cuts a block out of a layer and fills in what its reader cannot show: empty cells, or
 * transparent ones. Both functions work on a copy, so neither the layer nor the block passed in
 * changes.
 */
#include "LayerCopy.h"

#include "LayerStack.h"

TPicture CopyLayerBlock(const TLayerStack& stack, int index, const TGridRect& rect)
{
    TPicture block = stack.Layer(index).Cells.Copy(rect);
    for (int row = 1; row <= block.Rows(); ++row) {
        for (int col = 1; col <= block.Cols(); ++col) {
            TCell cell = block.At(col, row);
            if (cell.Char == 0) {
                // Just the character is replaced; the rest of the cell stays as copied.
                cell.Char = U' ';
                block.Set(col, row, cell);
            }
        }
    }
    return block;
}

TPicture OpaqueBlock(const TPicture& block, TCell blank)
{
    TPicture shown = block;
    shown.SetBlank(blank); // the cells never written
    for (int row = 1; row <= shown.Rows(); ++row)
        for (int col = 1; col <= shown.Cols(); ++col)
            if (IsTransparent(shown.At(col, row)))
                shown.Set(col, row, blank);
    return shown;
}
