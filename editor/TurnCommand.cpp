#include "TurnCommand.h"

#include "StringGrid.h"

TTurnCommand::TTurnCommand(TFrmMain& form, const QString& caption, const TGridRect& from,
                           const TPicture& turned, bool selected)
    : TCellsCommand(form, caption),
      FFrom(from),
      FTo{from.Left, from.Top, from.Left + turned.Cols() - 1, from.Top + turned.Rows() - 1},
      FSelected(selected),
      FTurned(turned)
{
}

void TTurnCommand::Apply()
{
    Watch(FFrom);
    Watch(FTo);
    Picture().Fill(FFrom, BlankCell);
    Picture().Paste(*FTurned, FTo.Left, FTo.Top);
    FTurned.reset();
    if (FSelected)
        Grid().SetSelection(FTo);
}

void TTurnCommand::Replay(bool forward)
{
    TCellsCommand::Replay(forward);
    if (FSelected)
        Grid().SetSelection(forward ? FTo : FFrom);
}
