/*
 * Serves tools whose positions are whole cells by handing paints, fills, previews and picks on to
 * the record, FloodFill, the preview and the picture.
 */
#include "tools/CellAddressing.h"

#include "Picture.h"
#include "tools/CellRecord.h"

TGridRect TCellAddressing::Bounds(const TPicture& picture) const
{
    return picture.Bounds();
}

TCellPaint TCellAddressing::Ink(EInk ink, const TCell& current, TInsertMode mode, const TCell& erased) const
{
    // Erasing ignores the insert mode and writes all parts of the erased cell.
    return ink == EInk::Erase ? TCellPaint::Whole(erased) : TCellPaint::For(mode, current);
}

void TCellAddressing::Paint(TPicture& picture, const TSpans& spans, const TCellPaint& paint,
                            TCellRecord& record) const
{
    record.Paint(picture, spans, paint);
}

void TCellAddressing::Fill(TPicture& picture, TCellPos seed, const TCellPaint& paint, TFillMatch match,
                           TCellRecord& record) const
{
    FloodFill(picture, seed, paint, match, record);
}

TCell TCellAddressing::Shown(const TPicture& picture, const TPreview& preview, int col, int row) const
{
    return preview.Shown(picture, col, row);
}

TCell TCellAddressing::Picked(const TPicture& picture, TCellPos pos, const TCell&) const
{
    return picture.At(pos.Col, pos.Row);
}

// Made on the first call and shared from then on. TBrushTool::Block compares its address, so this
// must keep returning the same object.
const TAddressing& CellAddressing()
{
    static const TCellAddressing addressing;
    return addressing;
}
