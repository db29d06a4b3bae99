#include "PaletteMatcher.h"

#include "Palettes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TPaletteSpaces {
    std::array<TLinearRGB, ColorCount> Linear{};
    std::array<TOkLab, ColorCount> Lab{};
    std::array<float, ColorCount> Chroma{};
    std::array<bool, ColorCount> Neutral{};
};

// How much more a difference of hue counts than one of lightness or chroma
// when a pixel takes its colour alone. Plain OKLab distance lets a dark green
// take a dark red of about the same lightness and chroma, the hue turned
// around: the nearest by distance, and the first thing the eye sees wrong.
// Dithered pixels mix with their neighbours, whose errors make up for a hue,
// so they are matched by plain distance; so are pixels matched among the 99,
// which lie close enough together for the nearest never to be far round.
constexpr float PlainHueWeight = 2.0f;

// The OKLab distance with the part across hue weighted by HueWeight: the
// squared difference of a and b less that of chroma is what hue adds.
float WeightedDistance2(const TOkLab& lab, float chroma, const TOkLab& other, float otherChroma, float hueWeight)
{
    const float dl = lab.L - other.L, da = lab.A - other.A, db = lab.B - other.B, dc = chroma - otherChroma;
    const float hue = std::max(0.0f, da * da + db * db - dc * dc);
    return dl * dl + dc * dc + hueWeight * hue;
}

const TPaletteSpaces& Spaces()
{
    static const TPaletteSpaces spaces = [] {
        TPaletteSpaces s;
        for (int n = 0; n < ColorCount; ++n) {
            s.Linear[n] = ToLinear(ClientPalette[n]);
            s.Lab[n] = ToOkLab(s.Linear[n]);
            s.Chroma[n] = std::hypot(s.Lab[n].A, s.Lab[n].B);
            const TRGB& c = ClientPalette[n];
            s.Neutral[n] = c.R == c.G && c.G == c.B;
        }
        return s;
    }();
    return spaces;
}

// The palette colour nearest to lab among the first `colors`, neutral ones only
// when asked, differences of hue counting hueWeight times.
std::uint8_t NearestIn(const TOkLab& lab, int colors, bool neutralOnly, float hueWeight)
{
    const TPaletteSpaces& spaces = Spaces();
    const float labChroma = std::hypot(lab.A, lab.B);
    std::uint8_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    // A colour of the opposite side of the hue circle (more than 90 degrees
    // away) is never taken for a coloured pixel when matching alone.
    const bool keepSide = hueWeight > 1 && labChroma >= TPaletteMatcher::NeutralChroma;
    for (int n = 0; n < colors; ++n) {
        if (neutralOnly && !spaces.Neutral[n])
            continue;
        if (keepSide && spaces.Chroma[n] >= TPaletteMatcher::NeutralChroma &&
            lab.A * spaces.Lab[n].A + lab.B * spaces.Lab[n].B < 0)
            continue;
        const float d = WeightedDistance2(lab, labChroma, spaces.Lab[n], spaces.Chroma[n], hueWeight);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<std::uint8_t>(n);
        }
    }
    return best;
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
    return FMatch == EColorMatch::Perceptual ? NearestIn(lab, FColors, IsNeutral(lab), FColors == 16 ? PlainHueWeight : 1)
                                             : NearestRGB(color, IsNeutral(lab));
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
    return NearestIn(lab, FColors, neutralOnly, 1.0f);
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
