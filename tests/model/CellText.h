#pragma once

#include "Cell.h"
#include "Picture.h"

#include <ostream>
#include <string>
#include <vector>

// Small helpers for tests that build and compare cells.

// Cells print as 'c'(font,back), with D for the default colour.
inline void PrintTo(const TCell& cell, std::ostream* os)
{
    const auto color = [](std::uint8_t n) {
        return n == DefaultColor ? std::string("D") : std::to_string(n);
    };
    if (cell.Char == 0)
        *os << "empty";
    else if (cell.Char < 0x80)
        *os << '\'' << static_cast<char>(cell.Char) << '\'';
    else
        *os << "U+" << std::hex << static_cast<unsigned>(cell.Char) << std::dec;
    *os << '(' << color(cell.Font) << ',' << color(cell.Back) << ')';
}

inline constexpr std::uint8_t D = DefaultColor;

// One cell of a character in the given colours (the default where none is given).
inline TCell C(char32_t ch, std::uint8_t font = D, std::uint8_t back = D)
{
    return TCell{ch, font, back};
}

// A row of the characters of text, all in the same colours.
inline std::vector<TCell> Row(std::u32string_view text, std::uint8_t font = D, std::uint8_t back = D)
{
    std::vector<TCell> cells;
    for (char32_t ch : text)
        cells.push_back(C(ch, font, back));
    return cells;
}

// The cells of a rectangle of a picture, row after row.
inline std::vector<TCell> CellsOf(const TPicture& picture, const TGridRect& rect)
{
    std::vector<TCell> cells;
    for (int r = rect.Top; r <= rect.Bottom; ++r)
        for (int c = rect.Left; c <= rect.Right; ++c)
            cells.push_back(picture.At(c, r));
    return cells;
}

// A picture whose rows are the given rows of cells (as wide as the longest).
inline TPicture PictureOf(const std::vector<std::vector<TCell>>& rows, TCell blank = TCell{0, D, D})
{
    std::size_t cols = 0;
    for (const auto& row : rows)
        cols = std::max(cols, row.size());
    TPicture picture(static_cast<int>(cols), static_cast<int>(rows.size()), blank);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            picture.Set(static_cast<int>(c + 1), static_cast<int>(r + 1), rows[r][c]);
    return picture;
}
