#pragma once

#include "ImageScaler.h"

#include <cstdint>
#include <string>
#include <vector>

// Images made in code for measuring the image import: no files needed.
struct TGeneratedImage {
    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba; // rows of Width * 4 bytes

    TImageView View() const { return {Rgba.data(), Width, Height, std::ptrdiff_t{4} * Width}; }
};

// Hues across, from white at the top through full colour to black at the
// bottom, and a grey ramp along the bottom eighth.
TGeneratedImage GradientImage(int width, int height);
// A photo-like scene: a sky, hills of smooth noise, a soft sun and shaded
// round shapes, with fine grain over everything.
TGeneratedImage PhotoImage(int width, int height);
// A logo: flat colours that are not in the palette, with smooth edges, on white.
TGeneratedImage LogoImage(int width, int height);
// 64 upright bands of grey, from black on the left to white on the right.
TGeneratedImage GreyRampImage(int width, int height);
