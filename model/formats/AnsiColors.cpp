/*
 * Translates colours between IRC numbers, the sixteen ANSI colours, the 256-colour table and
 * 0xRRGGBB values. Both directions between IRC and the 256 entries are worked out once, on first
 * use, and then only looked up. The table towards xterm is built by asking Xterm256ToIrc, so its
 * first use also fills the other one; RgbToIrc searches anew on each call.
 */
#include "formats/AnsiColors.h"

#include "ColorSpace.h"
#include "PaletteMatcher.h"
#include "Palettes.h"

#include <limits>

namespace AnsiColors {

namespace {

TRGB RgbOf(unsigned rgb)
{
    return TRGB{static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                static_cast<unsigned char>(rgb)};
}

// The standard VGA values of the sixteen, as ANSI art viewers show them.
constexpr std::array<unsigned, 16> VgaSixteen = {0x000000, 0xaa0000, 0x00aa00, 0xaa5500, 0x0000aa, 0xaa00aa,
                                                 0x00aaaa, 0xaaaaaa, 0x555555, 0xff5555, 0x55ff55, 0xffff55,
                                                 0x5555ff, 0xff55ff, 0x55ffff, 0xffffff};

const std::array<std::uint8_t, 256>& XtermToIrcTable()
{
    static const std::array<std::uint8_t, 256> table = [] {
        std::array<std::uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] = i < 16 ? AnsiToIrc[static_cast<std::size_t>(i)] : RgbToIrc(Xterm256Rgb(i));
        return t;
    }();
    return table;
}

const std::array<std::uint8_t, ColorCount>& IrcToXtermTable()
{
    static const std::array<std::uint8_t, ColorCount> table = [] {
        std::array<std::uint8_t, ColorCount> t{};
        std::array<TOkLab, 256> lab{};
        // The first sixteen entries of `lab` stay unset, so the search below must start at 16 as
        // well.
        for (int i = 16; i < 256; ++i)
            lab[static_cast<std::size_t>(i)] = ToOkLab(ToLinear(RgbOf(Xterm256Rgb(i))));
        for (int n = 0; n < ColorCount; ++n) {
            // Among the entries a reader takes back for n, the nearest;
            // only when there is none, the nearest of all.
            const TOkLab wanted = TPaletteMatcher::OkLab(static_cast<std::uint8_t>(n));
            float best = std::numeric_limits<float>::max();
            bool exact = false;
            for (int i = 16; i < 256; ++i) {
                const bool comesBack = Xterm256ToIrc(i) == n;
                const float d = Distance2(wanted, lab[static_cast<std::size_t>(i)]);
                // The first entry that comes back wins over a nearer one that does not; from then
                // on only such entries compete. With distances 0.01 (not back), 0.04 (back), 0.02
                // (not back) and 0.03 (back), the last is kept.
                if ((comesBack && !exact) || (comesBack == exact && d < best)) {
                    best = d;
                    exact = comesBack;
                    t[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(i);
                }
            }
        }
        return t;
    }();
    return table;
}

} // namespace

std::uint8_t IrcToAnsi(std::uint8_t irc)
{
    for (std::size_t i = 0; i < AnsiToIrc.size(); ++i)
        if (AnsiToIrc[i] == irc)
            return static_cast<std::uint8_t>(i);
    // AnsiToIrc holds each of 0..15 once, so only numbers above 15 get here.
    return 7;
}

unsigned Xterm256Rgb(int index)
{
    if (index < 0 || index > 255)
        return 0;
    if (index < 16)
        return VgaSixteen[static_cast<std::size_t>(index)];
    if (index < 232) {
        static constexpr unsigned Levels[6] = {0, 95, 135, 175, 215, 255};
        // Index 110 gives i = 94, digits 2, 3 and 4 in base 6, so levels 135, 175 and 215:
        // 0x87AFD7.
        const int i = index - 16;
        return Levels[i / 36] << 16 | Levels[i / 6 % 6] << 8 | Levels[i % 6];
    }
    const unsigned grey = 8 + 10 * static_cast<unsigned>(index - 232);
    return grey << 16 | grey << 8 | grey;
}

std::uint8_t Xterm256ToIrc(int index)
{
    // The mask keeps any index inside the table: 256 reads entry 0.
    return XtermToIrcTable()[static_cast<std::size_t>(index & 0xFF)];
}

std::uint8_t RgbToIrc(unsigned rgb)
{
    static const TPaletteMatcher matcher(ColorCount);
    return matcher.Nearest(ToLinear(RgbOf(rgb & 0xFFFFFF)));
}

std::uint8_t IrcToXterm256(std::uint8_t irc)
{
    // Numbers from ColorCount up take the entry of colour 0.
    return IrcToXtermTable()[irc < ColorCount ? irc : 0];
}

} // namespace AnsiColors
