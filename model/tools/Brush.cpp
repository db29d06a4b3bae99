/*
 * Turns an anchor cell, or a line between two, into the row spans the plain brush covers, passing
 * a stroke's overlapping stamps through NormalizeSpans.
 */
#include "tools/Brush.h"

#include "tools/Shapes.h"

#include <algorithm>

TGridRect StampRect(TCellPos anchor, int width, int height)
{
    width = std::clamp(width, 1, MaxBrush);
    height = std::clamp(height, 1, MaxBrush);
    // Integer division favours the left middle cell: width 4 at column 10 covers 9 to 12.
    const int left = anchor.Col - (width - 1) / 2;
    const int top = anchor.Row - (height - 1) / 2;
    return {left, top, left + width - 1, top + height - 1};
}

TSpans StampSpans(TCellPos anchor, int width, int height)
{
    const TGridRect rect = StampRect(anchor, width, height);
    TSpans spans;
    for (int row = rect.Top; row <= rect.Bottom; ++row)
        spans.push_back({row, rect.Left, rect.Right});
    return spans;
}

TSpans StrokeSpans(TCellPos from, TCellPos to, int width, int height, bool withFrom)
{
    TSpans spans;
    const std::vector<TCellPos> line = LineCells(from, to);
    // Index 0 is the stamp at from, skipped when already painted.
    for (std::size_t i = withFrom ? 0 : 1; i < line.size(); ++i) {
        const TSpans stamp = StampSpans(line[i], width, height);
        spans.insert(spans.end(), stamp.begin(), stamp.end());
    }
    NormalizeSpans(spans);
    return spans;
}
