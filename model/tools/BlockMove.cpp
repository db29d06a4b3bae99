#include "tools/BlockMove.h"

#include "Picture.h"

#include <algorithm>

TGridRect TBlockMove::To() const
{
    return {ToLeft, ToTop, ToLeft + From.Right - From.Left, ToTop + From.Bottom - From.Top};
}

TGridRect TBlockMove::Touched() const
{
    const TGridRect to = To();
    return {std::min(From.Left, to.Left), std::min(From.Top, to.Top), std::max(From.Right, to.Right),
            std::max(From.Bottom, to.Bottom)};
}

std::optional<TCell> TBlockMove::Shown(const TPicture& picture, int col, int row, const TCell& blank) const
{
    if (Still())
        return std::nullopt;
    if (To().Holds(col, row))
        return picture.At(From.Left + col - ToLeft, From.Top + row - ToTop);
    if (From.Holds(col, row))
        return blank;
    return std::nullopt;
}

TBlockMove MoveWithin(const TGridRect& from, int cols, int rows, const TPicture& picture)
{
    const int width = from.Right - from.Left + 1;
    const int height = from.Bottom - from.Top + 1;
    // A block wider than the picture (never made by a selection) stays put.
    const int maxLeft = std::max(picture.Cols() - width + 1, from.Left);
    const int maxTop = std::max(picture.Rows() - height + 1, from.Top);
    return {from, std::clamp(from.Left + cols, std::min(1, from.Left), maxLeft),
            std::clamp(from.Top + rows, std::min(1, from.Top), maxTop)};
}

void ApplyMove(TPicture& picture, const TBlockMove& move, const TCell& blank)
{
    if (move.Still())
        return;
    // The block is taken whole before anything is written, so an overlap of
    // source and target moves the cells as they were.
    const TPicture block = picture.Copy(move.From);
    picture.Fill(move.From, blank);
    picture.Paste(block, move.ToLeft, move.ToTop);
}
