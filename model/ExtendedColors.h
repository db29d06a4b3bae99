#pragma once

#include "ColorMap.h"

#include <array>
#include <cstddef>
#include <limits>

namespace ExtendedColorsDetail {

// Display values of the colour numbers 16..98.
inline constexpr std::array<unsigned, 83> ExtendedRGB = {
    0x470000, 0x472100, 0x474700, 0x324700, 0x004700, 0x00472c, 0x004747, 0x002747, 0x000047,
    0x2e0047, 0x470047, 0x47002a, 0x740000, 0x743a00, 0x747400, 0x517400, 0x007400, 0x007449,
    0x007474, 0x004074, 0x000074, 0x4b0074, 0x740074, 0x740045, 0xb50000, 0xb56300, 0xb5b500,
    0x7db500, 0x00b500, 0x00b571, 0x00b5b5, 0x0063b5, 0x0000b5, 0x7500b5, 0xb500b5, 0xb5006b,
    0xff0000, 0xff8c00, 0xffff00, 0xb2ff00, 0x00ff00, 0x00ffa0, 0x00ffff, 0x008cff, 0x0000ff,
    0xa500ff, 0xff00ff, 0xff0098, 0xff5959, 0xffb459, 0xffff71, 0xcfff60, 0x6fff6f, 0x65ffc9,
    0x6dffff, 0x59b4ff, 0x5959ff, 0xc459ff, 0xff66ff, 0xff59bc, 0xff9c9c, 0xffd39c, 0xffff9c,
    0xe2ff9c, 0x9cff9c, 0x9cffdb, 0x9cffff, 0x9cd3ff, 0x9c9cff, 0xdc9cff, 0xff9cff, 0xff94d3,
    0x000000, 0x131313, 0x282828, 0x363636, 0x4d4d4d, 0x656565, 0x818181, 0x9f9f9f, 0xbcbcbc,
    0xe2e2e2, 0xffffff};

constexpr unsigned char Nearest(unsigned rgb)
{
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    unsigned char best = 0;
    long bestDistance = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < IRCPalette.size(); ++i) {
        const long dr = r - IRCPalette[i].R;
        const long dg = g - IRCPalette[i].G;
        const long db = b - IRCPalette[i].B;
        const long distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) { // the lower index wins a tie
            bestDistance = distance;
            best = static_cast<unsigned char>(i);
        }
    }
    return best;
}

// The palette index of every colour number 0..99, as a font (true) or background.
constexpr std::array<unsigned char, 100> IndexTable(bool font)
{
    std::array<unsigned char, 100> table{};
    for (unsigned n = 0; n < 100; ++n)
        table[n] = n < 16 ? static_cast<unsigned char>(n)
                 : n < 99 ? Nearest(ExtendedRGB[n - 16])
                          : static_cast<unsigned char>(font ? 1 : 0);
    return table;
}

inline constexpr std::array<unsigned char, 100> FontIndex = IndexTable(true);
inline constexpr std::array<unsigned char, 100> BackIndex = IndexTable(false);

} // namespace ExtendedColorsDetail

// The palette index shown for an IRC colour number 0..99 (as a font colour
// when font is true): 0..15 are the palette itself, 16..98 the nearest
// palette colour to their display value, 99 the default colour.
inline unsigned char IRCNumberToIndex(unsigned number, bool font)
{
    return (font ? ExtendedColorsDetail::FontIndex : ExtendedColorsDetail::BackIndex)[number % 100];
}

// Whether a colour number is one of those replaced by the nearest of the 16.
inline bool IsExtendedColor(unsigned number)
{
    return number >= 16 && number < 99;
}

// The palette colour nearest to a display colour (0xRRGGBB).
inline unsigned char NearestPaletteIndex(unsigned rgb)
{
    return ExtendedColorsDetail::Nearest(rgb);
}
