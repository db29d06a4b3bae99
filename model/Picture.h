#pragma once

#include "Cell.h"
#include "GridAccess.h"

#include <functional>
#include <span>
#include <vector>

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

    // The cells stored for a row, from column 1: as many as were ever
    // written there (possibly fewer or more than Cols()).
    std::span<const TCell> StoredRow(int row) const;
    // The row's storage made at least cols cells long (blank-filled), for
    // readers that write a row at full speed; call Changed afterwards.
    TCell* RowForWrite(int row, int cols);

    // Tells OnChanged about cells written through RowForWrite.
    void Changed(const TGridRect& rect) const;
    // Called with the cells written by every change (Set, Fill, Paste, Changed).
    std::function<void(const TGridRect& rect)> OnChanged;

    // Memory held by the cells, in bytes.
    std::size_t Bytes() const;

private:
    static bool Inside(int col, int row) { return col >= 1 && row >= 1 && col <= MaxCols && row <= MaxRows; }

    int FCols = 0;
    int FRows = 0;
    TCell FBlank;
    std::vector<std::vector<TCell>> FData; // row r is FData[r-1], stored as far as written
};
