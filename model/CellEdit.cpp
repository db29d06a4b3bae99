/*
 * Records the cells of a picture before and after one editing step, so that the step can be taken
 * back and made again. Single cells and larger blocks go into two lists, and FCellsBefore ties
 * them into one order in time, which Undo walks backwards and Redo forwards. Watch or TurnAround
 * must run before the cells are written, and Finish after the last write, because Redo, Append and
 * Changes rely on the states it fills in.
 */
#include "CellEdit.h"

#include "tools/BlockTurn.h"

#include <algorithm>

namespace {

// The casts to 32 bits keep a negative column from spreading its sign over the row's half; column
// 3 of row 2 gives 0x200000003.
std::uint64_t Key(int col, int row)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32) |
           static_cast<std::uint32_t>(col);
}

} // namespace

void TCellEdit::Watch(const TPicture& picture, int col, int row)
{
    if (!FWatched.insert(Key(col, row)).second)
        return;
    FCells.push_back({col, row, picture.At(col, row), {}});
}

void TCellEdit::Watch(const TPicture& picture, const TGridRect& rect)
{
    if (rect.Left > rect.Right || rect.Top > rect.Bottom)
        return;
    // Up to four cells are recorded singly and so share the check for repeats: 2 by 2 makes four
    // records, 5 by 1 a block. Blocks are not entered in FWatched, so a cell inside one can still
    // get its own record later.
    if (static_cast<long long>(rect.Right - rect.Left + 1) * (rect.Bottom - rect.Top + 1) <= 4) {
        for (int row = rect.Top; row <= rect.Bottom; ++row)
            for (int col = rect.Left; col <= rect.Right; ++col)
                Watch(picture, col, row);
        return;
    }
    FCellsBefore.push_back(FCells.size());
    FBlocks.push_back({rect, picture.Copy(rect), TPicture(), std::nullopt, {}, {}});
}

void TCellEdit::TurnAround(TPicture& picture, const TGridRect& from, ETurn turn, const TCell& blank)
{
    // These cells have to be copied before the turn writes over them.
    const TGridRect covered = OutsideOf(TurnedRect(from, turn), from);
    FCellsBefore.push_back(FCells.size());
    FBlocks.push_back({from, picture.Copy(covered), TPicture(), turn, blank, covered});
    ::TurnAround(picture, from, turn, blank);
}

// Compacts FCells in place and renumbers the blocks: with two cells before a block and the first
// one dropped, the block's count goes from 2 to 1. FCellsBefore keeps the old counts until the
// loop ends because SeenByLaterBlock compares them with old cell positions; kept never passes i,
// so no unread record is overwritten.
void TCellEdit::Finish(const TPicture& picture)
{
    std::size_t kept = 0;
    std::vector<std::size_t> keptBefore(FCellsBefore.size());
    std::size_t block = 0;
    for (std::size_t i = 0; i < FCells.size(); ++i) {
        while (block < FCellsBefore.size() && FCellsBefore[block] == i)
            keptBefore[block++] = kept;
        TCellChange change = FCells[i];
        change.After = picture.At(change.Col, change.Row);
        if (change.After != change.Before || SeenByLaterBlock(i))
            FCells[kept++] = change;
    }
    // Blocks watched after the last cell have a count that the loop never reaches.
    while (block < FCellsBefore.size())
        keptBefore[block++] = kept;
    FCells.resize(kept);
    FCells.shrink_to_fit();
    FCellsBefore = std::move(keptBefore);
    for (TBlockChange& change : FBlocks)
        if (!change.Turn)
            change.After = picture.Copy(change.Rect);
    FWatched = {};
}

bool TCellEdit::SeenByLaterBlock(std::size_t cell) const
{
    // A block watched after the cell holds the cell's state of that moment,
    // which undo writes back before the cell's own: a cell that ends as it
    // began still needs its record when it changed in between.
    const TCellChange& change = FCells[cell];
    for (std::size_t b = 0; b < FBlocks.size(); ++b) {
        const TGridRect& rect = FBlocks[b].Rect;
        if (FCellsBefore[b] > cell && rect.Holds(change.Col, change.Row))
            return true;
    }
    return false;
}

