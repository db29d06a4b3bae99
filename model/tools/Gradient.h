#pragma once

#include "Cell.h"
#include "tools/Spans.h"

#include <cstdint>
#include <vector>

// How a gradient shows the colours between two palette steps.
enum class EGradientDither {
    Shades,     // ░ ▒ ▓ in the next step's colour over the step's colour
    HalfBlocks, // half-block pixels, each of one step or the next (ordered dither)
};

// The palette colours a gradient from one colour to another passes through,
// with the place of each along it (0 for the first, 1 for the last): the
// straight line between the two in OKLab, each point of it matched to the
// nearest palette colour as the eye sees it (hue counting twice, so that a
// grey ramp stays grey). The palette is the sixteen when both ends are among
// them, else the extended colours 16..98 and the two ends. The default
// colour counts as black for the font and white for the background.
struct TGradientSteps {
    std::vector<std::uint8_t> Colors;
    std::vector<float> Places;
};
TGradientSteps GradientSteps(std::uint8_t from, std::uint8_t to);

// A gradient laid along a line from one cell to another: every cell takes
// the colours of its place along the line (before the start the first
// colour, past the end the last). Rows count twice as tall as columns, as
// cells are drawn. A start equal to the end gives the first colour.
class TGradient {
public:
    TGradient(std::uint8_t from, std::uint8_t to, EGradientDither dither);

    void SetLine(TCellPos start, TCellPos end);
    TCell CellAt(int col, int row) const;
    const TGradientSteps& Steps() const { return FSteps; }

private:
    // The place (0..1) along the line of a point, in half-row units.
    float PlaceOf(float col, float halfRow) const;
    // The step before the place and how far (0..1) it is on to the next.
    void Between(float place, std::size_t& step, float& share) const;

    TGradientSteps FSteps;
    EGradientDither FDither;
    float FStartX = 0, FStartY = 0, FDX = 0, FDY = 0, FLength2 = 0;
};
