/*
 * Converts colours from sRGB bytes to linear light through a 256-entry table, from there to OKLab,
 * and from linear light back to an sRGB value.
 */
#include "ColorSpace.h"

#include <algorithm>
#include <cmath>

const std::array<float, 256>& SrgbToLinearTable()
{
    // Filled on the first call and reused by later ones; a concurrent first call waits for it.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[i] = static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
        return t;
    }();
    return table;
}

TLinearRGB ToLinear(const TRGB& rgb)
{
    return {SrgbToLinear(rgb.R), SrgbToLinear(rgb.G), SrgbToLinear(rgb.B)};
}

float LinearToSrgb(float value)
{
    // Without the clamp, -0.01 would come out as about -33.
    const float c = std::clamp(value, 0.0f, 1.0f);
    const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
    return s * 255.0f;
}

TOkLab ToOkLab(const TLinearRGB& c)
{
    // cbrt takes negative sums too, where pow would give NaN.
    const float l = std::cbrt(0.4122214708f * c.R + 0.5363325363f * c.G + 0.0514459929f * c.B);
    const float m = std::cbrt(0.2119034982f * c.R + 0.6806995451f * c.G + 0.1073969566f * c.B);
    const float s = std::cbrt(0.0883024619f * c.R + 0.2817188376f * c.G + 0.6299787005f * c.B);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}
