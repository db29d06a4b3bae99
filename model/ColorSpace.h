#pragma once

#include "ColorMap.h"

#include <array>
#include <cstdint>

// Colours as the image import computes with them: linear-light RGB (0..1) for
// averaging and error diffusion, OKLab for comparing colours as the eye does.
struct TLinearRGB {
    float R = 0, G = 0, B = 0;
};

// OKLab (Björn Ottosson, 2020): L lightness 0..1, A green-red, B blue-yellow.
// Euclidean distances in it follow perceived differences closely.
struct TOkLab {
    float L = 0, A = 0, B = 0;
};

// sRGB byte to linear light, by a table made once.
const std::array<float, 256>& SrgbToLinearTable();
inline float SrgbToLinear(std::uint8_t value) { return SrgbToLinearTable()[value]; }
TLinearRGB ToLinear(const TRGB& rgb);

// Linear light (clamped to 0..1) to an sRGB value 0..255, unrounded.
float LinearToSrgb(float value);

TOkLab ToOkLab(const TLinearRGB& rgb);

inline float Distance2(const TOkLab& a, const TOkLab& b)
{
    const float dl = a.L - b.L, da = a.A - b.A, db = a.B - b.B;
    return dl * dl + da * da + db * db;
}
