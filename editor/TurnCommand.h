#pragma once

#include "CellsCommand.h"
#include "Picture.h"
#include "tools/CharTurns.h"

#include <optional>

// A block turned in place: the cells it covered take the eraser's blank and
// the turned block lands with its top-left cell where the block's was. The
// selection, when it held the block, follows the turned block, and goes back
// with an undo. A block that turns onto its own cells (a flip, a quarter turn
// of a square) turns where it is and its step keeps no cells: undo turns it
// back, redo turns it again.
class TTurnCommand : public TCellsCommand {
public:
    // `to` is where the turned block lands (top-left as `from`'s, cut to the
    // picture). With a turn, the cells of `from` turn on their way there:
    // read from `block` when given (a copy of `from`), else in place (`to`
    // equals `from`). Without a turn, `block` is the turned block.
    TTurnCommand(TFrmMain& form, const QString& caption, const TGridRect& from, const TGridRect& to,
                 std::optional<TPicture> block, std::optional<ETurn> turn, bool selected);

protected:
    void Apply() override;
    void Replay(bool forward) override;

private:
    // The parts of `from` outside `to` (both share their top-left cell).
    std::vector<TGridRect> LeftBehind() const;

    TGridRect FFrom;
    TGridRect FTo;
    std::optional<ETurn> FTurn;
    bool FSelected;
    std::optional<TPicture> FBlock; // needed only until the turn is made
};
