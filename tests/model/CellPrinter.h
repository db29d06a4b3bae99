#pragma once

#include "Cell.h"

#include <ostream>

// Cells in test failures as U+code font/back.
inline void PrintTo(const TCell& cell, std::ostream* os)
{
    *os << "U+" << std::hex << unsigned(cell.Char) << std::dec << " " << int(cell.Font) << "/" << int(cell.Back);
}
