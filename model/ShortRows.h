#pragma once

#include "Cell.h"
#include "Picture.h"

#include <functional>
#include <span>
#include <vector>

// Rows that fit IRC: a server passes a message of at most 512 bytes, its
// prefix included, so every byte a row saves is room for another cell.
//
// A full block whose font and background are one colour shows that colour
// over the whole cell; so does a space on that background, in one byte
// instead of the block's three (UTF-8), and often with a shorter colour code,
// since a space's font colour never shows and may stay what it was. A row
// keeps its full blocks where the space would not be shorter, and at its end
// (clients and servers may drop trailing spaces).

// Whether the cell is a full block in one numbered colour.
bool IsOneColourBlock(const TCell& cell);

// The row with its one-colour full blocks written as spaces wherever the
// row gets shorter (EncodeRow, UTF-8); never longer than the row given, and
// the same pixels (CellPixels) in every cell.
std::vector<TCell> ShorterRow(std::span<const TCell> row);

// Rewrites every row of the picture (columns 1..Cols()) with ShorterRow;
// returns the number of cells changed.
int ShortenRows(TPicture& picture);

// The bytes of the picture's longest row as saved (UTF-8), 0 for none.
int LongestRowBytes(const TPicture& picture);

// The largest width from 1 to `chosen` whose longest row (longestRowAt(width))
// takes at most `limit` bytes; 0 when not even 1 fits. Rows grow with the
// width, so the search halves the range; a few widths above the one found
// are tried too, where a row happens to shrink as the width grows.
int WidestFittingWidth(int chosen, int limit, const std::function<int(int width)>& longestRowAt);
