#pragma once

#include "Cell.h"
#include "GridAccess.h"

#include <optional>

class TPicture;

// A block of cells on its way from one place of the picture to another: the
// cells of From go with their top-left cell to (ToLeft, ToTop), and the cells
// they leave uncovered take the blank. Source and target may overlap.
struct TBlockMove {
    TGridRect From;
    int ToLeft = 1;
    int ToTop = 1;

    // The block's place after the move.
    TGridRect To() const;
    // Whether the block stays where it is.
    bool Still() const { return ToLeft == From.Left && ToTop == From.Top; }
    // Every cell the move writes: From and To together.
    TGridRect Touched() const;
    // The cell that (col, row) shows after the move; nothing where the move
    // leaves the picture's cell as it is.
    std::optional<TCell> Shown(const TPicture& picture, int col, int row, const TCell& blank) const;

    friend bool operator==(const TBlockMove&, const TBlockMove&) = default;
};

// The move of `from` by (cols, rows) cells, stopped at the picture's edges so
// that the whole block stays inside the picture and no cell is lost.
TBlockMove MoveWithin(const TGridRect& from, int cols, int rows, const TPicture& picture);

// Makes the move in the picture.
void ApplyMove(TPicture& picture, const TBlockMove& move, const TCell& blank);
