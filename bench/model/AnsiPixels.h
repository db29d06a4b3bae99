#pragma once

#include "ColorMap.h"

#include <string_view>
#include <vector>

// Terminal text made of half-block glyphs and SGR colour escapes (16-colour,
// 256-colour and 24-bit forms), as a terminal image converter writes it, read
// back into the pixels a terminal shows: two pixels a cell, `▀` upper = font,
// `▄` lower = font, `█` both font, a space both background; SGR 7 swaps the
// two. Used to score another converter's output beside ours.
struct TAnsiPixels {
    int Width = 0;  // cells across the widest row
    int Height = 0; // pixel rows: twice the text rows
    std::vector<TRGB> Pixels;
    int OtherGlyphs = 0; // cells of any other character (scored as a space)
};

TAnsiPixels ReadAnsiHalfBlocks(std::string_view text);

// The colour an index of the 256-colour escapes stands for, as the converter
// measured with chafa matches against it: its own sixteen (0..15), the 6 x 6 x 6
// cube (16..231) and the grey ramp (232..255) of xterm.
TRGB TerminalColor(int index);
