// The cells' size at each zoom, in both shapes.
#include "CellShape.h"

#include <gtest/gtest.h>

namespace {

// Client height follows the rounded width, not the zoom: at 67 a height of 16 scales to 10.72,
// which Classic rounds to 11, while Client takes 10, twice its width of 5. At zoom 1 a cell still
// measures 1 x 2, so no side reaches zero.
TEST(CellShape, SizesAtEachZoom)
{
    const struct {
        int Zoom;
        TCellSize Client, Classic;
    } cases[] = {
        {50, {4, 8}, {6, 8}},     {67, {5, 10}, {8, 11}},   {75, {6, 12}, {9, 12}},
        {100, {8, 16}, {12, 16}}, {125, {10, 20}, {15, 20}}, {150, {12, 24}, {18, 24}},
        {200, {16, 32}, {24, 32}}, {250, {20, 40}, {30, 40}}, {300, {24, 48}, {36, 48}},
        {400, {32, 64}, {48, 64}}, {1, {1, 2}, {1, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CellSizeAt(ECellShape::Client, c.Zoom), c.Client) << c.Zoom;
        EXPECT_EQ(CellSizeAt(ECellShape::Classic, c.Zoom), c.Classic) << c.Zoom;
        // Half-block pixels of the client shape are square at every zoom.
        EXPECT_EQ(CellSizeAt(ECellShape::Client, c.Zoom).Height, 2 * CellSizeAt(ECellShape::Client, c.Zoom).Width);
    }
}

TEST(CellShape, NamesGoBothWays)
{
    for (const ECellShape shape : {ECellShape::Client, ECellShape::Classic})
        EXPECT_EQ(CellShapeNamed(CellShapeName(shape)), shape);
    EXPECT_EQ(CellShapeName(ECellShape::Client), "client");
    EXPECT_EQ(CellShapeName(ECellShape::Classic), "classic");
    // Names match by exact case, and an unknown or empty name gives nullopt instead of a default
    // shape, so the caller has to choose one.
    EXPECT_EQ(CellShapeNamed("Client"), std::nullopt);
    EXPECT_EQ(CellShapeNamed(""), std::nullopt);
}

} // namespace
