#include "MoveCommand.h"

#include "StringGrid.h"

TMoveCommand::TMoveCommand(TFrmMain& form, const QString& caption, const TBlockMove& move)
    : TCellsCommand(form, caption), FMove(move)
{
}

void TMoveCommand::Apply()
{
    // Source and target apart, so a long move records only the two blocks.
    Watch(FMove.From);
    Watch(FMove.To());
    ApplyMove(Picture(), FMove, BlankCell);
    Grid().SetSelection(FMove.To());
}

void TMoveCommand::Replay(bool forward)
{
    TCellsCommand::Replay(forward);
    Grid().SetSelection(forward ? FMove.To() : FMove.From);
}
