#include "MoveCommand.h"

#include "StringGrid.h"

TMoveCommand::TMoveCommand(TFrmMain& form, const QString& caption, const TBlockMove& move, int press)
    : TCellsCommand(form, caption), FMove(move), FPress(press)
{
}

bool TMoveCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const TMoveCommand*>(other);
    if (FPress == 0 || next->FPress != FPress || !(next->FMove.From == FMove.To()))
        return false;
    // One move from where the block was to where it is now; undone, the
    // later move's cells come back first.
    FMove.ToLeft = next->FMove.ToLeft;
    FMove.ToTop = next->FMove.ToTop;
    Absorb(*next);
    return true;
}

void TMoveCommand::Apply()
{
    // Source and target apart, so a long move records only the two blocks.
    Watch(FMove.From);
    Watch(FMove.To());
    ApplyMove(Picture(), FMove, Picture().Blank());
    Grid().SetSelection(FMove.To());
}

void TMoveCommand::Replay(bool forward)
{
    TCellsCommand::Replay(forward);
    Grid().SetSelection(forward ? FMove.To() : FMove.From);
}
