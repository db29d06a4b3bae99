/*
 * Flips and turns rectangular blocks of cells, inside a picture or into a new one. TurnAround
 * chooses the way: cells move where they stand when the turned rectangle is the same, otherwise a
 * copy is pasted turned and the cells left over are blanked. Both ways write through raw row
 * pointers, turn the characters with TurnChar and then report the written rectangle with Changed.
 * The pixel path turns an image of two colours per cell instead, using the same coordinate mapping
 * as the paste.
 */
#include "tools/BlockTurn.h"

#include "Pixels.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace {

// Where cell (col, row) of a cols x rows block lands (all 1-based).
struct TPlace {
    int Col;
    int Row;
};
// cols and rows are the sizes before the turn. In a block of 3 x 2, cell (1, 2) turned right lands
// at (2 + 1 - 2, 1) = (1, 1): the foot of the left column starts the top row.
TPlace Turned(int col, int row, int cols, int rows, ETurn turn)
{
    switch (turn) {
    case ETurn::FlipH:
        return {cols + 1 - col, row};
    case ETurn::FlipV:
        return {col, rows + 1 - row};
    case ETurn::RotateRight:
        return {rows + 1 - row, col};
    case ETurn::RotateLeft:
        return {row, cols + 1 - col};
    case ETurn::Rotate180:
        break;
    }
    return {cols + 1 - col, rows + 1 - row};
}

} // namespace

// PasteTurned uses this to find which source cell lands on a given target cell.
ETurn Undoing(ETurn turn)
{
    if (turn == ETurn::RotateRight)
        return ETurn::RotateLeft;
    if (turn == ETurn::RotateLeft)
        return ETurn::RotateRight;
    return turn;
}

TGridRect TurnedRect(const TGridRect& from, ETurn turn)
{
    if (!SwapsSides(turn))
        return from;
    // Right and Bottom are inclusive, so the differences are one less than the sides and swap as
    // they are: (2, 3)-(6, 4), 5 x 2 cells, becomes (2, 3)-(3, 7), 2 x 5.
    return {from.Left, from.Top, from.Left + (from.Bottom - from.Top), from.Top + (from.Right - from.Left)};
}

TGridRect OutsideOf(const TGridRect& a, const TGridRect& b)
{
    if (a.Right > b.Right && a.Bottom <= b.Bottom)
        return {b.Right + 1, a.Top, a.Right, a.Bottom};
    if (a.Bottom > b.Bottom && a.Right <= b.Right)
        return {a.Left, b.Bottom + 1, a.Right, a.Bottom};
    // Ends one before its start both ways, which makes the rectangle empty.
    return {a.Left, a.Top, a.Left - 1, a.Top - 1};
}

void TurnAround(TPicture& picture, const TGridRect& from, ETurn turn, const TCell& blank)
{
    const TGridRect to = TurnedRect(from, turn);
    // Equal rectangles mean a flip, a half turn or a square's quarter turn, just what TurnInPlace
    // accepts; an oblong quarter turn would make it throw.
    if (to == from)
        return TurnInPlace(picture, from, turn);
    // Copied before pasting, because the old and new places share at least the top-left cell and
    // the paste would otherwise read cells it had already overwritten.
    const TPicture block = picture.Copy(from);
    PasteTurned(picture, block, turn, to);
    // A 5 x 2 block turned covers 2 x 5, so its columns 3 to 5 are blanked here.
    picture.Fill(OutsideOf(from, to), blank);
}

