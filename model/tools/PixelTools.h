#pragma once

#include "tools/PixelTool.h"

// The drawing tools on pixels, named as their cell counterparts.

// "Inserisci" on pixels: the brush block (width x height pixels) in the
// current font colour, along every line the pointer draws while held.
class TPixelBrushTool : public TPixelTool {
public:
    using TPixelTool::TPixelTool;
    std::string_view Name() const override { return "Inserisci"; }

protected:
    void OnPress(TCellPos pixel, TToolModifiers modifiers) override;
    void OnMove(TCellPos pixel, TToolModifiers modifiers) override;
    void OnRelease(TCellPos pixel, TToolModifiers modifiers) override;

private:
    TCellPos FLast;
};

// "Cancella" on pixels: the brush in the current background colour.
class TPixelEraserTool : public TPixelBrushTool {
public:
    using TPixelBrushTool::TPixelBrushTool;
    std::string_view Name() const override { return "Cancella"; }

protected:
    std::uint8_t PixelColor() const override { return Context().Current.Back; }
};

// "Linea", "Rettangolo" and "Ellisse" on pixels: previewed while dragged,
// painted on release; Shift constrains as for cells; Esc drops the shape.
class TPixelShapeTool : public TPixelTool {
public:
    enum class EShape { Line, Rectangle, Ellipse };
    TPixelShapeTool(TToolContext& context, EShape shape, bool filled)
        : TPixelTool(context), FShape(shape), FFilled(filled) {}
    std::string_view Name() const override;

protected:
    void OnPress(TCellPos pixel, TToolModifiers modifiers) override;
    void OnMove(TCellPos pixel, TToolModifiers modifiers) override;
    void OnRelease(TCellPos pixel, TToolModifiers modifiers) override;
    void OnKey(TToolKey key) override;
    void OnLeave() override;

private:
    TSpans Shape(TCellPos a, TCellPos b, bool shift) const;

    EShape FShape;
    bool FFilled;
    TCellPos FStart;
    bool FDragging = false;
};

// "Riempimento" on pixels: the 4-connected pixels of the pressed pixel's
// colour take the current font colour (with the mirrors, around the mirrored
// pixels too).
class TPixelFillTool : public TPixelTool {
public:
    using TPixelTool::TPixelTool;
    std::string_view Name() const override { return "Riempimento"; }

protected:
    void OnPress(TCellPos pixel, TToolModifiers modifiers) override;
};

// "Contagocce" on pixels: the pixel's colour becomes the current font colour.
class TPixelPickerTool : public TPixelTool {
public:
    using TPixelTool::TPixelTool;
    std::string_view Name() const override { return "Contagocce"; }

protected:
    void OnPress(TCellPos pixel, TToolModifiers) override { Pick(pixel); }
    void OnMove(TCellPos pixel, TToolModifiers) override { Pick(pixel); }
};
