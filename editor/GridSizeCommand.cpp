#include "GridSizeCommand.h"

#include "Main.h"

TGridSizeCommand::TGridSizeCommand(TFrmMain& form, const QString& caption, QSpinBox* control,
                                   int from, int to)
    : TCellsCommand(form, caption), FControl(control), FFrom(from), FTo(to)
{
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
