#pragma once

#include "tools/ShapeTool.h"

// "Linea": a straight line; Shift keeps it level, upright or at 45 degrees.
class TLineTool : public TShapeTool {
public:
    using TShapeTool::TShapeTool;
    std::string_view Name() const override { return "Linea"; }

protected:
    TSpans Shape(TCellPos a, TCellPos b, bool shift) const override;
};
