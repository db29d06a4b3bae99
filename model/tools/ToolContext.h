#pragma once

#include "Cell.h"
#include "tools/CellPaint.h"
#include "tools/CellRecord.h"
#include "tools/FloodFill.h"
#include "tools/Gradient.h"
#include "tools/Mirror.h"

#include <functional>
#include <memory>
#include <string_view>

class TPicture;

// What every tool works with: the picture, the current character and colours,
// the insert mode, the brush size and the mirrors. The editor owns it, keeps it
// in step with its buttons, and hears from the tools through the two callbacks.
struct TToolContext {
    explicit TToolContext(TPicture& picture) : Picture(&picture) {}

    // The picture painted on; the editor points it at other cells (another
    // layer, another document) while the tools and their options stay.
    TPicture* Picture;
    // What the picker takes from when it is not the picture painted on (a
    // document's layers shown together); null: the picture itself.
    const TPicture* Shown = nullptr;
    TCell Current{U'\u00B7', 1, 0}; // the current character, font and background
    // What the eraser leaves: the blank, or on a layer above others the
    // transparent cell.
    TCell Erased = BlankCell;
    TInsertMode Mode = TInsertMode::CharAndColors;
    int BrushWidth = 1;  // 1..MaxBrush
    int BrushHeight = 1; // 1..MaxBrush
    // The brush made of cells that Inserisci stamps on cells instead of the
    // brush block (BrushStamp); null for the plain brush.
    std::shared_ptr<const TPicture> BrushBlock;
    TMirror Mirror;
    TFillMatch FillMatch = TFillMatch::WholeCell;
    // The cells a tool that works on a region covers (the gradient): the
    // selection, or the whole picture.
    TGridRect Area{};
    EGradientDither GradientDither = EGradientDither::Shades;

    // A use of a tool ended with changes: one undo step, named after the tool.
    std::function<void(std::string_view tool, TCellRecord step)> OnStep;
    // The picker took a cell's character and colours into Current.
    std::function<void(const TCell& current)> OnPicked;
};
