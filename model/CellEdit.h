#pragma once

#include "Picture.h"
#include "tools/CharTurns.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

// What one editing step did to a picture. A step is recorded around the code
// that makes it: every cell or rectangle is watched before it is written, and
// Finish takes the cells after. Rectangles are kept as blocks (before and
// after), so a fill of a whole picture costs two copies of its cells and its
// undo and redo are block pastes.
class TCellEdit {
public:
    // Notes a cell's state before it is written; a cell watched before keeps
    // its first state.
    void Watch(const TPicture& picture, int col, int row);
    void Watch(const TPicture& picture, const TGridRect& rect);
    // Turns the block at `from` where it stands (TurnAround) and records it
    // as such: the record keeps only the cells the turned block covers
    // outside `from`; undo turns the block back and writes those cells
    // again, redo turns it again.
    void TurnAround(TPicture& picture, const TGridRect& from, ETurn turn, const TCell& blank);
    // Takes every watched cell's state now and drops what did not change.
    void Finish(const TPicture& picture);
    // Writes the states before (Undo) or after (Redo) back into the picture.
    void Undo(TPicture& picture) const;
    void Redo(TPicture& picture) const;
    // Takes a later finished edit into this one.
    void Append(const TCellEdit& later);

    // Whether anything changed, once finished.
    bool Empty() const { return FCells.empty() && FBlocks.empty(); }
    // (Every cell a turn's block or turned block covers counts as changed.)
    bool Changes(int col, int row) const;
    // Memory held, in bytes (the record's own size aside).
    std::size_t Bytes() const;

private:
    struct TCellChange {
        std::int32_t Col = 0;
        std::int32_t Row = 0;
        TCell Before;
        TCell After;
    };
    struct TBlockChange {
        TGridRect Rect;
        TPicture Before;
        TPicture After;
        // A turn where the block stands: Before holds the cells of Covered
        // (the turned block's place outside Rect), After nothing.
        std::optional<ETurn> Turn;
        TCell Blank;
        TGridRect Covered;
    };

    // Whether a block watched after the cell covers it.
    bool SeenByLaterBlock(std::size_t cell) const;

    // In the order watched: undo goes back through them in reverse.
    std::vector<TCellChange> FCells;
    std::vector<TBlockChange> FBlocks;
    // Cells and blocks interleave: each block is undone after the cells
    // watched after it (FCellsBefore[i] cells were watched before block i).
    std::vector<std::size_t> FCellsBefore;
    std::unordered_set<std::uint64_t> FWatched; // only while recording
};
