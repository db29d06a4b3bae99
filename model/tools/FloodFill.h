#pragma once

#include "tools/CellPaint.h"
#include "tools/CellRecord.h"
#include "tools/Spans.h"

class TPicture;

// Which cells count as equal to the clicked one.
enum class TFillMatch {
    WholeCell,    // the character and both colours
    PaintedParts, // only the parts the paint writes (the insert mode's parts)
};

// Paints the 4-connected area of the picture's cells (1..Cols, 1..Rows) that
// are equal to the cell at seed, through the record, and returns the number
// of cells painted. Every cell of the area changes, so the area is the
// record's Touched cells. Nothing is painted when the seed lies outside the
// picture or when painting would change none of the area's cells.
//
// The fill works row span by row span with its own stack (no recursion): each
// span found is painted at once, which marks it, since a painted cell no
// longer equals the seed; the rows above and below are then searched across
// the span's width. Every cell is looked at a bounded number of times, so time
// is linear in the area and memory in its number of spans (the stack of
// stretches to search, and the record's runs).
std::size_t FloodFill(TPicture& picture, TCellPos seed, const TCellPaint& paint, TFillMatch match,
                 TCellRecord& record);
