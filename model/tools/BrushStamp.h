#pragma once

#include "Picture.h"
#include "tools/Spans.h"

#include <optional>

// A brush made of cells (a block taken from a picture) stamps its cells with
// their own characters and colours. Its cells equal to its blank are
// transparent: the picture's cells under them stay. The block is carried by
// its anchor cell, as the plain brush is: the middle cell, or for an even
// size the left (upper) one of the two middle cells.
inline constexpr int MaxBrushBlock = 50; // cells each way

// The cells the block covers with its anchor at the cell.
TGridRect BlockStampRect(const TPicture& brush, TCellPos anchor);

// The cell that a stamp with its anchor at the cell writes at (col, row):
// nothing outside the block and where the brush is transparent.
std::optional<TCell> BlockStampCell(const TPicture& brush, TCellPos anchor, int col, int row);

// Writes the brush's cells that are not transparent, with its anchor at the
// cell; cells outside the picture's size are left out.
void StampBlock(TPicture& picture, const TPicture& brush, TCellPos anchor);
