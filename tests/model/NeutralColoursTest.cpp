// Greys stay grey: a neutral image gives only neutral colours, whatever the
// palette and the dithering.
#include "ImageImport.h"
#include "Palettes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

// Every grey from black to white, `steps` of them across, 8 pixels tall.
std::vector<std::uint8_t> GreyRamp(int steps, int stepWidth)
{
    const int width = steps * stepWidth, height = 8;
    // The cast comes first, so the whole product of width, height and four bytes a pixel is worked
    // out in std::size_t.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division gives each grey stepWidth columns. With 256 steps of width 2,
            // columns 0 and 1 give 0, and columns 510 and 511 give 255 * 255 / 255 = 255. There
            // must be at least two steps, since steps - 1 is the divisor.
            const auto v = static_cast<std::uint8_t>((x / stepWidth) * 255 / (steps - 1));
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return rgba;
}

// Written out by hand instead of asking TPaletteMatcher, so the tests can hold the matcher against
// a list of their own.
bool Neutral(std::uint8_t color)
{
    return color == 0 || color == 1 || color == 14 || color == 15 || (color >= 88 && color <= 98);
}

TEST(NeutralColours, TheNeutralColoursAreTheGreysOfThePalette)
{
    // Comparing for equality over the whole palette catches a grey the matcher misses as well as a
    // colour it wrongly takes for grey.
    for (int n = 0; n < ColorCount; ++n)
        EXPECT_EQ(TPaletteMatcher::IsNeutralColor(static_cast<std::uint8_t>(n)), Neutral(static_cast<std::uint8_t>(n)))
            << n;
}

TEST(NeutralColours, AGreyRampGivesOnlyNeutrals)
{
    const struct {
        int Colors;
        EDither Dither;
        EColorMatch Match;
    } cases[] = {
        {16, EDither::None, EColorMatch::Perceptual},         {16, EDither::FloydSteinberg, EColorMatch::Perceptual},
        {99, EDither::None, EColorMatch::Perceptual},         {99, EDither::FloydSteinberg, EColorMatch::Perceptual},
        {16, EDither::FloydSteinberg, EColorMatch::NearestRGB}, {99, EDither::None, EColorMatch::NearestRGB},
    };
    const int steps = 256, stepWidth = 2;
    const std::vector<std::uint8_t> ramp = GreyRamp(steps, stepWidth);
    // The last field is the length of a row in bytes, 4 * 256 * 2 = 2048. The view points into
    // ramp, which has to outlive it.
    const TImageView view{ramp.data(), steps * stepWidth, 8, std::ptrdiff_t{4} * steps * stepWidth};
    for (const auto& c : cases) {
        TImageImportOptions options;
        options.Width = steps * stepWidth;
        options.Colors = c.Colors;
        options.Dither = c.Dither;
        options.Match = c.Match;
        const TPixelImage pixels = ImageToPixels(view, options);
        // A set reports a wrong colour once per case, however many pixels have it. It holds int
        // because a std::uint8_t would be printed as a character in the message.
        std::set<int> used(pixels.Colors.begin(), pixels.Colors.end());
        for (const int color : used)
            EXPECT_TRUE(Neutral(static_cast<std::uint8_t>(color)))
                << "colour " << color << " at " << c.Colors << " colours, dithered " << (c.Dither != EDither::None);
        // The ramp still goes from black to white through the greys.
        EXPECT_TRUE(used.count(1)) << c.Colors;
        EXPECT_TRUE(used.count(0)) << c.Colors;
        // Sixteen colours have just four neutrals, so all of them must appear; ninety-nine have
        // fifteen, of which ten are enough. Without this floor a result of plain black and white
        // would pass.
        EXPECT_GE(used.size(), c.Colors == 16 ? 4u : 10u) << c.Colors;
    }
}

TEST(NeutralColours, NearlyGreyIsNeutralAndColoursAreNot)
{
    // Neutral leaves room for a slight tint: the channels of 0x3a3c40 are 58, 60 and 64, while the
    // blue of 0x404080 stands 64 above its red and green.
    const struct {
        unsigned Rgb;
        bool Neutral;
    } cases[] = {
        {0x000000, true}, {0x404040, true}, {0x3a3c40, true}, {0xffffff, true},
        {0x7f0000, false}, {0x404080, false}, {0xff8000, false},
    };
    for (const auto& c : cases) {
        const TLinearRGB linear = ToLinear(TRGB{static_cast<unsigned char>(c.Rgb >> 16),
                                                static_cast<unsigned char>(c.Rgb >> 8),
                                                static_cast<unsigned char>(c.Rgb)});
        EXPECT_EQ(TPaletteMatcher::IsNeutral(ToOkLab(linear)), c.Neutral) << std::hex << c.Rgb;
        if (c.Neutral) {
            EXPECT_TRUE(Neutral(TPaletteMatcher(16).Nearest(linear))) << std::hex << c.Rgb;
        }
    }
}

} // namespace

namespace {

// Among the sixteen, a colour never takes one from the far side of the hue
// circle: the dark greens of a landscape stay green or go dark, never red.
TEST(NeutralColours, DarkColoursKeepTheirSideOfTheHueCircle)
{
    // A row lists the numbers its colour must not take and leaves open which one it does take.
    const struct {
        unsigned Rgb;
        std::vector<int> Never;
    } cases[] = {
        {0x28461e, {4, 5, 6, 13}}, {0x1e3719, {4, 5, 6, 13}}, {0x321e50, {3, 9, 8, 7}}, {0x502814, {2, 10, 11, 12}},
    };
    for (const auto& c : cases) {
        const TLinearRGB linear = ToLinear(TRGB{static_cast<unsigned char>(c.Rgb >> 16),
                                                static_cast<unsigned char>(c.Rgb >> 8),
                                                static_cast<unsigned char>(c.Rgb)});
        const int got = TPaletteMatcher(16).Nearest(linear);
        for (const int never : c.Never)
            EXPECT_NE(got, never) << std::hex << c.Rgb;
    }
}

} // namespace
