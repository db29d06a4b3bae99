#pragma once

#include "Cell.h"
#include "Picture.h"

#include <cstdint>
#include <optional>
#include <vector>

// Half-block pixels: every cell of a picture is two square pixels, its upper
// and its lower half. Pixel colours are colour numbers 0..98, or DefaultColor
// for "no colour": the client's own background shows through.
//
// Reading a cell:   ▀ upper = font, lower = back     ▄ upper = back, lower = font
//                   █ both font                      blank (space or empty) both back
// Any other character is not a pixel cell; pixel writes leave it alone.
//
// Writing two pixels: equal colours give a full block with font = back = that
// colour (a full block coloured twice, so a font that leaves gaps around its
// glyphs still shows the colour); two default pixels give a space on the
// default background; otherwise ▀ with font = upper and back = lower. The
// default colour always goes into the background slot (then ▄ with font =
// lower when the upper pixel is the default), because a default font is the
// client's text colour, not its background.
//
// A default colour found in the font slot of a pixel cell is read as black
// (colour 1), the colour the editor shows for a default font, so that
// rewriting the cell's other pixel keeps what was on the screen.
inline constexpr char32_t UpperHalfBlock = U'\u2580';
inline constexpr char32_t LowerHalfBlock = U'\u2584';
inline constexpr char32_t FullBlock = U'\u2588';

struct TPixelPair {
    std::uint8_t Upper = DefaultColor;
    std::uint8_t Lower = DefaultColor;

    friend constexpr bool operator==(const TPixelPair&, const TPixelPair&) = default;
};

// The cell's two pixels; nothing when it holds another character.
std::optional<TPixelPair> CellPixels(const TCell& cell);
// The cell that shows the two pixels (colours above 98 count as the default).
TCell PixelCell(TPixelPair pixels);

// Pixel (x, y) of a picture, both 1-based: x is the column, y runs over twice
// the rows (odd y the upper half of row (y + 1) / 2, even y its lower half).
// Nothing when that cell is not a pixel cell or the address is outside the
// picture's limits.
std::optional<std::uint8_t> PixelAt(const TPicture& picture, int x, int y);
// Writes one pixel, keeping the cell's other pixel. False (and nothing
// written) when the cell holds another character or the address is outside
// the picture's limits; a cell that would not change is not written.
bool SetPixel(TPicture& picture, int x, int y, std::uint8_t color);

// A grid of pixel colours, row by row from the top.
struct TPixelImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Colors; // Width * Height

    std::uint8_t At(int x, int y) const { return Colors[static_cast<std::size_t>(y) * Width + x]; } // 0-based
};

// The pixels as a picture of Width columns and (Height + 1) / 2 rows; with an
// odd height the lower half of the last row takes oddRowColor.
TPicture PixelsToPicture(const TPixelImage& pixels, std::uint8_t oddRowColor = DefaultColor);
