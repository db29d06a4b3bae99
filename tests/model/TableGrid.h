#pragma once

#include "GridAccess.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A grid stand-in: a table of cell texts of any address and a selection.
// It remembers the order of writes, for tests that care about it.
class TTableGrid : public TGridAccess {
public:
    std::string Cell(int col, int row) const override
    {
        const auto it = Cells.find({col, row});
        return it == Cells.end() ? std::string() : it->second;
    }
    void SetCell(int col, int row, const std::string& text) override
    {
        Cells[{col, row}] = text;
        Writes.emplace_back(col, row);
    }
    TGridRect Selection() const override { return Sel; }

    std::map<std::pair<int, int>, std::string> Cells;
    std::vector<std::pair<int, int>> Writes;
    TGridRect Sel;
};
