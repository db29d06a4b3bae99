/*
 * Gives tools a grid twice as tall as the picture, with two pixels stacked in each cell. Painting
 * and previewing both send their spans through PlacedPixels, so the preview covers the same pixels
 * that are then written. Painting goes to the picture through FRecord, while a preview stays in
 * FShown and is merged into a cell when Shown is asked for it.
 */
#include "tools/PixelTool.h"

#include "Pixels.h"
#include "Picture.h"

#include <algorithm>

int TPixelTool::PixelRows() const
{
    return 2 * Picture().Rows();
}

bool TPixelTool::InsidePixels(TCellPos pixel) const
{
    return pixel.Col >= 1 && pixel.Row >= 1 && pixel.Col <= Picture().Cols() && pixel.Row <= PixelRows();
}

TSpans TPixelTool::PlacedPixels(const TSpans& pixels) const
{
    TSpans placed = MirroredSpans(pixels, Picture().Cols(), PixelRows(), Context().Mirror);
    // Clipping comes after mirroring, so images that land outside the picture are cut along with
    // the original spans.
    ClipSpans(placed, {1, 1, Picture().Cols(), PixelRows()});
    return placed;
}

void TPixelTool::WritePixel(int x, int y, std::uint8_t color)
{
    const int row = (y + 1) / 2;
    const bool upper = y % 2 == 1;
    const TCell cell = Picture().At(x, row);
    auto pixels = CellPixels(cell);
    // A cell that can't be read as two pixels is left untouched, so painting skips over it.
    if (!pixels)
        return;
    std::uint8_t& pixel = upper ? pixels->Upper : pixels->Lower;
    // A pixel that keeps its colour leaves the cell as it is written.
    if (pixel == std::min(color, DefaultColor))
        return;
    pixel = color;
    FRecord.Write(Picture(), x, row, PixelCell(*pixels));
}

void TPixelTool::PaintPixels(const TSpans& pixels, std::uint8_t color)
{
    for (const TSpan& span : PlacedPixels(pixels))
        for (int x = span.Left; x <= span.Right; ++x)
            WritePixel(x, span.Row, color);
}

void TPixelTool::ShowPixels(const TSpans& pixels, std::uint8_t color)
{
    FShown = PlacedPixels(pixels);
    FShownColor = color;
}

TCell TPixelTool::Shown(int col, int row) const
{
    const TCell cell = Picture().At(col, row);
    if (FShown.empty())
        return cell;
    // Cell row 3 holds pixel rows 5 and 6. The halves are tested apart, as the preview may cover
    // just one and the other must keep its colour.
    const bool upper = SpansHold(FShown, col, 2 * row - 1);
    const bool lower = SpansHold(FShown, col, 2 * row);
    auto pixels = CellPixels(cell);
    if ((!upper && !lower) || !pixels)
        return cell;
    if (upper)
        pixels->Upper = FShownColor;
    if (lower)
        pixels->Lower = FShownColor;
    return PixelCell(*pixels);
}

TSpans TPixelTool::PreviewCells() const
{
    TSpans cells;
    cells.reserve(FShown.size());
    for (const TSpan& span : FShown)
        cells.push_back({(span.Row + 1) / 2, span.Left, span.Right});
    // Spans from both halves of a row land on the same cell row, so they are joined here to list
    // each cell once.
    NormalizeSpans(cells);
    return cells;
}

void TPixelTool::Pick(TCellPos pixel)
{
    if (!InsidePixels(pixel))
        return;
    const auto color = PixelAt(Picture(), pixel.Col, pixel.Row);
    if (!color) {
        // The base class picks by cell, so the pixel row is halved first: pixel row 6 becomes cell
        // row 3.
        TTool::Pick({pixel.Col, (pixel.Row + 1) / 2});
        return;
    }
    Context().Current.Font = *color;
    if (Context().OnPicked)
        Context().OnPicked(Context().Current);
}
