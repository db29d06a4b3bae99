#pragma once

#include "GridAccess.h"
#include "tools/CellPaint.h"
#include "tools/FloodFill.h"
#include "tools/Preview.h"
#include "tools/Spans.h"

#include <optional>

class TCellRecord;
class TPicture;

// What a tool writes: the current character and colours, or the eraser's.
enum class EInk { Draw, Erase };

// How the positions a tool is given address the picture: cells, or half-block
// pixels (each cell two pixels, its upper and lower half). The tools work on
// positions and spans of positions alone; the addressing says how far they
// reach, what an ink writes there, and how a preview and a pick read there.
// Mirrors work on the addressing's own grid of positions.
class TAddressing {
public:
    virtual ~TAddressing() = default;

    // Every position: columns 1..Right, rows 1..Bottom.
    virtual TGridRect Bounds(const TPicture& picture) const = 0;
    // What the ink writes, from the current cell and the insert mode; the
    // eraser's cell is what erasing leaves where it writes whole cells.
    virtual TCellPaint Ink(EInk ink, const TCell& current, TInsertMode mode, const TCell& erased) const = 0;
    // Writes the paint at every position of the spans (inside the bounds).
    virtual void Paint(TPicture& picture, const TSpans& spans, const TCellPaint& paint,
                       TCellRecord& record) const = 0;
    // Paints the connected area around the seed that matches it.
    virtual void Fill(TPicture& picture, TCellPos seed, const TCellPaint& paint, TFillMatch match,
                      TCellRecord& record) const = 0;
    // The cell as it shows with the preview (spans of positions) on the picture.
    virtual TCell Shown(const TPicture& picture, const TPreview& preview, int col, int row) const = 0;
    // The cells the preview's positions lie in, as normalized spans.
    virtual TSpans CellsOf(const TSpans& positions) const = 0;
    // The current cell after picking at the position (inside the bounds).
    virtual TCell Picked(const TPicture& picture, TCellPos pos, const TCell& current) const = 0;
};

// Positions are cells.
const TAddressing& CellAddressing();
// Positions are half-block pixels: x the column, y over twice the rows (odd y
// the upper half of row (y + 1) / 2, even y its lower half). Inks are one
// colour: the font colour to draw, the background colour to erase; cells of
// other characters than half blocks, the full block and blanks are left alone.
const TAddressing& PixelAddressing();
