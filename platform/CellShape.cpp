#include "CellShape.h"

#include <algorithm>
#include <cmath>

namespace {

int Zoomed(int length, int percent)
{
    return std::max(1, static_cast<int>(std::lround(length * percent / 100.0)));
}

} // namespace

TCellSize CellSizeAt(ECellShape shape, int zoomPercent)
{
    if (shape == ECellShape::Classic)
        return {Zoomed(12, zoomPercent), std::max(2, Zoomed(16, zoomPercent))};
    // The width is rounded first and the height follows from it, so the
    // 1:2 shape survives the rounding.
    const int width = Zoomed(8, zoomPercent);
    return {width, 2 * width};
}

std::string_view CellShapeName(ECellShape shape)
{
    return shape == ECellShape::Classic ? "classic" : "client";
}

std::optional<ECellShape> CellShapeNamed(std::string_view name)
{
    if (name == "client")
        return ECellShape::Client;
    if (name == "classic")
        return ECellShape::Classic;
    return std::nullopt;
}
