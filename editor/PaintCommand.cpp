#include "PaintCommand.h"

#include "ColorMap.h"
#include "GridAccess.h"
#include "StringGrid.h"

void PaintCell(TGridAccess& grid, TIRCColorMap& colors, int col, int row, const TCellPaint& paint)
{
    if (paint.Text)
        grid.SetCell(col, row, *paint.Text);
    if (paint.Font)
        colors.SetFontColor(col, row, *paint.Font);
    if (paint.Back)
        colors.SetBackColor(col, row, *paint.Back);
}

TPaintCommand::TPaintCommand(TFrmMain& form, const QString& caption, int col, int row,
                             const TCellPaint& paint, int stroke)
    : TCellsCommand(form, caption), FCol(col), FRow(row), FPaint(paint), FStroke(stroke)
{
}

void TPaintCommand::Apply()
{
    Watch(FCol, FRow);
    PaintCell(Grid(), Colors(), FCol, FRow, FPaint);
}

bool TPaintCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const TPaintCommand*>(other);
    if (FStroke == 0 || next->FStroke != FStroke)
        return false;
    Absorb(*next);
    return true;
}
