#pragma once

#include "GridAccess.h"

#include <cstddef>
#include <vector>

// A cell address: 1-based column and row, as everywhere in the picture.
struct TCellPos {
    int Col = 1;
    int Row = 1;

    friend bool operator==(const TCellPos&, const TCellPos&) = default;
};

// A run of cells in one row, Left to Right inclusive. The tools describe the
// cells they touch as spans, so a filled shape of the largest picture costs
// one entry per row, not one per cell.
struct TSpan {
    int Row = 1;
    int Left = 1;
    int Right = 1;

    int Width() const { return Right - Left + 1; }
    friend bool operator==(const TSpan&, const TSpan&) = default;
};

using TSpans = std::vector<TSpan>;

// Sorts by row and column and joins spans that overlap or touch, so every
// cell appears once; empty spans (Right < Left) are dropped.
void NormalizeSpans(TSpans& spans);
// Cuts every span to the rectangle; spans left empty are dropped.
void ClipSpans(TSpans& spans, const TGridRect& rect);
// The number of cells the spans hold (each span counted as it stands).
std::size_t SpanCells(const TSpans& spans);
// Every cell of the spans, row by row, left to right.
std::vector<TCellPos> CellsOf(const TSpans& spans);
// Whether the cell lies in one of the normalized spans (binary search).
bool SpansHold(const TSpans& spans, int col, int row);
