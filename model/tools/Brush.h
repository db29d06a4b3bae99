#pragma once

#include "tools/Spans.h"

#include "GridAccess.h"

// The brush: a block of width x height cells (each 1..MaxBrush) that the
// pointer carries by its anchor cell: the middle cell, or for an even size the
// left (upper) one of the two middle cells.
inline constexpr int MaxBrush = 20;

// The block stamped with its anchor at the cell: (width - 1) / 2 columns
// left of it and width / 2 right; (height - 1) / 2 rows above, height / 2
// below. Sizes outside 1..MaxBrush are clamped.
TGridRect StampRect(TCellPos anchor, int width, int height);
TSpans StampSpans(TCellPos anchor, int width, int height);

// A stroke from one pointer cell to the next: the stamp at every cell of the
// line between them, so a fast drag leaves no gap. The stamp at from is left
// out unless withFrom (it was painted when the pointer got there). Normalized.
TSpans StrokeSpans(TCellPos from, TCellPos to, int width, int height, bool withFrom);
