#pragma once

#include "Cell.h"
#include "ColorSpace.h"

#include <array>
#include <cstdint>

// How a colour finds its nearest palette colour: by distance in OKLab (as the
// eye sees it), or by plain distance of the sRGB bytes (kept for comparison).
enum class EColorMatch { Perceptual, NearestRGB };

// The palette an image is matched against: the sixteen colours 0..15, or all
// of 0..98, with the display colours IRC clients use today (ClientPalette).
// Each colour is kept in linear light, OKLab and sRGB, computed once.
//
// Neutral stays neutral: a colour of (nearly) no chroma takes only a neutral
// palette colour (white, black and the greys: 0, 1, 14, 15 and 88..98), even
// where a dark red or navy lies nearer. The eye judges a hue on something grey
// before any difference of lightness, so a grey turned faintly coloured looks
// wrong however small its distance.
class TPaletteMatcher {
public:
    explicit TPaletteMatcher(int colors = 16, EColorMatch match = EColorMatch::Perceptual);

    int Colors() const { return FColors; }
    // The nearest palette colour to a linear-light colour in OKLab; among the
    // sixteen a difference of hue counts twice and the opposite side of the
    // hue circle is never taken (so a dark green never turns dark red). Ties
    // go to the lower number (so the sixteen win over their copies among 16..98).
    std::uint8_t Nearest(const TLinearRGB& color) const;
    // The colour a dithered pixel takes: `wanted` is its own colour `own`
    // with the error diffused onto it. Matched by sRGB distance, the nearest
    // to `wanted` (plain Floyd–Steinberg). Matched in OKLab, the nearest to
    // the point two thirds of the way from `own` to `wanted`: the choice
    // strays less from what the pixel shows itself, which keeps flat areas
    // from turning into noise of far-off colours, while the whole error is
    // still passed on, so the area keeps its mean colour.
    std::uint8_t NearestDithered(const TLinearRGB& wanted, const TLinearRGB& own) const;
    // Whether a colour counts as neutral (its OKLab chroma below NeutralChroma).
    static bool IsNeutral(const TOkLab& lab);
    static constexpr float NeutralChroma = 0.03f;
    // Whether a palette colour is one of the neutral ones (R = G = B).
    static bool IsNeutralColor(std::uint8_t color);
    // A palette colour in linear light (colour numbers 0..98).
    static const TLinearRGB& Linear(std::uint8_t color);
    static const TOkLab& OkLab(std::uint8_t color);

private:
    // The nearest to `lab` by plain OKLab distance (dithered pixels), among
    // all colours or among the neutral ones only.
    std::uint8_t NearestOkLab(const TOkLab& lab, bool neutralOnly) const;
    std::uint8_t NearestRGB(const TLinearRGB& color, bool neutralOnly) const;

    int FColors;
    EColorMatch FMatch;
};
