/*
 * Lets tools work on half-cell pixels, two to a cell, one above the other. Positions come in as
 * pixel rows; painting, preview and picking map them to cell rows, split the cell into its two
 * pixels and, where a colour changes, build a cell again from both. A paint carries the pixel's
 * colour in its Font part, which Ink sets and ColorOf reads.
 */
#include "tools/PixelAddressing.h"

#include "Picture.h"
#include "Pixels.h"
#include "tools/CellRecord.h"
#include "tools/PixelFill.h"

#include <algorithm>

namespace {

std::uint8_t ColorOf(const TCellPaint& paint)
{
    return paint.Font.value_or(DefaultColor);
}

} // namespace

TGridRect TPixelAddressing::Bounds(const TPicture& picture) const
{
    return {1, 1, picture.Cols(), 2 * picture.Rows()};
}

TCellPaint TPixelAddressing::Ink(EInk ink, const TCell& current, TInsertMode, const TCell&) const
{
    TCellPaint paint;
    paint.Font = ink == EInk::Erase ? current.Back : current.Font;
    return paint;
}

void TPixelAddressing::Paint(TPicture& picture, const TSpans& spans, const TCellPaint& paint,
                             TCellRecord& record) const
{
    const std::uint8_t color = ColorOf(paint);
    for (const TSpan& span : spans) {
        // Pixel rows 5 and 6 both give cell row 3; the odd one is the upper half.
        const int row = (span.Row + 1) / 2;
        const bool upper = span.Row % 2 == 1;
        for (int x = span.Left; x <= span.Right; ++x) {
            // The cell is read afresh for each pixel, so painting the lower half keeps what an
            // earlier span did to the upper. Cells that don't split into pixels are skipped.
            auto pixels = CellPixels(picture.At(x, row));
            if (!pixels)
                continue;
            std::uint8_t& pixel = upper ? pixels->Upper : pixels->Lower;
            // A pixel that keeps its colour leaves the cell as it is written.
            if (pixel == std::min(color, DefaultColor))
                continue;
            pixel = color;
            record.Write(picture, x, row, PixelCell(*pixels));
        }
    }
}

void TPixelAddressing::Fill(TPicture& picture, TCellPos seed, const TCellPaint& paint, TFillMatch,
                            TCellRecord& record) const
{
    PixelFloodFill(picture, seed, ColorOf(paint), record);
}

TCell TPixelAddressing::Shown(const TPicture& picture, const TPreview& preview, int col, int row) const
{
    const TCell cell = picture.At(col, row);
    if (preview.Empty())
        return cell;
    const bool upper = preview.Holds(col, 2 * row - 1);
    const bool lower = preview.Holds(col, 2 * row);
    auto pixels = CellPixels(cell);
    // Cells that Paint would skip are previewed unchanged too.
    if ((!upper && !lower) || !pixels)
        return cell;
    if (upper)
        pixels->Upper = ColorOf(preview.Paint);
    if (lower)
        pixels->Lower = ColorOf(preview.Paint);
    return PixelCell(*pixels);
}

TSpans TPixelAddressing::CellsOf(const TSpans& positions) const
{
    TSpans cells;
    cells.reserve(positions.size());
    for (const TSpan& span : positions)
        cells.push_back({(span.Row + 1) / 2, span.Left, span.Right});
    // Spans on both halves of a cell row yield the same cells twice until normalized.
    NormalizeSpans(cells);
    return cells;
}

TCell TPixelAddressing::Picked(const TPicture& picture, TCellPos pos, const TCell& current) const
{
    const auto color = PixelAt(picture, pos.Col, pos.Row);
    // Where there is no pixel colour to take, the whole cell is picked instead.
    if (!color)
        return picture.At(pos.Col, (pos.Row + 1) / 2);
    TCell picked = current;
    picked.Font = *color;
    return picked;
}

const TAddressing& PixelAddressing()
{
    static const TPixelAddressing addressing;
    return addressing;
}
