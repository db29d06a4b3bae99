#pragma once

#include "CellsCommand.h"

#include <cstdint>
#include <optional>
#include <string>

class TPicture;

// What a cell entry writes into the cell: a character, a font colour and a
// background colour, each only when given.
struct TCellPaint {
    std::optional<char32_t> Char;
    std::optional<std::uint8_t> Font;
    std::optional<std::uint8_t> Back;
};

// Writes the given parts of the paint into the cell.
void PaintCell(TPicture& picture, int col, int row, const TCellPaint& paint);

// One cell painted (insert tool) or cleared (clear tool) on entry. The cells
// of one mouse stroke, from press to release, make one step.
class TPaintCommand : public TCellsCommand {
public:
    // stroke: the number of the mouse stroke that painted the cell, 0 for a
    // key or a wheel notch (a step of its own).
    TPaintCommand(TFrmMain& form, const QString& caption, int col, int row, const TCellPaint& paint,
                  int stroke);

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Apply() override;

private:
    static constexpr int Id = 1;

    int FCol;
    int FRow;
    TCellPaint FPaint;
    int FStroke;
};
