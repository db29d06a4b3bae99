/*
 * Fills the selection by copying it into a block, changing the block's cells and pasting it back
 * at the same corner.
 */
#include "FillCommand.h"

#include "Picture.h"
#include "StringGrid.h"

TFillCommand::TFillCommand(TFrmMain& form, const QString& caption, const TFillOptions& options)
    : TCellsCommand(form, caption), FOptions(options)
{
}

void TFillCommand::Apply()
{
    const TGridRect selection = Grid().Selection();
    Watch(selection);
    TPicture block = Picture().Copy(selection);
    for (int row = 1; row <= block.Rows(); ++row) {
        for (int col = 1; col <= block.Cols(); ++col) {
            TCell cell = block.At(col, row);
            // The block holds a character in every cell: an empty one is a space.
            if (cell.Char == 0)
                cell.Char = U' ';
            // An option not given keeps the cell's own value: with only Back set, an 'A' keeps its
            // character and Font.
            cell.Font = FOptions.Font.value_or(cell.Font);
            cell.Back = FOptions.Back.value_or(cell.Back);
            cell.Char = FOptions.Char.value_or(cell.Char);
            block.Set(col, row, cell);
        }
    }
    Picture().Paste(block, selection.Left, selection.Top);
}
