#pragma once

#include "CellsCommand.h"
#include "tools/BlockMove.h"

// A block of the picture moved elsewhere; the place it leaves takes the
// eraser's blank. The selection goes with the block, and back with an undo.
class TMoveCommand : public TCellsCommand {
public:
    TMoveCommand(TFrmMain& form, const QString& caption, const TBlockMove& move);

protected:
    void Apply() override;
    void Replay(bool forward) override;

private:
    TBlockMove FMove;
};
