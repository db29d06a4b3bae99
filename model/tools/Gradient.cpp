#include "tools/Gradient.h"

#include "PaletteMatcher.h"
#include "Pixels.h"

#include <algorithm>
#include <cmath>

namespace {

// Points of the OKLab line matched to the palette.
constexpr int Samples = 96;

// Hue counts twice: a ramp between two greys stays among the greys rather
// than passing through a dark blue that lies as near in lightness.
float StepDistance(const TOkLab& a, const TOkLab& b)
{
    const float dl = a.L - b.L, da = a.A - b.A, db = a.B - b.B;
    return dl * dl + 4 * (da * da + db * db);
}

// The candidates: the sixteen, or (when an end lies beyond them) the
// extended colours 16..98 with the two ends, so that a ramp of extended
// colours does not stray into the sixteen's copies of them.
std::vector<std::uint8_t> Candidates(std::uint8_t from, std::uint8_t to)
{
    std::vector<std::uint8_t> colors;
    const bool sixteen = from < 16 && to < 16;
    for (int n = sixteen ? 0 : 16; n < (sixteen ? 16 : ColorCount); ++n)
        colors.push_back(static_cast<std::uint8_t>(n));
    if (!sixteen) {
        colors.push_back(from);
        colors.push_back(to);
    }
    return colors;
}

std::uint8_t NearestOnPalette(const TOkLab& lab, const std::vector<std::uint8_t>& colors)
{
    std::uint8_t best = colors.front();
    float bestDistance = -1;
    for (const std::uint8_t n : colors) {
        const float distance = StepDistance(lab, TPaletteMatcher::OkLab(n));
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = n;
        }
    }
    return best;
}

// A 4 x 4 Bayer matrix: thresholds spread evenly over a small square.
constexpr float Bayer[4][4] = {
    {0.5f / 16, 8.5f / 16, 2.5f / 16, 10.5f / 16},
    {12.5f / 16, 4.5f / 16, 14.5f / 16, 6.5f / 16},
    {3.5f / 16, 11.5f / 16, 1.5f / 16, 9.5f / 16},
    {15.5f / 16, 7.5f / 16, 13.5f / 16, 5.5f / 16},
};

} // namespace

TGradientSteps GradientSteps(std::uint8_t from, std::uint8_t to)
{
    if (from >= ColorCount)
        from = 1;
    if (to >= ColorCount)
        to = 0;
    const std::vector<std::uint8_t> colors = Candidates(from, to);
    const TOkLab a = TPaletteMatcher::OkLab(from);
    const TOkLab b = TPaletteMatcher::OkLab(to);
    // Runs of samples that match the same colour: each colour placed at the
    // middle of its run, the ends at 0 and 1.
    TGradientSteps steps;
    std::vector<int> firsts;
    std::vector<int> lasts;
    for (int i = 0; i <= Samples; ++i) {
        const float t = static_cast<float>(i) / Samples;
        const TOkLab lab{a.L + (b.L - a.L) * t, a.A + (b.A - a.A) * t, a.B + (b.B - a.B) * t};
        std::uint8_t color = i == 0 ? from : i == Samples ? to : NearestOnPalette(lab, colors);
        if (!steps.Colors.empty() && steps.Colors.back() == color) {
            lasts.back() = i;
            continue;
        }
        steps.Colors.push_back(color);
        firsts.push_back(i);
        lasts.push_back(i);
    }
    for (std::size_t s = 0; s < steps.Colors.size(); ++s)
        steps.Places.push_back(static_cast<float>(firsts[s] + lasts[s]) / (2.0f * Samples));
    steps.Places.front() = 0;
    if (steps.Places.size() > 1)
        steps.Places.back() = 1;
    return steps;
}

TGradient::TGradient(std::uint8_t from, std::uint8_t to, EGradientDither dither)
    : FSteps(GradientSteps(from, to)), FDither(dither)
{
}

void TGradient::SetLine(TCellPos start, TCellPos end)
{
    // Positions in half-row units, so that distances look as drawn.
    FStartX = static_cast<float>(start.Col);
    FStartY = 2.0f * static_cast<float>(start.Row);
    FDX = static_cast<float>(end.Col - start.Col);
    FDY = 2.0f * static_cast<float>(end.Row - start.Row);
    FLength2 = FDX * FDX + FDY * FDY;
}

float TGradient::PlaceOf(float col, float halfRow) const
{
    if (FLength2 <= 0)
        return 0;
    const float along = ((col - FStartX) * FDX + (halfRow - FStartY) * FDY) / FLength2;
    return std::clamp(along, 0.0f, 1.0f);
}

void TGradient::Between(float place, std::size_t& step, float& share) const
{
    const std::vector<float>& places = FSteps.Places;
    if (places.size() < 2) {
        step = 0;
        share = 0;
        return;
    }
    const auto next = std::upper_bound(places.begin() + 1, places.end() - 1, place);
    step = static_cast<std::size_t>(next - places.begin()) - 1;
    const float span = places[step + 1] - places[step];
    share = span > 0 ? std::clamp((place - places[step]) / span, 0.0f, 1.0f) : 0;
}

TCell TGradient::CellAt(int col, int row) const
{
    const std::vector<std::uint8_t>& colors = FSteps.Colors;
    if (FDither == EGradientDither::HalfBlocks) {
        // Each half of the cell is a pixel of one step or the next, chosen
        // against a threshold that varies from pixel to pixel.
        std::uint8_t pixel[2];
        for (int half = 0; half < 2; ++half) {
            const int y = 2 * row + half;
            std::size_t step = 0;
            float share = 0;
            Between(PlaceOf(static_cast<float>(col), static_cast<float>(y) - 0.5f), step, share);
            const std::size_t next = std::min(step + 1, colors.size() - 1);
            pixel[half] = share > Bayer[y & 3][col & 3] ? colors[next] : colors[step];
        }
        return PixelCell({pixel[0], pixel[1]});
    }
    std::size_t step = 0;
    float share = 0;
    Between(PlaceOf(static_cast<float>(col), 2.0f * static_cast<float>(row)), step, share);
    const std::size_t next = std::min(step + 1, colors.size() - 1);
    // Five looks from one step to the next: its own colour, ░ ▒ ▓ of the
    // next over it, the next colour.
    const int level = static_cast<int>(std::lround(share * 4));
    static constexpr char32_t Shades[] = {U' ', U'░', U'▒', U'▓', U' '};
    if (level == 4)
        return {U' ', colors[next], colors[next]};
    return {Shades[level], colors[next], colors[step]};
}
