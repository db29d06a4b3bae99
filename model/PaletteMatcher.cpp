#include "PaletteMatcher.h"

#include "Palettes.h"

#include <limits>

namespace {

struct TPaletteSpaces {
    std::array<TLinearRGB, ColorCount> Linear{};
    std::array<TOkLab, ColorCount> Lab{};
};

const TPaletteSpaces& Spaces()
{
    static const TPaletteSpaces spaces = [] {
        TPaletteSpaces s;
        for (int n = 0; n < ColorCount; ++n) {
            s.Linear[n] = ToLinear(ClientPalette[n]);
            s.Lab[n] = ToOkLab(s.Linear[n]);
        }
        return s;
    }();
    return spaces;
}

} // namespace

TPaletteMatcher::TPaletteMatcher(int colors, EColorMatch match)
    : FColors(colors <= 16 ? 16 : ColorCount)
    , FMatch(match)
{
}

const TLinearRGB& TPaletteMatcher::Linear(std::uint8_t color)
{
    return Spaces().Linear[color < ColorCount ? color : 0];
}

const TOkLab& TPaletteMatcher::OkLab(std::uint8_t color)
{
    return Spaces().Lab[color < ColorCount ? color : 0];
}

std::uint8_t TPaletteMatcher::Nearest(const TLinearRGB& color) const
{
    return FMatch == EColorMatch::Perceptual ? NearestOkLab(ToOkLab(color)) : NearestRGB(color);
}

std::uint8_t TPaletteMatcher::NearestDithered(const TLinearRGB& wanted, const TLinearRGB& own) const
{
    if (FMatch != EColorMatch::Perceptual)
        return NearestRGB(wanted);
    // Minimising |wanted - c|^2 + |own - c|^2 / 2 over the palette colours c
    // is finding the nearest to (2 wanted + own) / 3.
    const TOkLab w = ToOkLab(wanted), o = ToOkLab(own);
    return NearestOkLab({(2 * w.L + o.L) / 3, (2 * w.A + o.A) / 3, (2 * w.B + o.B) / 3});
}

std::uint8_t TPaletteMatcher::NearestOkLab(const TOkLab& lab) const
{
    const auto& palette = Spaces().Lab;
    std::uint8_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int n = 0; n < FColors; ++n) {
        const float d = Distance2(lab, palette[n]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<std::uint8_t>(n);
        }
    }
    return best;
}

std::uint8_t TPaletteMatcher::NearestRGB(const TLinearRGB& color) const
{
    const float r = LinearToSrgb(color.R), g = LinearToSrgb(color.G), b = LinearToSrgb(color.B);
    std::uint8_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int n = 0; n < FColors; ++n) {
        const TRGB& p = ClientPalette[n];
        const float dr = r - p.R, dg = g - p.G, db = b - p.B;
        const float d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<std::uint8_t>(n);
        }
    }
    return best;
}
