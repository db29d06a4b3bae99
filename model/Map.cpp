/*
 * Keeps the byte table as a vector of equally long rows, whose count and width change separately
 * and grow when a run of values is written past the edge.
 */
#include "Map.h"

#include <algorithm>

TMap::TMap(unsigned char cols, unsigned char rows, unsigned char defaultValue)
{
    SetRowCount(rows);
    SetColCount(cols);
    FDefaultValue = defaultValue;
    // The cells were made before the default was set, so they are all overwritten with it here.
    for (auto& row : Data)
        std::fill(row.begin(), row.end(), defaultValue);
}

void TMap::SetColCount(int n)
{
    n = std::max(n, 0);
    if (n == FColCount)
        return;
    for (auto& row : Data)
        row.resize(static_cast<std::size_t>(n), FDefaultValue);
    FColCount = n;
}

void TMap::SetRowCount(int n)
{
    n = std::max(n, 0);
    if (n <= FRowCount)
        Data.resize(static_cast<std::size_t>(n));
    else
        Data.resize(static_cast<std::size_t>(n),
                    std::vector<unsigned char>(static_cast<std::size_t>(FColCount), FDefaultValue));
    FRowCount = n;
}

void TMap::SetValues(int col, int row, int count, unsigned char v)
{
    if (count <= 0)
        return;
    const int last = col + (count - 1);
    if (row > FRowCount)
        SetRowCount(row);
    if (last > FColCount)
        SetColCount(last);
    // Growth comes before this check, so a row below 1 can still widen the map. With col -1 and
    // count 4, last is 2 and only columns 1 and 2 are written.
    if (row < 1 || last < 1)
        return;
    const int first = std::max(col, 1);
    auto& cells = Data[static_cast<std::size_t>(row - 1)];
    std::fill(cells.begin() + (first - 1), cells.begin() + last, v);
}

std::vector<std::string> TMap::SplitList(std::string_view text)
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
