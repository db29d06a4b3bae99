#pragma once

#include "Cell.h"
#include "tools/CellPaint.h"
#include "tools/Spans.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TPicture;

// One use of a tool as an undo step: every change it made to the picture, in
// order, with the cell before and after. Cells are written through the record,
// which keeps only real changes and joins successive cells that went from the
// same cell to the same cell into one run along a row or down a column, so a
// flood fill of a whole row, or of a column of one-cell spans, costs one
// entry. Undo plays the changes backwards and Redo forwards, so a cell
// changed twice in one use comes back exactly.
class TCellRecord {
public:
    // Writes the cell when it differs from the picture's; addresses outside
    // the picture's limits are ignored.
    void Write(TPicture& picture, int col, int row, const TCell& cell);
    // Applies the paint to every cell of the span.
    void Paint(TPicture& picture, const TSpan& span, const TCellPaint& paint);
    void Paint(TPicture& picture, const TSpans& spans, const TCellPaint& paint);
    // Takes a later record's changes after this one's.
    void Append(const TCellRecord& later);

    void Undo(TPicture& picture) const;
    void Redo(TPicture& picture) const;

    bool Empty() const { return FRuns.empty(); }
    // Cell changes kept (a cell changed twice counts twice).
    std::size_t Changes() const;
    // Runs kept: cells changed alike one after the other share one.
    std::size_t Runs() const { return FRuns.size(); }
    // The cells touched, as normalized spans (what a view repaints).
    TSpans Touched() const;
    // Memory held, in bytes (the record's own size aside).
    std::size_t Bytes() const { return FRuns.capacity() * sizeof(TRun); }

private:
    struct TRun {
        std::int32_t Row = 0;
        std::int32_t Col = 0;
        std::int32_t Count = 0;
        bool Down = false; // the run goes down a column, else right along a row
        TCell Before;
        TCell After;

        TGridRect Rect() const
        {
            return Down ? TGridRect{Col, Row, Col, Row + Count - 1} : TGridRect{Col, Row, Col + Count - 1, Row};
        }
    };

    void Keep(int col, int row, const TCell& before, const TCell& after);

    std::vector<TRun> FRuns;
};
