#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// A rectangular table of values (bytes in TMap) addressed by 1-based column
// and row. It grows when a cell beyond its edge is written and answers its
// default value for any cell outside it, so a cell never written reads the
// same before and after the map has grown over it.
template <class T>
class TMapOf {
public:
    TMapOf(unsigned char cols, unsigned char rows, T defaultValue)
    {
        SetRowCount(rows);
        SetColCount(cols);
        FDefaultValue = defaultValue;
        for (auto& row : Data)
            std::fill(row.begin(), row.end(), defaultValue);
    }

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    T DefaultValue() const { return FDefaultValue; }

    // Cuts or extends every row to n values (new ones hold the default).
    // A count below 0 is taken as 0.
    void SetColCount(int n)
    {
        n = std::max(n, 0);
        if (n == FColCount)
            return;
        for (auto& row : Data)
            row.resize(static_cast<std::size_t>(n), FDefaultValue);
        FColCount = n;
    }

    // Keeps the first n rows or appends rows of default values; n <= 0 leaves none.
    void SetRowCount(int n)
    {
        n = std::max(n, 0);
        if (n <= FRowCount)
            Data.resize(static_cast<std::size_t>(n));
        else
            Data.resize(static_cast<std::size_t>(n),
                        std::vector<T>(static_cast<std::size_t>(FColCount), FDefaultValue));
        FRowCount = n;
    }

    // The cell's value, or the default outside the map.
    T GetValue(int col, int row) const
    {
        if (col < 1 || row < 1 || col > FColCount || row > FRowCount)
            return FDefaultValue;
        return Data[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    }

    // Grows the map to take the cell (never shrinks it), then stores v when
    // col and row are both at least 1.
    void SetValue(int col, int row, T v)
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
    void SetValues(int col, int row, int count, T v)
    {
        if (count <= 0)
            return;
        const int last = col + (count - 1);
        if (row > FRowCount)
            SetRowCount(row);
        if (last > FColCount)
            SetColCount(last);
        if (row < 1 || last < 1)
            return;
        const int first = std::max(col, 1);
        auto& cells = Data[static_cast<std::size_t>(row - 1)];
        std::fill(cells.begin() + (first - 1), cells.begin() + last, v);
    }

    // Splits a text at its commas: an empty piece before a comma is an item,
    // a text ending in a comma gives no empty last item, an empty text none.
    static std::vector<std::string> SplitList(std::string_view text);

protected:
    int FColCount = 0;
    int FRowCount = 0;
    T FDefaultValue{};
    // Row r is Data[r-1]; every row holds exactly FColCount values.
    std::vector<std::vector<T>> Data;
};

template <class T>
std::vector<std::string> TMapOf<T>::SplitList(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string_view::npos;
         start = comma + 1)
        items.emplace_back(text.substr(start, comma - start));
    if (start < text.size())
        items.emplace_back(text.substr(start));
    return items;
}

// The byte map under the colour map.
using TMap = TMapOf<unsigned char>;
