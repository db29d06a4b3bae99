#pragma once

#include "Cell.h"
#include "ColorMap.h"
#include "ExtendedColors.h"

#include <array>
#include <cstddef>

// The display colours of the colour numbers 0..98. The sixteen come in two
// tables: as IRC clients show them today, and the editor's classic one; the
// extended colours 16..98 are the same in both.
enum class EPaletteKind { Client, Classic };

namespace PalettesDetail {
inline constexpr std::array<unsigned, 16> ClientSixteen = {
    0xffffff, 0x000000, 0x00007f, 0x009300, 0xff0000, 0x7f0000, 0x9c009c, 0xfc7f00,
    0xffff00, 0x00fc00, 0x009393, 0x00ffff, 0x0000fc, 0xff00ff, 0x7f7f7f, 0xd2d2d2};

constexpr std::array<TRGB, ColorCount> Table(bool client)
{
    std::array<TRGB, ColorCount> table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        if (n < 16 && !client) {
            table[n] = IRCPalette[n];
            continue;
        }
        const unsigned rgb = n < 16 ? ClientSixteen[n] : ExtendedColorsDetail::ExtendedRGB[n - 16];
        table[n] = TRGB{static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                        static_cast<unsigned char>(rgb)};
    }
    return table;
}
} // namespace PalettesDetail

inline constexpr std::array<TRGB, ColorCount> ClientPalette = PalettesDetail::Table(true);
inline constexpr std::array<TRGB, ColorCount> ClassicPalette = PalettesDetail::Table(false);

inline const std::array<TRGB, ColorCount>& PaletteOf(EPaletteKind kind)
{
    return kind == EPaletteKind::Client ? ClientPalette : ClassicPalette;
}

// The display colour of a colour number; the default shows as black for the
// font and white for the background.
inline TRGB DisplayColor(EPaletteKind kind, std::uint8_t color, bool font)
{
    if (color >= ColorCount)
        color = font ? 1 : 0;
    return PaletteOf(kind)[color];
}

// The colour number 0..98 whose display colour (as IRC clients show it) lies
// nearest to a colour 0xRRGGBB; the lower number wins a tie.
inline std::uint8_t NearestColorNumber(unsigned rgb)
{
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    std::uint8_t best = 0;
    long bestDistance = -1;
    for (std::size_t n = 0; n < ClientPalette.size(); ++n) {
        const long dr = r - ClientPalette[n].R;
        const long dg = g - ClientPalette[n].G;
        const long db = b - ClientPalette[n].B;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(n);
        }
    }
    return best;
}
