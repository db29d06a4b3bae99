#include "tools/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// One row of a filled shape that is convex along rows and columns.
struct TExtent {
    int Left = 0;
    int Right = -1; // Right < Left: the row holds nothing
};

// The outline of a shape given by one extent per row from top: the cells of
// a row that have a side-neighbour outside the shape. Rows outside the range
// count as empty, so the first and last rows are all outline.
TSpans OutlineOf(const std::vector<TExtent>& rows, int top)
{
    TSpans spans;
    const TExtent none;
    const int count = static_cast<int>(rows.size());
    for (int i = 0; i < count; ++i) {
        const TExtent& row = rows[i];
        const TExtent& above = i > 0 ? rows[i - 1] : none;
        const TExtent& below = i + 1 < count ? rows[i + 1] : none;
        // Inner cells: not at the row's ends, and with cells above and below.
        const int innerLeft = std::max({row.Left + 1, above.Left, below.Left});
        const int innerRight = std::min({row.Right - 1, above.Right, below.Right});
        if (innerLeft > innerRight) {
            spans.push_back({top + i, row.Left, row.Right});
        } else {
            spans.push_back({top + i, row.Left, innerLeft - 1});
            spans.push_back({top + i, innerRight + 1, row.Right});
        }
    }
    NormalizeSpans(spans);
    return spans;
}

TSpans SpansOf(const std::vector<TExtent>& rows, int top, bool filled)
{
    if (!filled)
        return OutlineOf(rows, top);
    TSpans spans;
    spans.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        spans.push_back({top + static_cast<int>(i), rows[i].Left, rows[i].Right});
    return spans;
}

int Sign(int value) { return value < 0 ? -1 : 1; }

} // namespace

std::vector<TCellPos> LineCells(TCellPos a, TCellPos b)
{
    // Drawn always from the upper (or left) end, so that a line and its
    // reverse hold the same cells: Bresenham breaks ties by direction.
    if (b.Row < a.Row || (b.Row == a.Row && b.Col < a.Col)) {
        std::vector<TCellPos> cells = LineCells(b, a);
        std::reverse(cells.begin(), cells.end());
        return cells;
    }
    const int dx = std::abs(b.Col - a.Col);
    const int dy = -std::abs(b.Row - a.Row);
    const int sx = a.Col < b.Col ? 1 : -1;
    const int sy = a.Row < b.Row ? 1 : -1;
    std::vector<TCellPos> cells;
    cells.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    int err = dx + dy;
    for (TCellPos cell = a;;) {
        cells.push_back(cell);
        if (cell == b)
            break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            cell.Col += sx;
        }
        if (e2 <= dx) {
            err += dx;
            cell.Row += sy;
        }
    }
    return cells;
}

TSpans LineSpans(TCellPos a, TCellPos b)
{
    TSpans spans;
    for (const TCellPos& cell : LineCells(a, b))
        spans.push_back({cell.Row, cell.Col, cell.Col});
    NormalizeSpans(spans);
    return spans;
}

TSpans RectangleSpans(TCellPos a, TCellPos b, bool filled)
{
    const int top = std::min(a.Row, b.Row);
    const int bottom = std::max(a.Row, b.Row);
    const TExtent row{std::min(a.Col, b.Col), std::max(a.Col, b.Col)};
    return SpansOf(std::vector<TExtent>(static_cast<std::size_t>(bottom - top + 1), row), top, filled);
}

TSpans EllipseSpans(TCellPos a, TCellPos b, bool filled)
{
    const int left = std::min(a.Col, b.Col);
    const int right = std::max(a.Col, b.Col);
    const int top = std::min(a.Row, b.Row);
    const int bottom = std::max(a.Row, b.Row);
    // In doubled coordinates the centre is (left + right, top + bottom) and
    // the radii are the box's width w and height h in cells. A cell centre at
    // doubled distance (t, e) from it is inside when t^2 h^2 + e^2 w^2 <= w^2 h^2.
    const std::int64_t w = right - left + 1;
    const std::int64_t h = bottom - top + 1;
    std::vector<TExtent> rows(static_cast<std::size_t>(h));
    for (int row = top; row <= bottom; ++row) {
        const std::int64_t e = 2 * static_cast<std::int64_t>(row) - (top + bottom);
        std::int64_t t = -1; // the largest doubled distance inside the row
        if (std::abs(e) <= 1) {
            t = w - 1; // the middle row(s) reach both sides of the box
        } else if (e * e < h * h) {
            const std::int64_t room = w * w * (h * h - e * e); // t^2 h^2 <= room
            t = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)) / static_cast<double>(h));
            while ((t + 1) * (t + 1) * h * h <= room)
                ++t;
            while (t > 0 && t * t * h * h > room)
                --t;
            t = std::min(t, w - 1);
        }
        // Cell centres lie at distances of the parity of w - 1; the row holds
        // at least the middle cell(s), so the top and bottom are reached.
        if ((t - (w - 1)) % 2 != 0)
            --t;
        t = std::max(t, (w - 1) % 2);
        const std::int64_t centre = left + right;
        rows[static_cast<std::size_t>(row - top)] = {static_cast<int>((centre - t) / 2),
                                                      static_cast<int>((centre + t) / 2)};
    }
    return SpansOf(rows, top, filled);
}

TCellPos ConstrainLine(TCellPos a, TCellPos b)
{
    const int dx = b.Col - a.Col;
    const int dy = b.Row - a.Row;
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    // tan(22.5 degrees) is about 5/12: below it the line is level.
    if (12 * ay <= 5 * ax)
        return {b.Col, a.Row};
    if (12 * ax <= 5 * ay)
        return {a.Col, b.Row};
    const int d = std::max(ax, ay);
    return {a.Col + Sign(dx) * d, a.Row + Sign(dy) * d};
}

TCellPos ConstrainSquare(TCellPos a, TCellPos b)
{
    const int dx = b.Col - a.Col;
    const int dy = b.Row - a.Row;
    const int d = std::max(std::abs(dx), std::abs(dy));
    return {a.Col + Sign(dx) * d, a.Row + Sign(dy) * d};
}
