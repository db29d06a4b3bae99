#pragma once

#include "tools/Addressing.h"

// Positions are cells: inks follow the insert mode (the eraser writes the
// blank cell), fills follow the fill match, a pick takes the whole cell.
class TCellAddressing : public TAddressing {
public:
    TGridRect Bounds(const TPicture& picture) const override;
    TCellPaint Ink(EInk ink, const TCell& current, TInsertMode mode, const TCell& erased) const override;
    void Paint(TPicture& picture, const TSpans& spans, const TCellPaint& paint,
               TCellRecord& record) const override;
    void Fill(TPicture& picture, TCellPos seed, const TCellPaint& paint, TFillMatch match,
              TCellRecord& record) const override;
    TCell Shown(const TPicture& picture, const TPreview& preview, int col, int row) const override;
    TSpans CellsOf(const TSpans& positions) const override { return positions; }
    TCell Picked(const TPicture& picture, TCellPos pos, const TCell& current) const override;
};