void TurnInPlace(TPicture& picture, const TGridRect& rect, ETurn turn)
{
    const int left = std::max(rect.Left, 1);
    const int top = std::max(rect.Top, 1);
    const int right = std::min(rect.Right, TPicture::MaxCols);
    const int bottom = std::min(rect.Bottom, TPicture::MaxRows);
    if (left > right || top > bottom)
        return;
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // Checked on the clipped sides and before any cell moves, so a throw leaves the picture as it
    // was.
    if (SwapsSides(turn) && width != height)
        throw std::invalid_argument("A quarter turn in place needs a square");
    // a[y][x]: the rectangle's cells, 0-based, straight in the picture's rows.
    std::vector<TCell*> a(static_cast<std::size_t>(height));
    // The pointers of all rows are held at once, so RowForWrite on one row must not move the cells
    // of another. Adding left - 1 makes index 0 the rectangle's first column.
    for (int y = 0; y < height; ++y)
        a[static_cast<std::size_t>(y)] = picture.RowForWrite(top + y, right) + (left - 1);
    const auto at = [&a](int x, int y) -> TCell& { return a[static_cast<std::size_t>(y)][x]; };
    const int n = width;
    switch (turn) {
    case ETurn::FlipH:
        for (TCell* row : a)
            std::reverse(row, row + width);
        break;
    case ETurn::FlipV:
    case ETurn::Rotate180:
        // Rows swap top with bottom; half a turn also reverses each row.
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(a[static_cast<std::size_t>(y)], a[static_cast<std::size_t>(y)] + width,
                             a[static_cast<std::size_t>(height - 1 - y)]);
        // With height 3 just rows 0 and 2 were swapped; the middle row stays in its place but a
        // half turn still has to reverse it.
        if (turn == ETurn::Rotate180)
            for (TCell* row : a)
                std::reverse(row, row + width);
        break;
    case ETurn::RotateRight:
        // Ring by ring, four cells at a time: left to top, bottom to left,
        // right to bottom, top to right.
        for (int i = 0; i < n / 2; ++i)
            for (int j = i; j < n - 1 - i; ++j) {
                // Saves the cell the cycle overwrites first. With n = 3 and i = j = 0 the corners
                // move: (0, 2) to (0, 0), (2, 2) to (0, 2), (2, 0) to (2, 2) and the saved one to
                // (2, 0). j stops before the ring's far corner, which has already moved with j =
                // i.
                const TCell first = at(j, i);
                at(j, i) = at(i, n - 1 - j);
                at(i, n - 1 - j) = at(n - 1 - j, n - 1 - i);
                at(n - 1 - j, n - 1 - i) = at(n - 1 - i, j);
                at(n - 1 - i, j) = first;
            }
        break;
    case ETurn::RotateLeft:
        for (int i = 0; i < n / 2; ++i)
            for (int j = i; j < n - 1 - i; ++j) {
                // The same cycle the other way round: with n = 3, i = 0 and j = 1, the right cell
                // (2, 1) goes to the top (1, 0), and the saved top cell ends on the left at (0,
                // 1).
                const TCell first = at(j, i);
                at(j, i) = at(n - 1 - i, j);
                at(n - 1 - i, j) = at(n - 1 - j, n - 1 - i);
                at(n - 1 - j, n - 1 - i) = at(i, n - 1 - j);
                at(i, n - 1 - j) = first;
            }
        break;
    }
    // A pass of its own after the moves, so that each cell's character is turned once, even in a
    // middle cell that did not move.
    for (TCell* row : a)
        for (TCell* cell = row; cell != row + width; ++cell)
            cell->Char = TurnChar(cell->Char, turn);
    picture.Changed({left, top, right, bottom});
}

TPicture TurnBlock(const TPicture& block, ETurn turn)
{
    const bool swap = SwapsSides(turn);
    TPicture turned(swap ? block.Rows() : block.Cols(), swap ? block.Cols() : block.Rows(), block.Blank());
    // With the new picture's bounds as target, a result smaller than asked for takes just the part
    // that fits.
    PasteTurned(turned, block, turn, turned.Bounds());
    return turned;
}

