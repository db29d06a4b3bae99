#pragma once

#include "tools/Tool.h"

// "Riempimento": a press paints the connected area of cells equal to the
// pressed one (by the context's FillMatch) in the current paint; with the
// mirrors on, the areas around the mirrored places too. On pixels, the
// 4-connected pixels of the pressed pixel's colour take the font colour.
class TFillTool : public TTool {
public:
    using TTool::TTool;
    std::string_view Name() const override { return "Riempimento"; }

protected:
    void OnPress(TCellPos cell, TToolModifiers modifiers) override;
};
