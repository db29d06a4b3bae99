#pragma once

#include <optional>
#include <string_view>

// The shape of a cell on the screen and in exported images. IRC clients use
// monospaced fonts whose cells are about twice as tall as wide, so a
// half-block pixel is square there ("Client IRC", the default); the classic
// grid drew 12 x 16 cells, which shows half-block pictures 1.5 times too wide.
enum class ECellShape { Client, Classic };

struct TCellSize {
    int Width = 0;
    int Height = 0;

    friend constexpr bool operator==(const TCellSize&, const TCellSize&) = default;
};

// A cell's size at a zoom in percent: Client 8 x 16 at 100%, always exactly
// twice as tall as wide (so its half-block pixels stay square at every zoom);
// Classic 12 x 16, each side scaled and rounded. Never below 1 x 2.
TCellSize CellSizeAt(ECellShape shape, int zoomPercent);

// How a shape is written in settings and on the command line: "client", "classic".
std::string_view CellShapeName(ECellShape shape);
std::optional<ECellShape> CellShapeNamed(std::string_view name);
