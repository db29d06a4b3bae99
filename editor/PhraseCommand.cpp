/*
 * Writes a UTF-8 phrase into successive cells, watching each one just before its character
 * changes, and frees the text afterwards.
 */
#include "PhraseCommand.h"

#include "Picture.h"
#include "StringGrid.h"
#include "TextEncoding.h"

#include <utility>

TPhraseCommand::TPhraseCommand(TFrmMain& form, const QString& caption, std::string text, int col,
                               int row)
    : TCellsCommand(form, caption), FText(std::move(text)), FCol(col), FRow(row)
{
}

void TPhraseCommand::Apply()
{
    int col = FCol;
    int row = FRow;
    for (std::size_t pos = 0; pos < FText.size();) {
        // This call advances pos; the loop header has no step of its own.
        const char32_t ch = NextUtf8Char(FText, pos);
        // With a ColCount of 81, the character after column 80 goes to column 1 of the next row.
        if (col > Grid().ColCount() - 1) {
            col = 1;
            ++row;
        }
        if (row > Grid().RowCount() - 1)
            break;
        Watch(col, row);
        TCell cell = Picture().At(col, row);
        cell.Char = ch;
        Picture().Set(col, row, cell);
        ++col;
    }
    FText.clear();
    FText.shrink_to_fit();
}
