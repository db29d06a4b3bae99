#pragma once

#include "tools/ShapeTool.h"

// "Rettangolo": the border of the box dragged, or the whole box when filled;
// Shift makes it a square.
class TRectangleTool : public TShapeTool {
public:
    TRectangleTool(TToolContext& context, bool filled, const TAddressing& addressing = CellAddressing())
        : TShapeTool(context, addressing), FFilled(filled) {}
    std::string_view Name() const override { return "Rettangolo"; }
    bool Filled() const { return FFilled; }

protected:
    TSpans Shape(TCellPos a, TCellPos b, bool shift) const override;

private:
    bool FFilled;
};