void TCellEdit::Undo(TPicture& picture) const
{
    // Backwards, so a cell watched twice ends in its first state.
    std::size_t cell = FCells.size();
    // With five cells and one block counted at 2, cells 5 to 3 go back first, then the block, then
    // cells 2 and 1.
    for (std::size_t b = FBlocks.size(); b-- > 0;) {
        for (; cell > FCellsBefore[b]; --cell)
            picture.Set(FCells[cell - 1].Col, FCells[cell - 1].Row, FCells[cell - 1].Before);
        const TBlockChange& change = FBlocks[b];
        // The turned block still lies on the covered cells, so it is turned back before they are
        // pasted.
        if (change.Turn) {
            ::TurnAround(picture, TurnedRect(change.Rect, *change.Turn), Undoing(*change.Turn), change.Blank);
            picture.Paste(change.Before, change.Covered.Left, change.Covered.Top);
        } else {
            picture.Paste(change.Before, change.Rect.Left, change.Rect.Top);
        }
    }
    for (; cell > 0; --cell)
        picture.Set(FCells[cell - 1].Col, FCells[cell - 1].Row, FCells[cell - 1].Before);
}

void TCellEdit::Redo(TPicture& picture) const
{
    // Forwards, so the records of a later edit taken in by Append win.
    std::size_t cell = 0;
    for (std::size_t b = 0; b < FBlocks.size(); ++b) {
        for (; cell < FCellsBefore[b]; ++cell)
            picture.Set(FCells[cell].Col, FCells[cell].Row, FCells[cell].After);
        if (FBlocks[b].Turn)
            ::TurnAround(picture, FBlocks[b].Rect, *FBlocks[b].Turn, FBlocks[b].Blank);
        else
            picture.Paste(FBlocks[b].After, FBlocks[b].Rect.Left, FBlocks[b].Rect.Top);
    }
    for (; cell < FCells.size(); ++cell)
        picture.Set(FCells[cell].Col, FCells[cell].Row, FCells[cell].After);
}

void TCellEdit::Append(const TCellEdit& later)
{
    // The later edit's records follow this one's: undone first, redone last.
    const std::size_t offset = FCells.size();
    // Counts shift by the cells already here: with three of them, a later block counted at 1 is
    // now counted at 4.
    for (std::size_t b = 0; b < later.FBlocks.size(); ++b) {
        FCellsBefore.push_back(offset + later.FCellsBefore[b]);
        FBlocks.push_back(later.FBlocks[b]);
    }
    FCells.insert(FCells.end(), later.FCells.begin(), later.FCells.end());
}

bool TCellEdit::Changes(int col, int row) const
{
    const bool inCells = std::any_of(FCells.begin(), FCells.end(), [&](const TCellChange& c) {
        return c.Col == col && c.Row == row && c.Before != c.After;
    });
    if (inCells)
        return true;
    return std::any_of(FBlocks.begin(), FBlocks.end(), [&](const TBlockChange& b) {
        if (b.Turn)
            return b.Rect.Holds(col, row) || b.Covered.Holds(col, row);
        // A block's copy counts from 1: with Left at 5, picture column 5 is its column 1.
        return b.Rect.Holds(col, row) && b.Before.At(col - b.Rect.Left + 1, row - b.Rect.Top + 1) !=
                                           b.After.At(col - b.Rect.Left + 1, row - b.Rect.Top + 1);
    });
}

std::size_t TCellEdit::Bytes() const
{
    std::size_t bytes = FCells.capacity() * sizeof(TCellChange) +
                        FCellsBefore.capacity() * sizeof(std::size_t);
    for (const TBlockChange& change : FBlocks)
        bytes += sizeof(TBlockChange) + change.Before.Bytes() + change.After.Bytes();
    return bytes;
}
