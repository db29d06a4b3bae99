/*
 * Checks CellsOnLine, first against cell lists written out by hand and then, over every offset up
 * to 12 cells either way, for its ends, its length and the absence of gaps.
 */
#include "CellLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using TCells = std::vector<std::pair<int, int>>;

TEST(CellLine, KnownLines)
{
    struct TCase {
        std::pair<int, int> From;
        std::pair<int, int> To;
        TCells Cells;
    };
    // From {1, 1} to {5, 3} y gains half a cell per column: 1.5 at x 2 gives 2, and 2.5 at x 4
    // gives 3.
    const TCase cases[] = {
        {{3, 3}, {3, 3}, {{3, 3}}},
        {{1, 2}, {5, 2}, {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {{5, 2}, {1, 2}, {{5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 2}}},
        {{2, 6}, {2, 3}, {{2, 6}, {2, 5}, {2, 4}, {2, 3}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {{1, 1}, {5, 3}, {{1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}}}, // halfway rounds up
    };
    for (const TCase& c : cases)
        EXPECT_EQ(CellsOnLine(c.From, c.To), c.Cells);
}

// Every line is gapless: each cell touches the one before, and it runs from end to end.
TEST(CellLine, EveryStepGoesToANeighbour)
{
    for (int dx = -12; dx <= 12; ++dx) {
        for (int dy = -12; dy <= 12; ++dy) {
            const TCells cells = CellsOnLine({20, 20}, {20 + dx, 20 + dy});
            ASSERT_EQ(cells.front(), (std::pair{20, 20}));
            ASSERT_EQ(cells.back(), (std::pair{20 + dx, 20 + dy}));
            // The longer axis sets the number of steps, and the starting cell adds one: an offset
            // of (12, -5) gives 13 cells.
            EXPECT_EQ(cells.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1));
            for (std::size_t i = 1; i < cells.size(); ++i) {
                EXPECT_LE(std::abs(cells[i].first - cells[i - 1].first), 1);
                EXPECT_LE(std::abs(cells[i].second - cells[i - 1].second), 1);
            }
        }
    }
}

} // namespace
