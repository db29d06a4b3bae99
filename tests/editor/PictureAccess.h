#pragma once

#include "Main.h"
#include "Picture.h"

// Colour pairs of the editor's picture as one number, font * 16 + background,
// for cells in the sixteen colours; a cell with a colour beyond them (or the
// default) gives 1000 + font * 100 + background, which no pair equals.
// What PairOf gives for a cell in the client's default colours.
inline constexpr int DefaultPair = 1000 + DefaultColor * 100 + DefaultColor;

inline int PairOf(const TPicture& picture, int col, int row)
{
    const TCell cell = picture.At(col, row);
    if (cell.Font < 16 && cell.Back < 16)
        return cell.Font * 16 + cell.Back;
    return 1000 + cell.Font * 100 + cell.Back;
}

inline void SetPairOf(TPicture& picture, int col, int row, int pair)
{
    TCell cell = picture.At(col, row);
    cell.Font = static_cast<std::uint8_t>(pair >> 4);
    cell.Back = static_cast<std::uint8_t>(pair & 15);
    picture.Set(col, row, cell);
}
