#pragma once

#include "Cell.h"
#include "GridAccess.h"

#include <cstdint>

class TPicture;
class TCellRecord;

// Which colour of a cell a replacement looks at and writes.
enum class EColorPart { Font, Back, Both };

// Every cell of the rectangle whose font colour (background colour, either
// one) is `from` takes `to` there instead, through the record; characters and
// the other colour stay. Cells outside the picture's limits are left alone.
void ReplaceColor(TPicture& picture, TCellRecord& record, const TGridRect& rect, std::uint8_t from,
                  std::uint8_t to, EColorPart part);
