#pragma once

#include "tools/CellRecord.h"
#include "tools/Spans.h"

#include <cstddef>
#include <cstdint>

class TPicture;

// Paints the 4-connected pixels of the picture (x 1..Cols, y 1..2 x Rows)
// that have the seed pixel's colour with the given colour, through the
// record; returns the number of pixels painted. Cells of other characters
// stop the fill. Span by span with its own stack, as the cell fill: time
// linear in the area, memory in its spans.
std::size_t PixelFloodFill(TPicture& picture, TCellPos seed, std::uint8_t color, TCellRecord& record);
