/*
 * Reflects cells and spans about the picture's centre. Single cells keep their order with the
 * original first, while spans are normalized together at the end.
 */
#include "tools/Mirror.h"

#include <algorithm>

std::vector<TCellPos> MirroredCells(TCellPos cell, int cols, int rows, TMirror mirror)
{
    const TCellPos flipped{cols + 1 - cell.Col, rows + 1 - cell.Row};
    std::vector<TCellPos> cells{cell};
    auto add = [&cells](TCellPos pos) {
        if (std::find(cells.begin(), cells.end(), pos) == cells.end())
            cells.push_back(pos);
    };
    if (mirror.X)
        add({flipped.Col, cell.Row});
    if (mirror.Y)
        add({cell.Col, flipped.Row});
    if (mirror.X && mirror.Y)
        add(flipped);
    return cells;
}

TSpans MirroredSpans(const TSpans& spans, int cols, int rows, TMirror mirror)
{
    TSpans all = spans;
    for (const TSpan& span : spans) {
        // The ends trade places so that left stays below right: in 10 columns, 3..5 becomes 6..8.
        const TSpan flippedCols{span.Row, cols + 1 - span.Right, cols + 1 - span.Left};
        if (mirror.X)
            all.push_back(flippedCols);
        if (mirror.Y)
            all.push_back({rows + 1 - span.Row, span.Left, span.Right});
        if (mirror.X && mirror.Y)
            all.push_back({rows + 1 - span.Row, flippedCols.Left, flippedCols.Right});
    }
    // Near an axis the copies can overlap the originals or each other.
    NormalizeSpans(all);
    return all;
}
