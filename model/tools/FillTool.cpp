#include "tools/FillTool.h"

#include "Picture.h"

void TFillTool::OnPress(TCellPos cell, TToolModifiers)
{
    // A mirrored place inside an area already filled finds its cell painted,
    // which the same paint leaves as it is: that fill does nothing.
    const TCellPaint paint = TCellPaint::For(Context().Mode, Context().Current);
    for (const TCellPos& seed : MirroredCells(cell, Picture().Cols(), Picture().Rows(), Context().Mirror))
        FloodFill(Picture(), seed, paint, Context().FillMatch, FRecord);
}
