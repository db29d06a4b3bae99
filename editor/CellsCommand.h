#pragma once

#include "CellEdit.h"
#include "HistoryStep.h"

#include <QUndoCommand>

class TFrmMain;
class TPicture;
class TStringGrid;

// One step of the document's history. The first redo makes the change
// through the editor's own code path (Apply), watching every cell before it
// is written; afterwards undo and redo write the recorded cell states back,
// and the cell entries raised meanwhile paint nothing.
class TCellsCommand : public QUndoCommand, public THistoryStep {
public:
    TCellsCommand(TFrmMain& form, const QString& caption);

    void undo() override;
    void redo() override;

    // Records a cell before the change writes it, also one written by a cell
    // entry that the change raises.
    void Watch(int col, int row);
    void Watch(const TGridRect& rect);
    // Turns the block at `from` where it stands and records the turn
    // (TCellEdit::TurnAround: only the cells it covers outside `from` kept).
    void TurnAround(const TGridRect& from, ETurn turn, const TCell& blank);
    const TCellEdit& Edit() const { return FEdit; }
    // Memory the step holds.
    std::size_t Bytes() const override { return FEdit.Bytes(); }
    // Lets go of what the step recorded, for a history grown too large: the
    // step can no longer be undone or redone.
    void Forget() override;
    bool Forgotten() const override { return FForgotten; }

protected:
    // Makes the change the first time.
    virtual void Apply() = 0;
    // Writes the recorded cells back; a change of more than cells adds its own part.
    virtual void Replay(bool forward);

    TFrmMain& Form() const { return FForm; }
    TStringGrid& Grid() const;
    // The cells the step changes: the active layer's when it was made.
    TPicture& Picture() const;
    // Takes a later step of the same kind into this one.
    void Absorb(const TCellsCommand& later) { FEdit.Append(later.FEdit); }

private:
    TFrmMain& FForm;
    // The layer's cells the step changes, whichever layer is active later.
    TPicture& FPicture;
    TCellEdit FEdit;
    bool FApplied = false;
    bool FForgotten = false;
    std::size_t FWatchedCells = 0; // cells watched one by one, for the history's room
};
