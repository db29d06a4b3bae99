#pragma once

#include "CellsCommand.h"

#include <string>

// A phrase written one character per cell from a start cell to the right; a
// full row goes on in column 1 of the next one, and the text is cut at the
// grid's last row. The cells keep their colours.
class TPhraseCommand : public TCellsCommand {
public:
    TPhraseCommand(TFrmMain& form, const QString& caption, std::string text, int col, int row);

protected:
    void Apply() override;

private:
    std::string FText;
    int FCol;
    int FRow;
};
