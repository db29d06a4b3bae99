#pragma once

#include "tools/Addressing.h"

// Positions are half-block pixels (see PixelAddressing): a paint's Font is
// the one colour written; a fill takes the 4-connected pixels of the seed's
// colour (PixelFloodFill); a pick takes the pixel's colour as the font
// colour, or, in a cell of another character, the whole cell.
class TPixelAddressing : public TAddressing {
public:
    TGridRect Bounds(const TPicture& picture) const override;
    TCellPaint Ink(EInk ink, const TCell& current, TInsertMode mode, const TCell& erased) const override;
    void Paint(TPicture& picture, const TSpans& spans, const TCellPaint& paint,
               TCellRecord& record) const override;
    void Fill(TPicture& picture, TCellPos seed, const TCellPaint& paint, TFillMatch match,
              TCellRecord& record) const override;
    TCell Shown(const TPicture& picture, const TPreview& preview, int col, int row) const override;
    TSpans CellsOf(const TSpans& positions) const override;
    TCell Picked(const TPicture& picture, TCellPos pos, const TCell& current) const override;
};
