#include "CellsCommand.h"

#include "Picture.h"
#include "Main.h"
#include "StringGrid.h"
#include "tools/BlockTurn.h"

#include <QScopedValueRollback>

TCellsCommand::TCellsCommand(TFrmMain& form, const QString& caption)
    : FForm(form)
    , FPicture(*form.FCanvas)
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
    } else if (!FForgotten) {
        const QScopedValueRollback<bool> replaying(FForm.FReplaying, true);
        Replay(true);
    }
    // The picture tells the grid which cells changed; nothing else repaints.
}

void TCellsCommand::Forget()
{
    FEdit = TCellEdit();
    FForgotten = true;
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

// The history makes room for a step before its record grows, so that the
// steps kept and the one being made never hold more than the limit together.
void TCellsCommand::Watch(int col, int row)
{
    constexpr std::size_t RoomEvery = 4096;
    if (++FWatchedCells % RoomEvery == 0)
        FForm.MakeHistoryRoom(FEdit.Bytes() + RoomEvery * 64);
    FEdit.Watch(Picture(), col, row);
}

namespace {

// Memory a block of the rectangle's cells takes.
std::size_t BlockBytes(const TGridRect& rect)
{
    if (rect.Left > rect.Right || rect.Top > rect.Bottom)
        return 0;
    const auto cols = static_cast<std::size_t>(rect.Right - rect.Left + 1);
    const auto rows = static_cast<std::size_t>(rect.Bottom - rect.Top + 1);
    return rows * (cols * sizeof(TCell) + sizeof(std::vector<TCell>));
}

} // namespace

void TCellsCommand::Watch(const TGridRect& rect)
{
    // The block is kept twice: before and after the change.
    if (const std::size_t block = BlockBytes(rect))
        FForm.MakeHistoryRoom(FEdit.Bytes() + 2 * block);
    FEdit.Watch(Picture(), rect);
}

void TCellsCommand::TurnAround(const TGridRect& from, ETurn turn, const TCell& blank)
{
    // The record keeps the turned block's place outside the block; the copy
    // an oblong block turns from is held meanwhile.
    const TGridRect to = TurnedRect(from, turn);
    if (to != from)
        FForm.MakeHistoryRoom(FEdit.Bytes() + BlockBytes(to) + BlockBytes(from));
    FEdit.TurnAround(Picture(), from, turn, blank);
}

TStringGrid& TCellsCommand::Grid() const
{
    return *FForm.StringGrid1;
}

TPicture& TCellsCommand::Picture() const
{
    return FPicture;
}
