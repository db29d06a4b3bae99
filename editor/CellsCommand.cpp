#include "CellsCommand.h"

#include "ColorMap.h"
#include "Main.h"
#include "StringGrid.h"

#include <QScopedValueRollback>

TCellsCommand::TCellsCommand(TFrmMain& form, const QString& caption)
    : FForm(form)
{
    setText(caption);
}

void TCellsCommand::redo()
{
    if (!FApplied) {
        FApplied = true;
        const QScopedValueRollback<TCellsCommand*> running(FForm.FRunningCommand, this);
        Apply();
        FEdit.Finish(Grid(), Colors());
    } else {
        const QScopedValueRollback<bool> replaying(FForm.FReplaying, true);
        Replay(true);
    }
    Grid().viewport()->update();
}

void TCellsCommand::undo()
{
    const QScopedValueRollback<bool> replaying(FForm.FReplaying, true);
    Replay(false);
    Grid().viewport()->update();
}

void TCellsCommand::Replay(bool forward)
{
    if (forward)
        FEdit.Redo(Grid(), Colors());
    else
        FEdit.Undo(Grid(), Colors());
}

void TCellsCommand::Watch(int col, int row)
{
    FEdit.Watch(Grid(), Colors(), col, row);
}

void TCellsCommand::Watch(const TGridRect& rect)
{
    FEdit.Watch(Grid(), Colors(), rect);
}

TStringGrid& TCellsCommand::Grid() const
{
    return *FForm.StringGrid1;
}

TIRCColorMap& TCellsCommand::Colors() const
{
    return *FForm.FColorMap;
}
