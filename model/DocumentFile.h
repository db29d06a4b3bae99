#pragma once

#include "ColorMap.h"
#include "GridAccess.h"
#include "TextEncoding.h"

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// The largest picture an open keeps; whatever lies beyond is dropped.
struct TDocumentLimits {
    int MaxCols = 100;
    int MaxRows = 100;
};

struct TReadResult {
    int Lines = 0;          // rows handed to onRow (at most MaxRows)
    int Longest = 0;        // characters in the longest plain text handed to onRow (at most MaxCols)
    bool Truncated = false; // characters beyond MaxCols or lines beyond MaxRows were dropped
    bool Replaced = false;  // colours beyond the 16 were replaced by the nearest of them
    long long TotalLines = 0; // lines in the whole file
    long long TotalLongest = 0; // characters in its longest line
};

// Reads a colour-coded document line by line in the given encoding (a UTF-8
// byte-order mark at its start is skipped). For line r (from 1):
// colors.SetRowCount(r), the line is decoded into row r of colors, then
// onRow(r, plain) gets its plain characters (UTF-8, one per column). Only what
// fits in limits.MaxCols x limits.MaxRows is kept: later characters and their
// colours are not stored, later lines are only counted; time is linear in the
// file's size and memory bounded by the limits, whatever the line lengths.
// Every line is valid. A failing stream raises EInOutError.
TReadResult ReadDocument(std::istream& in, TIRCColorMap& colors,
                         const std::function<void(int row, const std::string& plain)>& onRow,
                         TDocumentLimits limits = {}, ETextEncoding encoding = ETextEncoding::Ansi);

// Whether rows 1..docRows, columns 1..docCols, of the grid hold only
// characters that Windows-1252 has.
bool FitsAnsi(const TGridAccess& cells, int docCols, int docRows);

// Writes rows 1..docRows of the grid, each of columns 1..docCols (an empty
// cell as one space), coded with EncodeLine and ended by lineEnd (CR LF in
// files). The text is Windows-1252 when preferred is Ansi and every character
// fits it, UTF-8 (without byte-order mark, unless the first cell holds that
// very character) otherwise; returns the encoding written.
// A failing stream raises EInOutError.
ETextEncoding WriteDocument(std::ostream& out, const TGridAccess& cells, int docCols, int docRows,
                            const TIRCColorMap& colors,
                            ETextEncoding preferred = ETextEncoding::Ansi,
                            std::string_view lineEnd = "\r\n");
