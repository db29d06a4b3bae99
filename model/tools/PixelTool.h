#pragma once

#include "tools/Tool.h"

#include <cstdint>

// A tool that works on half-block pixels instead of cells: the positions it
// is given are pixels (x the column, y over twice the rows: odd y the upper
// half of row (y + 1) / 2, even y its lower half). It paints one colour; cells
// holding characters other than half blocks, the full block and blanks are
// left alone. Mirrors work on the pixel grid, so a pixel's mirror image in Y
// is the other half of the mirrored row.
class TPixelTool : public TTool {
public:
    using TTool::TTool;

    TCell Shown(int col, int row) const override;
    TSpans PreviewCells() const override;

protected:
    // The colour the tool paints: the current font colour.
    virtual std::uint8_t PixelColor() const { return Context().Current.Font; }

    int PixelRows() const;
    bool InsidePixels(TCellPos pixel) const;
    // The pixel spans with their mirror images, cut to the picture's pixels.
    TSpans PlacedPixels(const TSpans& pixels) const;
    void PaintPixels(const TSpans& pixels, std::uint8_t color);
    void WritePixel(int x, int y, std::uint8_t color);
    void ShowPixels(const TSpans& pixels, std::uint8_t color);
    void ClearPixels() { FShown.clear(); }
    // The pixel's colour becomes the current font colour; in a cell of
    // another character, the cell is picked as by any tool.
    void Pick(TCellPos pixel) override;

private:
    TSpans FShown; // pixels of the preview, normalized
    std::uint8_t FShownColor = 0;
};
