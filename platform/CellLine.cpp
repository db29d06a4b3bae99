/*
 * Walks the grid with integers only, so there is no rounding drift; equal ends give a single cell.
 */
#include "CellLine.h"

#include <algorithm>
#include <cstdlib>

std::vector<std::pair<int, int>> CellsOnLine(std::pair<int, int> from, std::pair<int, int> to)
{
    // Bresenham's line: the error term says when the slower axis takes its step.
    const int dx = std::abs(to.first - from.first);
    const int dy = -std::abs(to.second - from.second);
    const int stepX = from.first < to.first ? 1 : -1;
    const int stepY = from.second < to.second ? 1 : -1;
    std::vector<std::pair<int, int>> cells;
    cells.reserve(static_cast<std::size_t>(std::max(dx, -dy) + 1));
    int x = from.first;
    int y = from.second;
    int error = dx + dy;
    // From (0,0) to (3,1) the error starts at 2 and the cells are (0,0), (1,0), (2,1), (3,1); both
    // tests use the same doubled error, so one pass can step diagonally.
    for (;;) {
        cells.emplace_back(x, y);
        if (x == to.first && y == to.second)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
    return cells;
}
