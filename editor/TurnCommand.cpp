/*
 * Flips or rotates a block as one undoable step, by one of two routes. Without a stored block the
 * cells turn where they stand; otherwise the places about to change are watched, the turned block
 * is written and the leftover cells are blanked.
 */
#include "TurnCommand.h"

#include "StringGrid.h"
#include "tools/BlockTurn.h"

#include <algorithm>

TTurnCommand::TTurnCommand(TFrmMain& form, const QString& caption, const TGridRect& from, const TGridRect& to,
                           std::optional<TPicture> block, std::optional<ETurn> turn, bool selected)
    : TCellsCommand(form, caption),
      FFrom(from),
      FTo(to),
      FTurn(turn),
      FSelected(selected),
      FBlock(std::move(block))
{
}

std::vector<TGridRect> TTurnCommand::LeftBehind() const
{
    std::vector<TGridRect> parts;
    // A block 4 wide and 2 high at (1, 1) that lands 2 wide and 4 high leaves columns 3 to 4 of
    // rows 1 to 2.
    if (FFrom.Right > FTo.Right)
        parts.push_back({FTo.Right + 1, FFrom.Top, FFrom.Right, FFrom.Bottom});
    // Stopping at the smaller right edge keeps this strip from overlapping the first.
    if (FFrom.Bottom > FTo.Bottom)
        parts.push_back({FFrom.Left, FTo.Bottom + 1, std::min(FFrom.Right, FTo.Right), FFrom.Bottom});
    return parts;
}

void TTurnCommand::Apply()
{
    if (FTurn && !FBlock) {
        TurnAround(FFrom, *FTurn, Picture().Blank());
        if (FSelected)
            Grid().SetSelection(FTo);
        return;
    }
    Watch(FTo);
    const std::vector<TGridRect> behind = LeftBehind();
    for (const TGridRect& part : behind)
        Watch(part);
    if (FTurn)
        PasteTurned(Picture(), *FBlock, *FTurn, FTo);
    else
        Picture().Paste(*FBlock, FTo.Left, FTo.Top);
    for (const TGridRect& part : behind)
        Picture().Fill(part, Picture().Blank());
    FBlock.reset();
    if (FSelected)
        Grid().SetSelection(FTo);
}

void TTurnCommand::Replay(bool forward)
{
    TCellsCommand::Replay(forward);
    if (FSelected)
        Grid().SetSelection(forward ? FTo : FFrom);
}
