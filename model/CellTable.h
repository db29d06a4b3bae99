#pragma once

#include "GridAccess.h"

#include <map>
#include <string>
#include <utility>

// Cell texts held in memory, reached like the grid on the screen: a stand-in
// grid for moving blocks between the document and text.
class TCellTable : public TGridAccess {
public:
    std::string Cell(int col, int row) const override
    {
        const auto it = FCells.find({row, col});
        return it == FCells.end() ? std::string() : it->second;
    }
    void SetCell(int col, int row, const std::string& text) override
    {
        if (text.empty())
            FCells.erase({row, col});
        else
            FCells[{row, col}] = text;
    }
    TGridRect Selection() const override { return FSelection; }
    void SetSelection(const TGridRect& rect) { FSelection = rect; }

private:
    std::map<std::pair<int, int>, std::string> FCells; // keyed by (row, column)
    TGridRect FSelection;
};
