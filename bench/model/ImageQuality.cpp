// How close the imported pictures come to their images: every test image is
// scaled to the picture's pixels (the reference) and imported; the picture's
// pixels, shown in their palette colours, are compared with the reference.
// Printed for nearest-RGB matching (plain distance of sRGB bytes) and OKLab
// matching, without and with dithering, in the 16 and the 99 colours.
//
// Colour differences, mean over all pixels (lower is better):
//   ΔE_OK   Euclidean distance in OKLab x 100 (1 is about a just noticeable step)
//   ΔE00    CIEDE2000 on CIELAB (D65), a measure independent of the matching space
//   far     ΔE_OK after a 3 x 3 box blur of both, in linear light: the picture
//           seen from a little away, where dithering is meant to work.
//
// Usage: image_quality [cells] [image width] [image height]

#include "ImageImport.h"
#include "TestImages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct TLab {
    double L, A, B;
};

TLab ToCieLab(const TLinearRGB& c)
{
    const double x = (0.4124564 * c.R + 0.3575761 * c.G + 0.1804375 * c.B) / 0.95047;
    const double y = 0.2126729 * c.R + 0.7151522 * c.G + 0.0721750 * c.B;
    const double z = (0.0193339 * c.R + 0.1191920 * c.G + 0.9503041 * c.B) / 1.08883;
    const auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : t * 24389.0 / 27 / 116 + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Degrees(double radians) { return radians * 180 / Pi; }
double Radians(double degrees) { return degrees * Pi / 180; }

double Ciede2000(const TLab& p, const TLab& q)
{
    const double pow25 = std::pow(25.0, 7);
    const double cBar = (std::hypot(p.A, p.B) + std::hypot(q.A, q.B)) / 2;
    const double g = 0.5 * (1 - std::sqrt(std::pow(cBar, 7) / (std::pow(cBar, 7) + pow25)));
    const double a1 = (1 + g) * p.A, a2 = (1 + g) * q.A;
    const double c1 = std::hypot(a1, p.B), c2 = std::hypot(a2, q.B);
    const auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.B, a1), h2 = hue(q.B, a2);
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dL = q.L - p.L, dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));
    const double lBar = (p.L + q.L) / 2, cpBar = (c1 + c2) / 2;
    double hBar = h1 + h2;
    if (c1 * c2 != 0)
        hBar = std::abs(h1 - h2) <= 180 ? hBar / 2 : (hBar < 360 ? (hBar + 360) / 2 : (hBar - 360) / 2);
    const double t = 1 - 0.17 * std::cos(Radians(hBar - 30)) + 0.24 * std::cos(Radians(2 * hBar))
                     + 0.32 * std::cos(Radians(3 * hBar + 6)) - 0.20 * std::cos(Radians(4 * hBar - 63));
    const double theta = 30 * std::exp(-std::pow((hBar - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cpBar, 7) / (std::pow(cpBar, 7) + pow25));
    const double sl = 1 + 0.015 * std::pow(lBar - 50, 2) / std::sqrt(20 + std::pow(lBar - 50, 2));
    const double sc = 1 + 0.045 * cpBar, sh = 1 + 0.015 * cpBar * t;
    const double rt = -std::sin(Radians(2 * theta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

using TLinearImage = std::vector<TLinearRGB>;

TLinearImage Blur(const TLinearImage& image, int width, int height)
{
    TLinearImage out(image.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            TLinearRGB sum;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int sx = std::clamp(x + dx, 0, width - 1), sy = std::clamp(y + dy, 0, height - 1);
                    const TLinearRGB& p = image[static_cast<std::size_t>(sy) * width + sx];
                    sum.R += p.R / 9, sum.G += p.G / 9, sum.B += p.B / 9;
                }
            out[static_cast<std::size_t>(y) * width + x] = sum;
        }
    return out;
}

double OkDelta(const TLinearRGB& a, const TLinearRGB& b) { return 100 * std::sqrt(Distance2(ToOkLab(a), ToOkLab(b))); }

struct TScore {
    double Ok = 0, De00 = 0, Far = 0;
};

TScore Measure(const TGeneratedImage& image, const TImageImportOptions& options)
{
    const TPixelImage pixels = ImageToPixels(image.View(), options);
    const auto scaled = ScaleImage(image.View(), pixels.Width, pixels.Height);
    TLinearImage reference, rendered;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        reference.push_back({scaled[i].R, scaled[i].G, scaled[i].B});
        rendered.push_back(TPaletteMatcher::Linear(pixels.Colors[i]));
    }
    const TLinearImage farReference = Blur(reference, pixels.Width, pixels.Height);
    const TLinearImage farRendered = Blur(rendered, pixels.Width, pixels.Height);
    TScore score;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        score.Ok += OkDelta(reference[i], rendered[i]);
        score.De00 += Ciede2000(ToCieLab(reference[i]), ToCieLab(rendered[i]));
        score.Far += OkDelta(farReference[i], farRendered[i]);
    }
    const double n = static_cast<double>(reference.size());
    return {score.Ok / n, score.De00 / n, score.Far / n};
}

} // namespace

int main(int argc, char** argv)
{
    const int cells = argc > 1 ? std::atoi(argv[1]) : 100;
    const int width = argc > 2 ? std::atoi(argv[2]) : 800;
    const int height = argc > 3 ? std::atoi(argv[3]) : 600;
    const std::vector<TGeneratedImage> images = {GradientImage(width, height), PhotoImage(width, height),
                                                 LogoImage(width, height)};
    std::printf("Images %d x %d imported at %d cells; mean ΔE_OK / ΔE00 / far ΔE_OK (lower is better)\n\n", width,
                height, cells);
    std::printf("| image | colours | dithering | nearest RGB | OKLab | OKLab better by ΔE_OK |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bool allBetter = true;
    for (const auto& image : images)
        for (const int colors : {16, 99})
            for (const EDither dither : {EDither::None, EDither::FloydSteinberg}) {
                TImageImportOptions options;
                options.Width = cells;
                options.Colors = colors;
                options.Dither = dither;
                options.Match = EColorMatch::NearestRGB;
                const TScore rgb = Measure(image, options);
                options.Match = EColorMatch::Perceptual;
                const TScore ok = Measure(image, options);
                const bool better = ok.Ok < rgb.Ok;
                allBetter = allBetter && better;
                std::printf("| %s | %d | %s | %.2f / %.2f / %.2f | %.2f / %.2f / %.2f | %s |\n", image.Name.c_str(),
                            colors, dither == EDither::None ? "none" : "Floyd-Steinberg", rgb.Ok, rgb.De00, rgb.Far,
                            ok.Ok, ok.De00, ok.Far, better ? "yes" : "NO");
            }
    std::printf("\nOKLab matching %s nearest-RGB by mean ΔE_OK on every row.\n", allBetter ? "beats" : "does NOT beat");
    return 0;
}
