#include "PaintCommand.h"

#include "Picture.h"

void PaintCell(TPicture& picture, int col, int row, const TCellPaint& paint)
{
    TCell cell = picture.At(col, row);
    cell.Char = paint.Char.value_or(cell.Char);
    cell.Font = paint.Font.value_or(cell.Font);
    cell.Back = paint.Back.value_or(cell.Back);
    picture.Set(col, row, cell);
}

TPaintCommand::TPaintCommand(TFrmMain& form, const QString& caption, int col, int row,
                             const TCellPaint& paint, int stroke)
    : TCellsCommand(form, caption), FCol(col), FRow(row), FPaint(paint), FStroke(stroke)
{
}

void TPaintCommand::Apply()
{
    Watch(FCol, FRow);
    PaintCell(Picture(), FCol, FRow, FPaint);
}

bool TPaintCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const TPaintCommand*>(other);
    if (FStroke == 0 || next->FStroke != FStroke)
        return false;
    Absorb(*next);
    return true;
}
