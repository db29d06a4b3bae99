#include "PaletteMatcher.h"

#include "Palettes.h"

#include <limits>

namespace {

struct TPaletteSpaces {
    std::array<TLinearRGB, ColorCount> Linear{};
    std::array<TOkLab, ColorCount> Lab{};
    std::array<bool, ColorCount> Neutral{};
};

const TPaletteSpaces& Spaces()
{
    static const TPaletteSpaces spaces = [] {
        TPaletteSpaces s;
        for (int n = 0; n < ColorCount; ++n) {
            s.Linear[n] = ToLinear(ClientPalette[n]);
            s.Lab[n] = ToOkLab(s.Linear[n]);
            const TRGB& c = ClientPalette[n];
            s.Neutral[n] = c.R == c.G && c.G == c.B;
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

bool TPaletteMatcher::IsNeutral(const TOkLab& lab)
{
    return lab.A * lab.A + lab.B * lab.B < NeutralChroma * NeutralChroma;
}

bool TPaletteMatcher::IsNeutralColor(std::uint8_t color)
{
    return color < ColorCount && Spaces().Neutral[color];
}

std::uint8_t TPaletteMatcher::Nearest(const TLinearRGB& color) const
{
    const TOkLab lab = ToOkLab(color);
    return FMatch == EColorMatch::Perceptual ? NearestOkLab(lab, IsNeutral(lab)) : NearestRGB(color, IsNeutral(lab));
}

std::uint8_t TPaletteMatcher::NearestDithered(const TLinearRGB& wanted, const TLinearRGB& own) const
{
    // A neutral pixel takes a neutral colour whatever error it was given:
    // the error's hue is passed on to its neighbours instead.
    const TOkLab o = ToOkLab(own);
    const bool neutral = IsNeutral(o);
    if (FMatch != EColorMatch::Perceptual)
        return NearestRGB(wanted, neutral);
    // Minimising |wanted - c|^2 + |own - c|^2 / 2 over the palette colours c
    // is finding the nearest to (2 wanted + own) / 3.
    const TOkLab w = ToOkLab(wanted);
    return NearestOkLab({(2 * w.L + o.L) / 3, (2 * w.A + o.A) / 3, (2 * w.B + o.B) / 3}, neutral);
}

std::uint8_t TPaletteMatcher::NearestOkLab(const TOkLab& lab, bool neutralOnly) const
{
    const auto& palette = Spaces().Lab;
    const auto& neutral = Spaces().Neutral;
    std::uint8_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int n = 0; n < FColors; ++n) {
        if (neutralOnly && !neutral[n])
            continue;
        const float d = Distance2(lab, palette[n]);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<std::uint8_t>(n);
        }
    }
    return best;
}

std::uint8_t TPaletteMatcher::NearestRGB(const TLinearRGB& color, bool neutralOnly) const
{
    const float r = LinearToSrgb(color.R), g = LinearToSrgb(color.G), b = LinearToSrgb(color.B);
    const auto& neutral = Spaces().Neutral;
    std::uint8_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int n = 0; n < FColors; ++n) {
        if (neutralOnly && !neutral[n])
            continue;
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
