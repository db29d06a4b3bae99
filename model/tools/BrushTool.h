#pragma once

#include "tools/Tool.h"

// "Inserisci": paints the current character and colours as the insert mode
// says, with the brush block, at the pressed cell and along every line the
// pointer draws while held (no gaps however fast it moves). On pixels it
// paints the current font colour.
class TBrushTool : public TTool {
public:
    using TTool::TTool;
    std::string_view Name() const override { return "Inserisci"; }

protected:
    // What one stamp writes.
    virtual TCellPaint BrushPaint() const;

    void OnPress(TCellPos cell, TToolModifiers modifiers) override;
    void OnMove(TCellPos cell, TToolModifiers modifiers) override;
    void OnRelease(TCellPos cell, TToolModifiers modifiers) override;

private:
    TCellPos FLast;
};

// "Cancella": the brush that erases: the blank cell, black on white (on
// pixels, the current background colour).
class TEraserTool : public TBrushTool {
public:
    using TBrushTool::TBrushTool;
    std::string_view Name() const override { return "Cancella"; }

protected:
    TCellPaint BrushPaint() const override { return Ink(EInk::Erase); }
};
