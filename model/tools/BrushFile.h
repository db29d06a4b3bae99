#pragma once

#include "Picture.h"

#include <optional>
#include <string>
#include <string_view>

// A brush made of cells as a small text file that keeps every cell exactly,
// the transparent ones (the blank) too:
//
//   Tesselvo brush 1
//   W H
//   one line per row: W cells "char:font:back", each number in hex
//
// The sizes are 1..MaxBrushBlock.
std::string WriteBrush(const TPicture& brush);
// The brush, or nothing when the text is not such a file.
std::optional<TPicture> ReadBrush(std::string_view text);
