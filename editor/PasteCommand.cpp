#include "PasteCommand.h"

#include "StringGrid.h"

TPasteCommand::TPasteCommand(TFrmMain& form, const QString& caption, const TRegionMap& block)
    : TCellsCommand(form, caption), FBlock(block)
{
}

void TPasteCommand::Apply()
{
    const TGridRect selection = Grid().Selection();
    Watch({selection.Left, selection.Top, selection.Left + FBlock->ColCount() - 1,
           selection.Top + FBlock->RowCount() - 1});
    FBlock->PasteTo(Grid(), Colors());
    FBlock.reset();
}
