#pragma once

#include "CellsCommand.h"
#include "Picture.h"
#include "tools/CharTurns.h"

#include <optional>

// A block turned in place: the cells it covered take the eraser's blank and
// the turned block lands with its top-left cell where the block's was. The
// selection, when it held the block, follows the turned block, and goes back
// with an undo. A turned block that lands whole turns where it stands and
// its step keeps only the cells it covers outside its old place (none for a
// flip or a square): undo turns it back, redo turns it again.
class TTurnCommand : public TCellsCommand {
public:
    // `to` is where the turned block lands (top-left as `from`'s, cut to the
    // picture). With a turn, the cells of `from` turn on their way there:
    // read from `block` when given (a copy of `from`, for a block cut to the
    // picture), else where they stand (`to` is the whole turned place).
    // Without a turn, `block` is the turned block.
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
