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
// With --chafa, the same images also go through chafa (half blocks, the same
// cell grid: `--symbols vhalf --stretch`) in several of its settings, its
// output is read back into pixels (AnsiPixels) and scored the same way,
// side by side with ours; and the grey ramp's pictures are checked for
// colours outside the neutral ones.
//
// Usage: image_quality [--chafa] [cells] [image width] [image height]

#include "AnsiPixels.h"
#include "ImageImport.h"
#include "TestImages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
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

// The image scaled to width x height pixels by area averaging in linear light.
TLinearImage Reference(const TGeneratedImage& image, int width, int height)
{
    TLinearImage reference;
    for (const TLinearPixel& p : ScaleImage(image.View(), width, height))
        reference.push_back({p.R, p.G, p.B});
    return reference;
}

TScore Compare(const TLinearImage& reference, const TLinearImage& rendered, int width, int height)
{
    const TLinearImage farReference = Blur(reference, width, height);
    const TLinearImage farRendered = Blur(rendered, width, height);
    TScore score;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        score.Ok += OkDelta(reference[i], rendered[i]);
        score.De00 += Ciede2000(ToCieLab(reference[i]), ToCieLab(rendered[i]));
        score.Far += OkDelta(farReference[i], farRendered[i]);
    }
    const double n = static_cast<double>(reference.size());
    return {score.Ok / n, score.De00 / n, score.Far / n};
}

TScore Measure(const TGeneratedImage& image, const TImageImportOptions& options)
{
    const TPixelImage pixels = ImageToPixels(image.View(), options);
    TLinearImage rendered;
    for (const std::uint8_t color : pixels.Colors)
        rendered.push_back(TPaletteMatcher::Linear(color));
    return Compare(Reference(image, pixels.Width, pixels.Height), rendered, pixels.Width, pixels.Height);
}

// Pixels of the picture outside the neutral colours (white, black, the greys).
int NonNeutralPixels(const TGeneratedImage& image, const TImageImportOptions& options)
{
    const TPixelImage pixels = ImageToPixels(image.View(), options);
    return static_cast<int>(std::count_if(pixels.Colors.begin(), pixels.Colors.end(),
                                          [](std::uint8_t c) { return !TPaletteMatcher::IsNeutralColor(c); }));
}

// --- chafa, side by side ------------------------------------------------------

// The image as a binary PPM, which chafa reads.
bool WritePpm(const TGeneratedImage& image, const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.Width << ' ' << image.Height << "\n255\n";
    for (std::size_t i = 0; i < image.Rgba.size(); i += 4)
        out.write(reinterpret_cast<const char*>(&image.Rgba[i]), 3);
    return static_cast<bool>(out);
}

