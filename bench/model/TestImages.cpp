/*
 * Computes four synthetic RGBA pictures from nothing but a width and a height, so the same size
 * gives the same pixels on each run. Each public function gets an opaque-to-be buffer from Make,
 * works out a colour for each pixel in doubles, layering paint with Mix where shapes overlap, and
 * stores it with Put. Colours stay unrounded until Put, so intermediate sums may leave 0..1. The
 * noise is a hash of seed and position, with no state kept between calls.
 */
#include "TestImages.h"

#include <algorithm>
#include <cmath>

namespace {

struct TColor {
    double R, G, B; // sRGB 0..1
};

// Blends the sRGB values directly, not linear light. t is not clamped: beyond 0..1 it
// extrapolates, so callers clamp where that matters.
TColor Mix(const TColor& a, const TColor& b, double t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t};
}

TColor Hue(double h) // 0..1 around the wheel, full saturation
{
    const double r = std::clamp(std::abs(h * 6 - 3) - 1, 0.0, 1.0);
    const double g = std::clamp(2 - std::abs(h * 6 - 2), 0.0, 1.0);
    const double b = std::clamp(2 - std::abs(h * 6 - 4), 0.0, 1.0);
    return {r, g, b};
}

double Smooth(double edge) { return std::clamp(edge, 0.0, 1.0); } // coverage from a signed distance in pixels

TGeneratedImage Make(const char* name, int width, int height)
{
    // Widening before the multiplication keeps the byte count out of int arithmetic.
    return {name, width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
}

// Does no bounds check: x and y must lie inside the image. Clamping comes before rounding because
// a value such as 1.03 would otherwise wrap in the byte.
void Put(TGeneratedImage& image, int x, int y, const TColor& c)
{
    std::uint8_t* p = image.Rgba.data() + (static_cast<std::size_t>(y) * image.Width + x) * 4;
    p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.R, 0.0, 1.0) * 255));
    p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.G, 0.0, 1.0) * 255));
    p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.B, 0.0, 1.0) * 255));
    p[3] = 255;
}

// Value noise: random values on a lattice, smoothly interpolated.
class TNoise {
public:
    explicit TNoise(unsigned seed)
        : FSeed(seed)
    {
    }
    double operator()(double x, double y) const
    {
        // floor keeps tx and ty in 0..1 for negative coordinates too, where a plain cast would
        // round towards zero.
        const double fx = std::floor(x), fy = std::floor(y);
        const double tx = Fade(x - fx), ty = Fade(y - fy);
        const long ix = static_cast<long>(fx), iy = static_cast<long>(fy);
        const double top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
        const double bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
        return top + (bottom - top) * ty;
    }
    // Each octave doubles the frequency and halves the weight, so the sum stays below 1: four
    // octaves reach at most 0.9375.
    double Octaves(double x, double y, int count) const
    {
        double sum = 0, amplitude = 0.5;
        for (int i = 0; i < count; ++i, x *= 2, y *= 2, amplitude /= 2)
            sum += amplitude * (*this)(x, y);
        return sum;
    }

private:
    // The slope is zero at 0 and 1, so neighbouring lattice cells join without a crease.
    static double Fade(double t) { return t * t * (3 - 2 * t); }
    double Lattice(long x, long y) const
    {
        unsigned h = FSeed ^ static_cast<unsigned>(x * 374761393L) ^ static_cast<unsigned>(y * 668265263L);
        // Unsigned arithmetic wraps by definition, which the mixing relies on; the low 16 bits
        // then scale to 0..1 inclusive.
        h = (h ^ (h >> 13)) * 1274126177u;
        return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
    }
    unsigned FSeed;
};

} // namespace

TGeneratedImage GradientImage(int width, int height)
{
    TGeneratedImage image = Make("gradients", width, height);
    // The bottom eighth is a grey ramp: at height 600 it starts at row 525. Below height 8 the
    // division gives 0 and there is no ramp.
    const int rampTop = height - height / 8;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width;
            if (y >= rampTop) {
                Put(image, x, y, {u, u, u});
                continue;
            }
            const double v = (y + 0.5) / rampTop;
            const TColor hue = Hue(u);
            // White at the top, the full hue halfway down, black at the bottom; each half
            // stretches its share of v to 0..1.
            Put(image, x, y, v < 0.5 ? Mix({1, 1, 1}, hue, v * 2) : Mix(hue, {0, 0, 0}, v * 2 - 1));
        }
    return image;
}

