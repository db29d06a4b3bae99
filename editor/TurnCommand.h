#pragma once

#include "CellsCommand.h"
#include "Picture.h"

#include <optional>

// A block turned in place: the cells it covered take the eraser's blank and
// the turned block lands with its top-left cell where the block's was. The
// selection, when it held the block, follows the turned block, and goes back
// with an undo.
class TTurnCommand : public TCellsCommand {
public:
    TTurnCommand(TFrmMain& form, const QString& caption, const TGridRect& from, const TPicture& turned,
                 bool selected);

protected:
    void Apply() override;
    void Replay(bool forward) override;

private:
    TGridRect FFrom;
    TGridRect FTo;
    bool FSelected;
    std::optional<TPicture> FTurned; // needed only until the turn is made
};
