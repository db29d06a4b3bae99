#pragma once

#include "CellsCommand.h"
#include "tools/BlockMove.h"

// A block of the picture moved elsewhere; the place it leaves takes the
// eraser's blank. The selection goes with the block, and back with an undo.
// The moves of one press of a key, held while it repeats, make one step.
class TMoveCommand : public TCellsCommand {
public:
    // press: the number of the key press that made the move, 0 for a move
    // of its own (a drag).
    TMoveCommand(TFrmMain& form, const QString& caption, const TBlockMove& move, int press = 0);

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Apply() override;
    void Replay(bool forward) override;

private:
    static constexpr int Id = 3;

    TBlockMove FMove;
    int FPress;
};
