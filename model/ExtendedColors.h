#pragma once

#include "ColorMap.h"

// The palette index shown for an IRC colour number 0..99 (as a font colour
// when font is true): 0..15 are the palette itself, 16..98 the nearest
// palette colour to their display value, 99 the default colour.
unsigned char IRCNumberToIndex(unsigned number, bool font);
// The palette colour nearest to a display colour (0xRRGGBB).
unsigned char NearestPaletteIndex(unsigned rgb);
