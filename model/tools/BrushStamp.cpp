/*
 * Places a brush made of cells around its anchor and writes the cells that are not transparent.
 * BlockStampCell answers for one cell at a time, StampBlock writes a whole stamp, and both take
 * the place from BlockStampRect.
 */
#include "tools/BrushStamp.h"

#include <algorithm>
#include <cstddef>

TGridRect BlockStampRect(const TPicture& brush, TCellPos anchor)
{
    const int left = anchor.Col - (brush.Cols() - 1) / 2;
    const int top = anchor.Row - (brush.Rows() - 1) / 2;
    return {left, top, left + brush.Cols() - 1, top + brush.Rows() - 1};
}

std::optional<TCell> BlockStampCell(const TPicture& brush, TCellPos anchor, int col, int row)
{
    const TGridRect rect = BlockStampRect(brush, anchor);
    if (!rect.Holds(col, row))
        return std::nullopt;
    // Back to the brush's own cells, counted from 1: with rect.Left 9, column 10 is brush column
    // 2.
    const TCell cell = brush.At(col - rect.Left + 1, row - rect.Top + 1);
    if (cell == brush.Blank())
        return std::nullopt;
    return cell;
}

void StampBlock(TPicture& picture, const TPicture& brush, TCellPos anchor)
{
    const TGridRect rect = BlockStampRect(brush, anchor);
    const TCell transparent = brush.Blank();
    // Clipping to both the picture and the rectangle also keeps the brush row and column used
    // below from falling before the brush's first.
    const int firstRow = std::max(rect.Top, 1);
    const int lastRow = std::min(rect.Bottom, picture.Rows());
    const int firstCol = std::max(rect.Left, 1);
    const int lastCol = std::min(rect.Right, picture.Cols());
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::span<const TCell> stored = brush.StoredRow(row - rect.Top + 1);
        for (int col = firstCol; col <= lastCol; ++col) {
            const auto at = static_cast<std::size_t>(col - rect.Left);
            // Cells never written in the brush are its blank: transparent.
            if (at >= stored.size() || stored[at] == transparent)
                continue;
            picture.Set(col, row, stored[at]);
        }
    }
}