void PasteTurned(TPicture& picture, const TPicture& block, ETurn turn, const TGridRect& to)
{
    const int cols = block.Cols();
    const int rows = block.Rows();
    const bool swap = SwapsSides(turn);
    const int turnedCols = swap ? rows : cols;
    const int turnedRows = swap ? cols : rows;
    // The loop below walks the target cells and looks back to their source, so positions go
    // through the undoing turn with the turned block's sizes. For a 3 x 2 block turned right,
    // target (1, 1) in 2 x 3 comes from (1, 2).
    const ETurn undoing = Undoing(turn);
    // The part of the turned block written, in the turned block's own cells.
    const int width = std::min({turnedCols, to.Right - to.Left + 1, TPicture::MaxCols - to.Left + 1});
    const int height = std::min({turnedRows, to.Bottom - to.Top + 1, TPicture::MaxRows - to.Top + 1});
    // The turned block's first cell belongs at the corner of `to`, so a corner before column or
    // row 1 writes nothing instead of being clipped.
    if (width <= 0 || height <= 0 || to.Left < 1 || to.Top < 1)
        return;
    // Each of the block's rows as cols cells (a row stored shorter is made
    // whole in a copy of its own), so the turn reads cells without checks.
    std::vector<const TCell*> source(static_cast<std::size_t>(rows));
    std::vector<std::vector<TCell>> padded;
    padded.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) {
        const std::span<const TCell> stored = block.StoredRow(row);
        if (stored.size() >= static_cast<std::size_t>(cols)) {
            // Read straight from the block's storage, so the block must not be the picture being
            // written.
            source[static_cast<std::size_t>(row - 1)] = stored.data();
            continue;
        }
        std::vector<TCell>& whole = padded.emplace_back(stored.begin(), stored.end());
        whole.resize(static_cast<std::size_t>(cols), block.Blank());
        source[static_cast<std::size_t>(row - 1)] = whole.data();
    }
    const auto at = [&](int col, int row) -> const TCell& {
        return source[static_cast<std::size_t>(row - 1)][col - 1];
    };
    std::vector<TCell*> target(static_cast<std::size_t>(height));
    for (int r = 0; r < height; ++r)
        target[static_cast<std::size_t>(r)] = picture.RowForWrite(to.Top + r, to.Left + width - 1) + (to.Left - 1);
    // Written a tile at a time: a quarter turn reads the block down its
    // columns, and a tile keeps the rows it reads in the cache.
    constexpr int Tile = 64;
    for (int top = 1; top <= height; top += Tile) {
        for (int left = 1; left <= width; left += Tile) {
            // With width 100 the tiles take columns 1 to 64 and 65 to 100; the last one is cut
            // short.
            const int bottom = std::min(top + Tile - 1, height);
            const int right = std::min(left + Tile - 1, width);
            for (int r = top; r <= bottom; ++r) {
                TCell* out = target[static_cast<std::size_t>(r - 1)];
                for (int c = left; c <= right; ++c) {
                    // The cell of the block that lands at (c, r) of the turned block.
                    const TPlace from = Turned(c, r, turnedCols, turnedRows, undoing);
                    TCell cell = at(from.Col, from.Row);
                    // The position was looked up backwards, but the character turns forwards,
                    // hence turn and not undoing.
                    cell.Char = TurnChar(cell.Char, turn);
                    out[c - 1] = cell;
                }
            }
        }
    }
    picture.Changed({to.Left, to.Top, to.Left + width - 1, to.Top + height - 1});
}

TPicture TurnPixelBlock(const TPicture& block, ETurn turn)
{
    TPixelImage pixels;
    pixels.Width = block.Cols();
    pixels.Height = 2 * block.Rows();
    pixels.Colors.resize(static_cast<std::size_t>(pixels.Width) * pixels.Height);
    for (int row = 1; row <= block.Rows(); ++row) {
        for (int col = 1; col <= block.Cols(); ++col) {
            const TCell cell = block.At(col, row);
            const TPixelPair pair = CellPixels(cell).value_or(TPixelPair{cell.Back, cell.Back});
            // Cell row r holds pixel rows 2r - 2 and 2r - 1, counted from 0. With Width 4, cell
            // (3, 2) has its upper pixel at 2 * 4 + 2 = 10 and its lower one at 14.
            const std::size_t upper = static_cast<std::size_t>(2 * row - 2) * pixels.Width + (col - 1);
            pixels.Colors[upper] = pair.Upper;
            pixels.Colors[upper + static_cast<std::size_t>(pixels.Width)] = pair.Lower;
        }
    }
    const bool swap = SwapsSides(turn);
    TPixelImage turned;
    turned.Width = swap ? pixels.Height : pixels.Width;
    turned.Height = swap ? pixels.Width : pixels.Height;
    turned.Colors.resize(pixels.Colors.size());
    for (int y = 1; y <= pixels.Height; ++y) {
        for (int x = 1; x <= pixels.Width; ++x) {
            // Here the source is walked and each pixel sent forward to its place, so the turn and
            // the sizes before it are used, unlike in PasteTurned.
            const TPlace place = Turned(x, y, pixels.Width, pixels.Height, turn);
            turned.Colors[static_cast<std::size_t>(place.Row - 1) * turned.Width + (place.Col - 1)] =
                pixels.At(x - 1, y - 1);
        }
    }
    // An odd block width gives an odd number of pixel rows after a quarter turn: 3 x 2 cells
    // become 4 x 3 pixels, so the last cell row has no lower pixels of its own.
    return PixelsToPicture(turned, DefaultColor);
}
