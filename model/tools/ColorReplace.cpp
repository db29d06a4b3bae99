/*
 * Recolours a rectangle cell by cell: each cell is copied, its matching colours are changed in the
 * copy, and the copy goes to the record, which keeps it only if it differs.
 */
#include "tools/ColorReplace.h"

#include "Picture.h"
#include "tools/CellRecord.h"

#include <algorithm>

void ReplaceColor(TPicture& picture, TCellRecord& record, const TGridRect& rect, std::uint8_t from,
                  std::uint8_t to, EColorPart part)
{
    if (from == to)
        return;
    const bool font = part != EColorPart::Back;
    const bool back = part != EColorPart::Font;
    // Cutting to the limits first bounds the loops however large the rectangle is.
    const int right = std::min(rect.Right, TPicture::MaxCols);
    const int bottom = std::min(rect.Bottom, TPicture::MaxRows);
    for (int row = std::max(rect.Top, 1); row <= bottom; ++row) {
        for (int col = std::max(rect.Left, 1); col <= right; ++col) {
            TCell cell = picture.At(col, row);
            if (font && cell.Font == from)
                cell.Font = to;
            if (back && cell.Back == from)
                cell.Back = to;
            record.Write(picture, col, row, cell);
        }
    }
}
