#pragma once

#include <string>
#include <string_view>
#include <vector>

// A rectangular table of bytes addressed by 1-based column and row. It grows
// when a cell beyond its edge is written and answers its default byte for any
// cell outside it, so a cell never written reads the same before and after
// the map has grown over it.
class TMap {
public:
    TMap(unsigned char cols, unsigned char rows, unsigned char defaultValue);

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    unsigned char DefaultValue() const { return FDefaultValue; }

    // Cuts or extends every row to n bytes (new bytes hold the default).
    // A count below 0 is taken as 0.
    void SetColCount(int n);
    // Keeps the first n rows or appends rows of default bytes; n <= 0 leaves none.
    void SetRowCount(int n);

    // The cell's byte, or the default outside the map.
    unsigned char GetValue(int col, int row) const
    {
        if (col < 1 || row < 1 || col > FColCount || row > FRowCount)
            return FDefaultValue;
        return Data[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    }

    // Grows the map to take the cell (never shrinks it), then stores v when
    // col and row are both at least 1.
    void SetValue(int col, int row, unsigned char v)
    {
        // Growing to the current count would change nothing, so only a
        // count that is exceeded is set.
        if (row > FRowCount)
            SetRowCount(row);
        if (col > FColCount)
            SetColCount(col);
        if (row >= 1 && col >= 1)
            Data[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)] = v;
    }

    // Exactly what count SetValue calls on the columns col .. col+count-1 of
    // one row give, with the growth done once.
    void SetValues(int col, int row, int count, unsigned char v);

    // Splits a text at its commas: an empty piece before a comma is an item,
    // a text ending in a comma gives no empty last item, an empty text none.
    static std::vector<std::string> SplitList(std::string_view text);

protected:
    int FColCount = 0;
    int FRowCount = 0;
    unsigned char FDefaultValue = 0;
    // Row r is Data[r-1]; every row holds exactly FColCount bytes.
    std::vector<std::vector<unsigned char>> Data;
};
