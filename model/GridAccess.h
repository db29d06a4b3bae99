#pragma once

#include <string>

// The selected block of a grid: column and row numbers, both corners inclusive,
// Left <= Right and Top <= Bottom. Header cells (column 0, row 0) are never selected.
struct TGridRect {
    int Left = 1;
    int Top = 1;
    int Right = 1;
    int Bottom = 1;

    bool Holds(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }

    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// The three operations through which the model reaches the grid on the screen.
// Cell texts are UTF-8 strings of one character; a grid keeps text written to any
// cell, also beyond its current column and row counts.
class TGridAccess {
public:
    virtual ~TGridAccess() = default;

    virtual std::string Cell(int col, int row) const = 0;
    virtual void SetCell(int col, int row, const std::string& text) = 0;
    virtual TGridRect Selection() const = 0;
};
