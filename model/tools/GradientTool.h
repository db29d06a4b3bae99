#pragma once

#include "tools/Gradient.h"
#include "tools/Tool.h"

#include <optional>

// "Gradiente": a drag from a start cell to an end cell lays a gradient from
// the current font colour to the current background colour over the
// context's area (the selection or the picture), shown while dragging and
// painted on release. Mirrors do not apply: the area is filled whole.
class TGradientTool : public TTool {
public:
    using TTool::TTool;
    std::string_view Name() const override { return "Gradiente"; }

    TCell Shown(int col, int row) const override;
    TSpans PreviewCells() const override;

protected:
    void OnPress(TCellPos cell, TToolModifiers modifiers) override;
    void OnMove(TCellPos cell, TToolModifiers modifiers) override;
    void OnRelease(TCellPos cell, TToolModifiers modifiers) override;
    void OnLeave() override;

private:
    // The area cut to the picture.
    TGridRect Area() const;

    std::optional<TGradient> FGradient; // while dragging
    TCellPos FStart;
};
