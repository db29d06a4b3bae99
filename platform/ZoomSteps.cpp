#include "ZoomSteps.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 10> Levels = {50, 67, 75, 100, 125, 150, 200, 250, 300, 400};

} // namespace

namespace ZoomSteps {

int Clamp(int percent)
{
    return std::clamp(percent, Min, Max);
}

int Step(int percent, int steps)
{
    percent = Clamp(percent);
    // The index of the last level not above percent.
    int index = static_cast<int>(std::upper_bound(Levels.begin(), Levels.end(), percent) - Levels.begin()) - 1;
    if (steps < 0 && Levels[static_cast<std::size_t>(index)] < percent)
        ++index; // stepping down from between two levels lands on the lower one first
    index = std::clamp(index + steps, 0, static_cast<int>(Levels.size()) - 1);
    return Levels[static_cast<std::size_t>(index)];
}

} // namespace ZoomSteps
