#pragma once

#include <utility>
#include <vector>

// The cells on the straight line from one cell to another, both ends
// included, each a step to a neighbour (sideways or diagonal) of the one
// before: what a stroke passes over between two pointer positions.
std::vector<std::pair<int, int>> CellsOnLine(std::pair<int, int> from, std::pair<int, int> to);
