#pragma once

#include "Cell.h"

#include <cstdint>
#include <optional>

// The four insert modes: which parts of a cell the drawing tools write.
enum class TInsertMode {
    CharAndColors, // "carattere e colori": character, font and background
    CharOnly,      // "solo carattere"
    BackOnly,      // "solo sfondo"
    FontOnly,      // "solo colore carattere"
};

// Which parts of two cells a comparison looks at.
struct TCellMask {
    bool Char = true;
    bool Font = true;
    bool Back = true;

    // Whether a and b agree in every part the mask looks at.
    bool Same(const TCell& a, const TCell& b) const
    {
        return (!Char || a.Char == b.Char) && (!Font || a.Font == b.Font) && (!Back || a.Back == b.Back);
    }
};

// What a tool writes into a cell: the parts it sets, the others kept.
struct TCellPaint {
    std::optional<char32_t> Char;
    std::optional<std::uint8_t> Font;
    std::optional<std::uint8_t> Back;

    // The current character and colours as the insert mode writes them.
    static TCellPaint For(TInsertMode mode, const TCell& current);
    // Every part of the cell: what the eraser writes with BlankCell.
    static TCellPaint Whole(const TCell& cell) { return {cell.Char, cell.Font, cell.Back}; }

    TCell Apply(TCell cell) const
    {
        if (Char)
            cell.Char = *Char;
        if (Font)
            cell.Font = *Font;
        if (Back)
            cell.Back = *Back;
        return cell;
    }
    // The parts this paint writes.
    TCellMask Parts() const { return {Char.has_value(), Font.has_value(), Back.has_value()}; }

    friend bool operator==(const TCellPaint&, const TCellPaint&) = default;
};