std::optional<std::string> RunChafa(const std::string& arguments)
{
    FILE* pipe = popen(("chafa " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string text;
    char buffer[65536];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    if (pclose(pipe) != 0 || text.empty())
        return std::nullopt;
    return text;
}

struct TChafaSetting {
    const char* Name;
    const char* Arguments;
};

// chafa's colour settings tried: its defaults, preprocessing off, matching in
// DIN99d, both, each plain and with error diffusion; all at its most careful work.
std::vector<TChafaSetting> ChafaSettings(int colours)
{
    static const TChafaSetting sixteen[] = {
        {"-c 16", "-c 16 -w 9"},
        {"-c 16 -p off", "-c 16 -w 9 -p off"},
        {"-c 16 din99d", "-c 16 -w 9 --color-space din99d"},
        {"-c 16 -p off din99d", "-c 16 -w 9 -p off --color-space din99d"},
        {"-c 16 diffusion", "-c 16 -w 9 --dither diffusion"},
        {"-c 16 -p off diffusion", "-c 16 -w 9 -p off --dither diffusion"},
        {"-c 16 -p off din99d diffusion", "-c 16 -w 9 -p off --color-space din99d --dither diffusion"},
    };
    static const TChafaSetting many[] = {
        {"-c 240", "-c 240 -w 9"},
        {"-c 240 -p off", "-c 240 -w 9 -p off"},
        {"-c 240 din99d", "-c 240 -w 9 --color-space din99d"},
        {"-c 240 -p off din99d", "-c 240 -w 9 -p off --color-space din99d"},
        {"-c 240 -p off diffusion", "-c 240 -w 9 -p off --dither diffusion"},
    };
    if (colours == 16)
        return {std::begin(sixteen), std::end(sixteen)};
    return {std::begin(many), std::end(many)};
}

struct TChafaResult {
    std::string Setting;
    TScore Score;
};

// chafa's output for one setting, read back and scored on its own pixel grid.
std::optional<TChafaResult> MeasureChafa(const TGeneratedImage& image, const std::string& ppm, int cells,
                                         const TChafaSetting& setting)
{
    const int pixelRows = ImportPixelSize(image.Width, image.Height, cells).Height;
    const int rows = (pixelRows + 1) / 2;
    const std::string arguments = "-f symbols --symbols vhalf --animate off --stretch -s " + std::to_string(cells) +
                                  "x" + std::to_string(rows) + " " + setting.Arguments + " '" + ppm + "'";
    const std::optional<std::string> text = RunChafa(arguments);
    if (!text)
        return std::nullopt;
    const TAnsiPixels pixels = ReadAnsiHalfBlocks(*text);
    if (pixels.Width != cells || pixels.Height != 2 * rows) {
        std::fprintf(stderr, "chafa %s gave %d x %d pixels, not %d x %d\n", setting.Arguments, pixels.Width,
                     pixels.Height, cells, 2 * rows);
        return std::nullopt;
    }
    TLinearImage rendered;
    for (const TRGB& p : pixels.Pixels)
        rendered.push_back(ToLinear(p));
    return TChafaResult{setting.Name, Compare(Reference(image, pixels.Width, pixels.Height), rendered, pixels.Width,
                                              pixels.Height)};
}

// The best any undithered conversion reaches with chafa's palette (its 16,
// or the 240 of the cube and grey ramp): every pixel of the reference in its
// nearest palette colour by OKLab distance. Beside ours it shows how much of
// a difference is the palette's.
TScore PaletteBound(const TGeneratedImage& image, int cells, int colours)
{
    const int width = ImportPixelSize(image.Width, image.Height, cells).Width;
    const int height = 2 * ((ImportPixelSize(image.Width, image.Height, cells).Height + 1) / 2);
    const TLinearImage reference = Reference(image, width, height);
    std::vector<TOkLab> palette;
    std::vector<TLinearRGB> linear;
    for (int n = colours == 16 ? 0 : 16; n < (colours == 16 ? 16 : 256); ++n) {
        linear.push_back(ToLinear(TerminalColor(n)));
        palette.push_back(ToOkLab(linear.back()));
    }
    TLinearImage rendered;
    for (const TLinearRGB& p : reference) {
        const TOkLab lab = ToOkLab(p);
        std::size_t best = 0;
        for (std::size_t i = 1; i < palette.size(); ++i)
            if (Distance2(lab, palette[i]) < Distance2(lab, palette[best]))
                best = i;
        rendered.push_back(linear[best]);
    }
    return Compare(reference, rendered, width, height);
}

// Ours and chafa's at 16 and 99 (chafa: 240) colours, on every image.
// Returns whether the targets hold: at 16 colours ours (undithered) at or below
// chafa's best setting; at 99 colours within 10% of chafa's best at 240.
bool SideBySide(const std::vector<TGeneratedImage>& images, int cells)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tesselvo-image-quality";
    std::filesystem::create_directories(folder);
    std::printf("\nSide by side with chafa (`--symbols vhalf --stretch`, the same cells), mean ΔE_OK / ΔE00:\n\n");
    std::printf("| image | colours | ours | ours, dithered | chafa, best setting | chafa's palette, nearest in OKLab "
                "| chafa, all settings | target |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    bool all = true;
    for (const auto& image : images) {
        const std::string ppm = (folder / (image.Name + ".ppm")).string();
        if (!WritePpm(image, ppm)) {
            std::fprintf(stderr, "cannot write %s\n", ppm.c_str());
            return false;
        }
        for (const int colours : {16, 99}) {
            TImageImportOptions options;
            options.Width = cells;
            options.Colors = colours;
            const TScore plain = Measure(image, options);
            options.Dither = EDither::FloydSteinberg;
            const TScore dithered = Measure(image, options);
            std::optional<TChafaResult> best;
            std::string each;
            for (const TChafaSetting& setting : ChafaSettings(colours)) {
                const std::optional<TChafaResult> result = MeasureChafa(image, ppm, cells, setting);
                if (!result) {
                    std::fprintf(stderr, "chafa failed: %s (is it installed?)\n", setting.Arguments);
                    return false;
                }
                char entry[128];
                std::snprintf(entry, sizeof entry, "%s%s %.2f/%.2f", each.empty() ? "" : "; ", setting.Name,
                              result->Score.Ok, result->Score.De00);
                each += entry;
                if (!best || result->Score.Ok < best->Score.Ok)
                    best = result;
            }
            const bool met = colours == 16 ? plain.Ok <= best->Score.Ok : plain.Ok <= 1.10 * best->Score.Ok;
            all = all && met;
            const TScore bound = PaletteBound(image, cells, colours);
            std::printf("| %s | %d | %.2f / %.2f | %.2f / %.2f | %.2f / %.2f (%s) | %.2f / %.2f | %s | %s %s |\n",
                        image.Name.c_str(), colours, plain.Ok, plain.De00, dithered.Ok, dithered.De00,
                        best->Score.Ok, best->Score.De00, best->Setting.c_str(), bound.Ok, bound.De00, each.c_str(),
                        colours == 16 ? "at or below chafa's best:" : "within 10% of chafa's 240:",
                        met ? "yes" : "NO");
        }
    }
    std::filesystem::remove_all(folder);
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    bool chafa = false;
    std::vector<int> numbers;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--chafa")
            chafa = true;
        else
            numbers.push_back(std::atoi(argv[i]));
    }
    const int cells = numbers.size() > 0 ? numbers[0] : 100;
    const int width = numbers.size() > 1 ? numbers[1] : 800;
    const int height = numbers.size() > 2 ? numbers[2] : 600;
    const std::vector<TGeneratedImage> images = {GradientImage(width, height), PhotoImage(width, height),
                                                 LogoImage(width, height), GreyRampImage(width, height)};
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

    // Greys stay grey: the grey ramp's pictures in every setting.
    int coloured = 0;
    for (const int colors : {16, 99})
        for (const EDither dither : {EDither::None, EDither::FloydSteinberg}) {
            TImageImportOptions options;
            options.Width = cells;
            options.Colors = colors;
            options.Dither = dither;
            coloured += NonNeutralPixels(images.back(), options);
        }
    std::printf("Grey ramp at 16 and 99 colours, plain and dithered: %d pixels outside the neutral colours.\n",
                coloured);
    if (chafa) {
        const bool met = SideBySide(images, cells);
        std::printf("\nTargets against chafa %s.\n", met ? "met on every image" : "NOT met everywhere");
    }
    return 0;
}