TGeneratedImage PhotoImage(int width, int height)
{
    TGeneratedImage image = Make("photo-like", width, height);
    const TNoise hills(7), grain(99), clouds(31);
    const double scale = 1.0 / std::max(width, height); // shapes follow the image size
    struct TBall {
        double X, Y, Radius;
        TColor Color;
    };
    const TBall balls[] = {{0.30, 0.62, 0.09, {0.80, 0.18, 0.22}}, {0.55, 0.70, 0.06, {0.45, 0.25, 0.70}},
                           {0.72, 0.58, 0.05, {0.95, 0.70, 0.20}}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // u and v share one scale so balls stay round; at 800 x 600, v ends near 0.75. ny
            // below is a fraction of the height instead.
            const double u = x * scale, v = y * scale;
            const double ny = static_cast<double>(y) / height;
            TColor c = Mix({0.35, 0.55, 0.85}, {0.85, 0.90, 0.95}, ny * 1.6);
            // Cloud shows only where the noise exceeds 0.4375 (0.7 / 1.6).
            c = Mix(c, {1, 1, 1}, std::clamp(clouds.Octaves(u * 6, v * 12, 4) * 1.6 - 0.7, 0.0, 0.8));
            const double sun = std::hypot(u - 0.78, v - 0.15) / 0.06;
            // Full strength within 0.3 of the sun's radius, fading to nothing at 1.3.
            c = Mix(c, {1.0, 0.93, 0.6}, std::clamp(1.3 - sun, 0.0, 1.0));
            // The fixed second coordinate makes the ridge depend on the column alone, between 0.45
            // and about 0.64 of the height.
            const double ridge = 0.45 + 0.2 * hills.Octaves(u * 4, 0.5, 5);
            if (ny > ridge) {
                const double depth = hills.Octaves(u * 10, v * 10, 5);
                c = Mix({0.18, 0.42, 0.15}, {0.50, 0.38, 0.20}, depth);
                c = Mix(c, {0.05, 0.12, 0.04}, std::clamp(ny - ridge, 0.0, 1.0));
            }
            for (const TBall& ball : balls) {
                const double d = std::hypot(u - ball.X, v - ball.Y);
                // Dividing by scale turns the distance into pixels, so the edge softens over one
                // pixel at any image size.
                const double cover = Smooth((ball.Radius - d) / scale);
                if (cover <= 0)
                    continue;
                // The light is centred up and left of the ball's middle; the floor of 0.1 leaves
                // the far side at 0.37 of its colour, not black.
                const double light = std::clamp(1.2 - std::hypot(u - ball.X + ball.Radius * 0.4, v - ball.Y + ball.Radius * 0.4) / ball.Radius, 0.1, 1.0);
                c = Mix(c, Mix({0, 0, 0}, Mix(ball.Color, {1, 1, 1}, light * light * 0.5), 0.3 + 0.7 * light), cover);
            }
            // Sampled in pixels, not u and v, so the grain does not grow with the image. It shifts
            // all three channels equally, by at most 0.03.
            const double g = (grain(x * 0.7, y * 0.7) - 0.5) * 0.06;
            Put(image, x, y, {c.R + g, c.G + g, c.B + g});
        }
    return image;
}

TGeneratedImage LogoImage(int width, int height)
{
    TGeneratedImage image = Make("flat logo", width, height);
    const double unit = std::min(width, height) / 100.0; // the logo drawn on a 100-unit square, centred
    // At 800 x 600 the unit is 6 pixels, left is 100 and top is 0.
    const double left = (width - 100 * unit) / 2, top = (height - 100 * unit) / 2;
    const TColor navy{0x1f / 255.0, 0x3a / 255.0, 0x93 / 255.0}, orange{0xf3 / 255.0, 0x9c / 255.0, 0x12 / 255.0},
        teal{0x16 / 255.0, 0xa0 / 255.0, 0x85 / 255.0}, red{0xc0 / 255.0, 0x39 / 255.0, 0x2b / 255.0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5 - left) / unit, v = (y + 0.5 - top) / unit;
            TColor c{1, 1, 1};
            // A rounded square (distance to a box of rounded corners).
            const double qx = std::max(std::abs(u - 50) - 30, 0.0), qy = std::max(std::abs(v - 50) - 30, 0.0);
            // Half-side 30 plus corner radius 12: the square spans 8 to 92. Multiplying by unit
            // gives Smooth its distance in pixels. Later shapes cover earlier ones.
            c = Mix(c, navy, Smooth((12 - std::hypot(qx, qy)) * unit));
            c = Mix(c, orange, Smooth((22 - std::hypot(u - 42, v - 44)) * unit));
            // A slanted bar, its thickness measured vertically, with hard ends at u = 20 and 90.
            c = Mix(c, teal, Smooth((4 - std::abs(v - u * 0.5 - 40)) * unit) * (u > 20 && u < 90 ? 1 : 0));
            c = Mix(c, red, Smooth((7 - std::hypot(u - 66, v - 64)) * unit));
            Put(image, x, y, c);
        }
    return image;
}

TGeneratedImage GreyRampImage(int width, int height)
{
    TGeneratedImage image = Make("grey ramp", width, height);
    constexpr int Steps = 64;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The integer division makes the flat steps, so the cast must stay outside it. At
            // width 800, x = 799 gives step 63, pure white; widths below 64 skip steps.
            const double v = static_cast<double>(x * Steps / width) / (Steps - 1);
            Put(image, x, y, {v, v, v});
        }
    return image;
}
