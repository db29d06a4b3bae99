#include "tools/FillTool.h"

#include "Picture.h"

void TFillTool::OnPress(TCellPos cell, TToolModifiers)
{
    const TCellPaint paint = TCellPaint::For(Context().Mode, Context().Current);
    TSpans filled;
    for (const TCellPos& seed : MirroredCells(cell, Picture().Cols(), Picture().Rows(), Context().Mirror)) {
        if (SpansHold(filled, seed.Col, seed.Row))
            continue; // already painted by an earlier area
        TSpans area = FloodFill(Picture(), seed, paint, Context().FillMatch, FRecord);
        filled.insert(filled.end(), area.begin(), area.end());
        NormalizeSpans(filled);
    }
}
