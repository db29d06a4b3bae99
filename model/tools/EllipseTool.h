#pragma once

#include "tools/ShapeTool.h"

// "Ellisse": the ellipse inside the box dragged, outline or filled; Shift
// makes the box a square, the ellipse a circle.
class TEllipseTool : public TShapeTool {
public:
    TEllipseTool(TToolContext& context, bool filled, const TAddressing& addressing = CellAddressing())
        : TShapeTool(context, addressing), FFilled(filled) {}
    std::string_view Name() const override { return "Ellisse"; }
    bool Filled() const { return FFilled; }

protected:
    TSpans Shape(TCellPos a, TCellPos b, bool shift) const override;

private:
    bool FFilled;
};
