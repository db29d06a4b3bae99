#pragma once

#include "Cell.h"

#include <span>

// What one row of a picture holds that decides the encoding it is saved in:
// characters Windows-1252 lacks, characters beyond ASCII, and whether its
// Windows-1252 bytes would read back as UTF-8. Counted over the cells within
// the picture's width (the blank where none is stored).
struct TRowTally {
    int NonAnsi = 0;  // characters Windows-1252 has no byte for
    int NonAscii = 0; // characters written as bytes above 127
    // The row written in Windows-1252 is well-formed UTF-8 (only looked at
    // when NonAscii > 0 and NonAnsi == 0; then a reader would take it for UTF-8).
    bool AnsiReadsAsUtf8 = false;

    friend bool operator==(const TRowTally&, const TRowTally&) = default;
};

// The tally of a row: its stored cells, `cols` wide (blanks past the stored ones).
TRowTally TallyRow(std::span<const TCell> stored, int cols, const TCell& blank);
