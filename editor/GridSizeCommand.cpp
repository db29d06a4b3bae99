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
    // Cells beyond the edge are kept by the grid, so the order only matters
    // for the cell the cursor is pulled back to.
    if (forward) {
        Form().ApplySizeControl(FControl, FTo);
        TCellsCommand::Replay(true);
    } else {
        TCellsCommand::Replay(false);
        Form().ApplySizeControl(FControl, FFrom);
    }
}
