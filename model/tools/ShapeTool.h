#pragma once

#include "tools/Tool.h"

// A shape dragged from the pressed cell to the pointer: shown as a preview
// while the button is held, painted on release in the current paint. Shift
// constrains the shape (see Shape); Esc drops it.
class TShapeTool : public TTool {
public:
    using TTool::TTool;

protected:
    // The shape's cells from a to b, constrained when shift is held.
    virtual TSpans Shape(TCellPos a, TCellPos b, bool shift) const = 0;

    void OnPress(TCellPos cell, TToolModifiers modifiers) override;
    void OnMove(TCellPos cell, TToolModifiers modifiers) override;
    void OnRelease(TCellPos cell, TToolModifiers modifiers) override;
    void OnKey(TToolKey key) override;
    void OnLeave() override;

private:
    TCellPaint ShapePaint() const;

    TCellPos FStart;
    bool FDragging = false;
};
