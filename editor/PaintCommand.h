#pragma once

#include "CellsCommand.h"
#include "tools/CellPaint.h"
#include "tools/Spans.h"

#include <cstdint>
#include <optional>
#include <string>

class TPicture;

// Writes the given parts of the paint into the cell.
void PaintCell(TPicture& picture, int col, int row, const TCellPaint& paint);
// Paints every cell of the spans; in pixel mode (a pixel colour given) both
// pixels of each half-block cell take the colour and other cells stay.
void PaintCells(TPicture& picture, const TSpans& cells, const TCellPaint& paint,
                std::optional<std::uint8_t> pixel);

// The cells painted (insert tool) or cleared (clear tool) on entry: the
// brush block at the entered cell and its mirror images. The cells of one
// mouse stroke, from press to release, make one step.
class TPaintCommand : public TCellsCommand {
public:
    // stroke: the number of the mouse stroke that painted the cell, 0 for a
    // key or a wheel notch (a step of its own).
    TPaintCommand(TFrmMain& form, const QString& caption, TSpans cells, const TCellPaint& paint,
                  std::optional<std::uint8_t> pixel, int stroke);

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;

protected:
    void Apply() override;

private:
    static constexpr int Id = 1;

    TSpans FCells;
    TCellPaint FPaint;
    std::optional<std::uint8_t> FPixel;
    int FStroke;
};
