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
class TPaletteMatcher {
public:
    explicit TPaletteMatcher(int colors = 16, EColorMatch match = EColorMatch::Perceptual);

    int Colors() const { return FColors; }
    // The nearest palette colour to a linear-light colour; ties go to the
    // lower number (so the sixteen win over their copies among 16..98).
    std::uint8_t Nearest(const TLinearRGB& color) const;
    // The colour a dithered pixel takes: `wanted` is its own colour `own`
    // with the error diffused onto it. Matched by sRGB distance, the nearest
    // to `wanted` (plain Floyd–Steinberg). Matched in OKLab, the nearest to
    // the point two thirds of the way from `own` to `wanted`: the choice
    // strays less from what the pixel shows itself, which keeps flat areas
    // from turning into noise of far-off colours, while the whole error is
    // still passed on, so the area keeps its mean colour.
    std::uint8_t NearestDithered(const TLinearRGB& wanted, const TLinearRGB& own) const;
    // A palette colour in linear light (colour numbers 0..98).
    static const TLinearRGB& Linear(std::uint8_t color);
    static const TOkLab& OkLab(std::uint8_t color);

private:
    std::uint8_t NearestOkLab(const TOkLab& lab) const;
    std::uint8_t NearestRGB(const TLinearRGB& color) const;

    int FColors;
    EColorMatch FMatch;
};
