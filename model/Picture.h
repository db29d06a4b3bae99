#pragma once

#include "Cell.h"
#include "GridAccess.h"
#include "RowTally.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The rows 1..Rows() of a picture summed: what decides the encoding to save in.
struct TPictureTally {
    long long NonAnsi = 0;  // characters Windows-1252 lacks
    long long NonAscii = 0; // characters beyond ASCII
    int RowsNotUtf8 = 0;    // rows with such characters whose Windows-1252 bytes are no UTF-8
};

// A picture: a size in columns and rows and a cell at every 1-based address.
// Cells written beyond the size are kept and show again when the picture grows
// over them; a cell never written holds the picture's blank. Memory follows
// the cells written, row by row, never the limits. A block copied out of a
// picture is a picture of its own.
class TPicture {
public:
    static constexpr int MaxCols = 1000;
    static constexpr int MaxRows = 30000;

    explicit TPicture(int cols = 0, int rows = 0, TCell blank = BlankCell);

    int Cols() const { return FCols; }
    int Rows() const { return FRows; }
    TCell Blank() const { return FBlank; }
    // Every cell of the picture as a rectangle (empty when the size is 0).
    TGridRect Bounds() const { return {1, 1, FCols, FRows}; }

    // Sets the size (each clamped to 0..Max); cells beyond it are kept.
    void Resize(int cols, int rows);
    // Forgets every cell and takes a new size and blank.
    void Reset(int cols, int rows, TCell blank);
    // Takes a new blank: every cell never written shows it from now on (the
    // cells written keep theirs). Tells nobody: the caller knows what changed.
    void SetBlank(TCell blank);
    // Takes another picture's cells, size and blank (keeping OnChanged) and
    // tells about every cell.
    void Assign(TPicture&& other);

    // The cell at any address; the blank where none was written.
    TCell At(int col, int row) const;
    // Writes a cell, also beyond the size; addresses outside 1..Max are ignored.
    void Set(int col, int row, const TCell& cell);
    // Writes the cell into every address of the rectangle (clipped to 1..Max).
    void Fill(const TGridRect& rect, const TCell& cell);

    // The rectangle's cells as a block (a picture of the rectangle's size).
    TPicture Copy(const TGridRect& rect) const;
    // Writes every cell of the block with its top-left cell at (col, row).
    void Paste(const TPicture& block, int col, int row);
    // The same, except that the block's transparent cells (a layer's block)
    // leave the cells under them as they are.
    void PasteOver(const TPicture& block, int col, int row);

    // The cells stored for a row, from column 1: as many as were ever
    // written there (possibly fewer or more than Cols()).
    std::span<const TCell> StoredRow(int row) const;
    // How many rows have storage (rows past it were never written).
    int StoredRows() const { return static_cast<int>(FData.size()); }
    // The row's storage made at least cols cells long (blank-filled), for
    // readers that write a row at full speed; call Changed afterwards.
    TCell* RowForWrite(int row, int cols);

    // Tells OnChanged about cells written through RowForWrite.
    void Changed(const TGridRect& rect) const;
    // Called with the cells written by every change (Set, Fill, Paste, Changed).
    std::function<void(const TGridRect& rect)> OnChanged;

    // Memory held by the cells, in bytes.
    std::size_t Bytes() const;

    // The tallies of the cells within the size, kept up to date by the
    // changes themselves: a change recounts only the rows it wrote (when
    // next asked), a new width every row.
    const TPictureTally& Tally() const;
    const TRowTally& RowTallyOf(int row) const;
    // A number that changes whenever the row's cells or the width change, so
    // that what is worked out from a row can be kept until then.
    std::uint64_t RowRevision(int row) const;

private:
    static bool Inside(int col, int row) { return col >= 1 && row >= 1 && col <= MaxCols && row <= MaxRows; }

    // A row's tally is out of date (it was written to).
    void MarkStale(std::size_t index);
    // Every row's tally is out of date (a new width or blank).
    void MarkAllStale();
    void RecountStale() const;
    void AddToTotals(const TRowTally& tally, int sign) const;

    int FCols = 0;
    int FRows = 0;
    TCell FBlank;
    std::vector<std::vector<TCell>> FData; // row r is FData[r-1], stored as far as written

    // One tally and one revision per stored row; rows past them are blank.
    mutable std::vector<TRowTally> FTallies;
    mutable std::vector<std::uint8_t> FStale;
    mutable std::vector<std::size_t> FStaleRows;
    mutable bool FTotalsStale = true;
    mutable TPictureTally FTotals;
    mutable TRowTally FBlankRow; // the tally of a row never written
    std::vector<std::uint64_t> FRevisions;
    std::uint64_t FWidthRevision = 0;
};
