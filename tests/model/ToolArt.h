#pragma once

// Pictures and cell sets drawn as text, for the drawing tool tests.

#include "Picture.h"
#include "tools/Spans.h"

#include <string>
#include <vector>

namespace tool_art {

// The cells of the spans inside the rectangle, '#' for a held cell, '.' else.
inline std::vector<std::string> Art(const TSpans& spans, const TGridRect& rect)
{
    std::vector<std::string> rows;
    for (int row = rect.Top; row <= rect.Bottom; ++row) {
        std::string line;
        for (int col = rect.Left; col <= rect.Right; ++col)
            line += SpansHold(spans, col, row) ? '#' : '.';
        rows.push_back(line);
    }
    return rows;
}

// Every cell of the picture's rectangle, row by row.
inline std::vector<TCell> Snapshot(const TPicture& picture)
{
    std::vector<TCell> cells;
    for (int row = 1; row <= picture.Rows(); ++row)
        for (int col = 1; col <= picture.Cols(); ++col)
            cells.push_back(picture.At(col, row));
    return cells;
}

// A picture whose every cell differs from its neighbours in all three parts.
inline TPicture Patterned(int cols, int rows)
{
    TPicture picture(cols, rows);
    for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= cols; ++col)
            picture.Set(col, row, {char32_t(U'a' + (col + 2 * row) % 26), std::uint8_t((col + row) % 16),
                                   std::uint8_t((col * 3 + row) % 16)});
    return picture;
}

} // namespace tool_art
