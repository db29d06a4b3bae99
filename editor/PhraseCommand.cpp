#include "PhraseCommand.h"

#include "StringGrid.h"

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
    for (const char ch : FText) {
        if (col > Grid().ColCount() - 1) {
            col = 1;
            ++row;
        }
        if (row > Grid().RowCount() - 1)
            break;
        Watch(col, row);
        Grid().SetCell(col, row, std::string(1, ch));
        ++col;
    }
    FText.clear();
    FText.shrink_to_fit();
}
