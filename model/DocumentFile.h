#pragma once

#include "ColorMap.h"
#include "GridAccess.h"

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
    int Longest = 0;        // longest plain text handed to onRow (at most MaxCols)
    bool Truncated = false; // characters beyond MaxCols or lines beyond MaxRows were dropped
};

// Reads a colour-coded document line by line. For line r (from 1):
// colors.SetRowCount(r), the line is decoded into row r of colors, then
// onRow(r, plain) gets its plain characters. Only what fits in
// limits.MaxCols x limits.MaxRows is kept: later characters and their colours
// are not stored, lines after MaxRows are not read; time is linear in what
// is read and memory bounded by the limits, whatever the line lengths.
// A bad colour number raises EConvertError: earlier rows stay, colours set
// before the failing code stay, and the failing line never reaches onRow.
// A failing stream raises EInOutError.
TReadResult ReadDocument(std::istream& in, TIRCColorMap& colors,
                         const std::function<void(int row, const std::string& plain)>& onRow,
                         TDocumentLimits limits = {});

// Writes rows 1..docRows of the grid, each of columns 1..docCols (an empty
// cell as one space), coded with EncodeLine and ended by lineEnd (CR LF in
// files). A failing stream raises EInOutError.
void WriteDocument(std::ostream& out, const TGridAccess& cells, int docCols, int docRows,
                   const TIRCColorMap& colors, std::string_view lineEnd = "\r\n");
