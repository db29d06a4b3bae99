/*
 * Paints spans of cells as one undoable step. Apply watches the spans and then writes them through
 * PaintCells; mergeWith lets the first command of a stroke absorb the later ones, so that one undo
 * takes back the whole stroke.
 */
#include "PaintCommand.h"

#include "Picture.h"
#include "Pixels.h"

#include <utility>

void PaintCell(TPicture& picture, int col, int row, const TCellPaint& paint)
{
    TCell cell = picture.At(col, row);
    cell.Char = paint.Char.value_or(cell.Char);
    cell.Font = paint.Font.value_or(cell.Font);
    cell.Back = paint.Back.value_or(cell.Back);
    picture.Set(col, row, cell);
}

void PaintCells(TPicture& picture, const TSpans& cells, const TCellPaint& paint,
                std::optional<std::uint8_t> pixel)
{
    for (const TSpan& span : cells)
        for (int col = span.Left; col <= span.Right; ++col) {
            // The test is whether a colour is given, not its value: pixel colour 0 still selects
            // pixel mode.
            if (!pixel) {
                PaintCell(picture, col, span.Row, paint);
            } else if (CellPixels(picture.At(col, span.Row))) {
                picture.Set(col, span.Row, PixelCell({*pixel, *pixel}));
            }
        }
}

TPaintCommand::TPaintCommand(TFrmMain& form, const QString& caption, TSpans cells,
                             const TCellPaint& paint, std::optional<std::uint8_t> pixel, int stroke)
    : TCellsCommand(form, caption), FCells(std::move(cells)), FPaint(paint), FPixel(pixel), FStroke(stroke)
{
}

void TPaintCommand::Apply()
{
    // A span is one row high, so its rectangle has the same top and bottom.
    for (const TSpan& span : FCells)
        Watch({span.Left, span.Row, span.Right, span.Row});
    PaintCells(Picture(), FCells, FPaint, FPixel);
}

bool TPaintCommand::mergeWith(const QUndoCommand* other)
{
    // The undo stack offers only commands with an equal id, which makes the cast valid.
    const auto* next = static_cast<const TPaintCommand*>(other);
    if (FStroke == 0 || next->FStroke != FStroke)
        return false;
    Absorb(*next);
    return true;
}
