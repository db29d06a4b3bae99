/*
 * Watches the rectangle the block will cover, pastes the block there and then frees it.
 */
#include "PasteCommand.h"

#include "StringGrid.h"

TPasteCommand::TPasteCommand(TFrmMain& form, const QString& caption, const TPicture& block)
    : TCellsCommand(form, caption), FBlock(block)
{
}

void TPasteCommand::Apply()
{
    const TGridRect selection = Grid().Selection();
    // The edges are inclusive: 3 columns from column 5 end at 7.
    Watch({selection.Left, selection.Top, selection.Left + FBlock->Cols() - 1,
           selection.Top + FBlock->Rows() - 1});
    Picture().PasteOver(*FBlock, selection.Left, selection.Top);
    FBlock.reset();
}
