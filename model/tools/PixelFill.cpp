/*
 * Turns pixel coordinates into cells, two pixels to a cell, and repaints a connected area one
 * horizontal run at a time. PixelFloodFill takes a seed from its stack, widens it to the whole
 * run, paints it through WritePixel, then looks for matching runs in the rows just above and
 * below. The picture itself is the only mark of visited pixels, so each run must be painted before
 * its neighbours are scanned.
 */
#include "tools/PixelFill.h"

#include "Pixels.h"
#include "Picture.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Writes one pixel of a pixel cell through the record.
void WritePixel(TPicture& picture, TCellRecord& record, int x, int y, std::uint8_t color)
{
    // Pixel rows 5 and 6 both give cell row 3; the odd one is its upper half.
    const int row = (y + 1) / 2;
    auto pixels = CellPixels(picture.At(x, row));
    if (!pixels)
        return;
    (y % 2 == 1 ? pixels->Upper : pixels->Lower) = color;
    record.Write(picture, x, row, PixelCell(*pixels));
}

} // namespace

std::size_t PixelFloodFill(TPicture& picture, TCellPos seed, std::uint8_t color, TCellRecord& record)
{
    const int cols = picture.Cols();
    const int rows = 2 * picture.Rows();
    if (seed.Col < 1 || seed.Row < 1 || seed.Col > cols || seed.Row > rows)
        return 0;
    color = std::min(color, DefaultColor);
    const std::optional<std::uint8_t> target = PixelAt(picture, seed.Col, seed.Row);
    // Needed for the loop to end: if the new colour equalled the target, painted pixels would go
    // on matching and be pushed again.
    if (!target || *target == color)
        return 0;
    auto matches = [&](int x, int y) { return PixelAt(picture, x, y) == target; };

    std::size_t painted = 0;
    std::vector<TCellPos> stack{seed};
    while (!stack.empty()) {
        const TCellPos at = stack.back();
        stack.pop_back();
        // The same run can be pushed from two neighbouring spans, so a seed may already be painted
        // when its turn comes.
        if (!matches(at.Col, at.Row))
            continue;
        int left = at.Col;
        int right = at.Col;
        while (left > 1 && matches(left - 1, at.Row))
            --left;
        while (right < cols && matches(right + 1, at.Row))
            ++right;
        // Painted pixels no longer match, which marks the span as done.
        for (int x = left; x <= right; ++x)
            WritePixel(picture, record, x, at.Row, color);
        painted += static_cast<std::size_t>(right - left + 1);
        for (const int y : {at.Row - 1, at.Row + 1}) {
            if (y < 1 || y > rows)
                continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool match = matches(x, y);
                // One seed per run is enough, as the run is widened when popped: with matches at x
                // 3 to 5 and 8, only 3 and 8 are pushed.
                if (match && !inRun)
                    stack.push_back({x, y});
                inRun = match;
            }
        }
    }
    return painted;
}
