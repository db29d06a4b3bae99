#pragma once

#include "tools/Tool.h"

#include <optional>

// "Inserisci": paints the current character and colours as the insert mode
// says, with the brush block, at the pressed cell and along every line the
// pointer draws while held (no gaps however fast it moves). On pixels it
// paints the current font colour. On cells a brush made of cells (the
// context's BrushBlock) is stamped instead, unmirrored. Hovered, it shows in
// its preview what a press would paint under the pointer.
class TBrushTool : public TTool {
public:
    using TTool::TTool;
    std::string_view Name() const override { return "Inserisci"; }

    TCell Shown(int col, int row) const override;
    TSpans PreviewCells() const override;

protected:
    // What one stamp writes.
    virtual TCellPaint BrushPaint() const;
    // The brush made of cells stamped instead of the paint, or null.
    virtual const TPicture* Block() const;

    void OnPress(TCellPos cell, TToolModifiers modifiers) override;
    void OnMove(TCellPos cell, TToolModifiers modifiers) override;
    void OnRelease(TCellPos cell, TToolModifiers modifiers) override;
    void OnHover(std::optional<TCellPos> cell) override;
    void OnLeave() override;

private:
    // Writes the brush made of cells with its anchor at the cell.
    void StampAt(TCellPos cell);

    TCellPos FLast;
    std::optional<TCellPos> FBlockShown; // the anchor of the brush shown under the pointer
};

// "Cancella": the brush that erases: the blank cell, black on white (on
// pixels, the current background colour).
class TEraserTool : public TBrushTool {
public:
    using TBrushTool::TBrushTool;
    std::string_view Name() const override { return "Cancella"; }

protected:
    TCellPaint BrushPaint() const override { return Ink(EInk::Erase); }
    const TPicture* Block() const override { return nullptr; }
};
