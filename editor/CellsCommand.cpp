#include "CellsCommand.h"

#include "Picture.h"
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
        FEdit.Finish(Picture());
    } else {
        const QScopedValueRollback<bool> replaying(FForm.FReplaying, true);
        Replay(true);
    }
    // The picture tells the grid which cells changed; nothing else repaints.
}

void TCellsCommand::Forget()
{
    FEdit = TCellEdit();
    FForgotten = true;
    setObsolete(true);
}

void TCellsCommand::undo()
{
    if (FForgotten)
        return;
    const QScopedValueRollback<bool> replaying(FForm.FReplaying, true);
    Replay(false);
}

void TCellsCommand::Replay(bool forward)
{
    if (forward)
        FEdit.Redo(Picture());
    else
        FEdit.Undo(Picture());
}

void TCellsCommand::Watch(int col, int row)
{
    FEdit.Watch(Picture(), col, row);
}

void TCellsCommand::Watch(const TGridRect& rect)
{
    FEdit.Watch(Picture(), rect);
}

TStringGrid& TCellsCommand::Grid() const
{
    return *FForm.StringGrid1;
}

TPicture& TCellsCommand::Picture() const
{
    return *FForm.FPicture;
}
