// The colour a pixel takes: nearest, and nearest while dithering.
#include "PaletteMatcher.h"
#include "Palettes.h"

#include <gtest/gtest.h>

namespace {

TLinearRGB Srgb(unsigned rgb)
{
    return ToLinear(TRGB{static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                         static_cast<unsigned char>(rgb)});
}

TEST(PaletteMatcher, NearestFindsPaletteColoursAndTheirNeighbours)
{
    const struct {
        unsigned Rgb;
        int Colors;
        std::uint8_t Expected;
    } cases[] = {
        {0xff0000, 16, 4},  {0x0000fc, 16, 12}, {0xffffff, 16, 0},
        {0x743a00, 99, 29}, {0x000000, 99, 1},  // 88 is black too: ties go to the lower number
        {0xfefefe, 16, 0},  {0x010101, 16, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TPaletteMatcher(c.Colors).Nearest(Srgb(c.Rgb)), c.Expected) << std::hex << c.Rgb;
        EXPECT_EQ(TPaletteMatcher(c.Colors, EColorMatch::NearestRGB).Nearest(Srgb(c.Rgb)), c.Expected)
            << std::hex << c.Rgb;
    }
}

// While dithering, OKLab matching aims two thirds of the way from the pixel's
// own colour to the colour with the error on it; nearest-RGB aims at the
// latter, as plain Floyd–Steinberg.
TEST(PaletteMatcher, DitheringAimsBetweenThePixelAndItsDiffusedColour)
{
    const struct {
        const char* Name;
        unsigned Own;
        unsigned Wanted;
        EColorMatch Match;
        std::uint8_t Expected;
    } cases[] = {
        {"no error", 0xff0000, 0xff0000, EColorMatch::Perceptual, 4},
        {"no error, sRGB", 0xff0000, 0xff0000, EColorMatch::NearestRGB, 4},
        {"error all the way to white, sRGB", 0x000000, 0xffffff, EColorMatch::NearestRGB, 0},
        {"error all the way to white: the grey between", 0x000000, 0xffffff, EColorMatch::Perceptual, 14},
        {"same colour both ways", 0xffff00, 0xffff00, EColorMatch::Perceptual, 8},
    };
    for (const auto& c : cases) {
        const TPaletteMatcher matcher(16, c.Match);
        EXPECT_EQ(matcher.NearestDithered(Srgb(c.Wanted), Srgb(c.Own)), c.Expected) << c.Name;
    }
}

} // namespace
