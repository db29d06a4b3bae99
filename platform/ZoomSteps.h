#pragma once

// The zoom levels a view steps through, in percent of the normal size.
namespace ZoomSteps {

constexpr int Min = 50;
constexpr int Normal = 100;
constexpr int Max = 400;

// The level `steps` levels above (below, when negative) `percent`; a percent
// between two levels counts as the nearer level below it. Stops at Min and Max.
int Step(int percent, int steps);

// The percent clamped to Min..Max.
int Clamp(int percent);

} // namespace ZoomSteps
