#pragma once

#include "CellsCommand.h"
#include "Picture.h"

#include <optional>

// A block written with its top-left cell on the selection's top-left cell,
// whatever the selection's size: the copy buffer, or text from the clipboard.
// A transparent cell of the block (a layer's copy) leaves the cell under it.
class TPasteCommand : public TCellsCommand {
public:
    TPasteCommand(TFrmMain& form, const QString& caption, const TPicture& block);

protected:
    void Apply() override;

private:
    std::optional<TPicture> FBlock; // needed only until the paste is made
};
