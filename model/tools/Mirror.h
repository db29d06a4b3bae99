#pragma once

#include "tools/Spans.h"

#include <vector>

// Mirrored drawing about the centre of a picture of cols x rows cells:
// X mirrors columns (col -> cols + 1 - col, a left-right mirror), Y mirrors
// rows (row -> rows + 1 - row); with both, the cell is drawn four times.
struct TMirror {
    bool X = false;
    bool Y = false;
};

// The cell followed by its mirrored places, without repeats (a cell on an
// axis is its own mirror image).
std::vector<TCellPos> MirroredCells(TCellPos cell, int cols, int rows, TMirror mirror);
// The spans with their mirrored copies, normalized.
TSpans MirroredSpans(const TSpans& spans, int cols, int rows, TMirror mirror);
