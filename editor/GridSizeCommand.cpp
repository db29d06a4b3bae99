#include "GridSizeCommand.h"

#include "Main.h"

TGridSizeCommand::TGridSizeCommand(TFrmMain& form, const QString& caption, QSpinBox* control,
                                   int from, int to, int press)
    : TCellsCommand(form, caption), FControl(control), FFrom(from), FTo(to), FPress(press)
{
}

bool TGridSizeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const TGridSizeCommand*>(other);
    if (FPress == 0 || next->FPress != FPress || next->FControl != FControl)
        return false;
    // Undone, the cells come back first and the size after them, so the
    // cells of every merged step are undone before the first size returns.
    FTo = next->FTo;
    Absorb(*next);
    return true;
}

void TGridSizeCommand::Apply()
{
    Form().ApplySizeControl(FControl, FTo);
}

void TGridSizeCommand::Replay(bool forward)
{
    // Forward, the resize comes first and the recorded cells (the one the
    // cursor was pulled back to) after it; backward, the other way round.
    if (forward) {
        Form().ApplySizeControl(FControl, FTo);
        TCellsCommand::Replay(true);
    } else {
        TCellsCommand::Replay(false);
        Form().ApplySizeControl(FControl, FFrom);
    }
}
