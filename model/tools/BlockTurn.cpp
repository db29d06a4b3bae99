#include "tools/BlockTurn.h"

#include "Pixels.h"

#include <cstddef>

namespace {

// Where cell (col, row) of a cols x rows block lands (all 1-based).
struct TPlace {
    int Col;
    int Row;
};
TPlace Turned(int col, int row, int cols, int rows, ETurn turn)
{
    switch (turn) {
    case ETurn::FlipH:
        return {cols + 1 - col, row};
    case ETurn::FlipV:
        return {col, rows + 1 - row};
    case ETurn::RotateRight:
        return {rows + 1 - row, col};
    case ETurn::RotateLeft:
        return {row, cols + 1 - col};
    case ETurn::Rotate180:
        break;
    }
    return {cols + 1 - col, rows + 1 - row};
}

} // namespace

TPicture TurnBlock(const TPicture& block, ETurn turn)
{
    const int cols = block.Cols();
    const int rows = block.Rows();
    const bool swap = SwapsSides(turn);
    TPicture turned(swap ? rows : cols, swap ? cols : rows, block.Blank());
    // Rows are read as stored and written whole: a block of a million cells
    // turns in a few milliseconds.
    std::vector<TCell*> target(static_cast<std::size_t>(turned.Rows()) + 1, nullptr);
    for (int row = 1; row <= turned.Rows(); ++row)
        target[static_cast<std::size_t>(row)] = turned.RowForWrite(row, turned.Cols());
    const TCell blank = block.Blank();
    for (int row = 1; row <= rows; ++row) {
        const std::span<const TCell> stored = block.StoredRow(row);
        for (int col = 1; col <= cols; ++col) {
            TCell cell = static_cast<std::size_t>(col) <= stored.size() ? stored[static_cast<std::size_t>(col) - 1]
                                                                        : blank;
            cell.Char = TurnChar(cell.Char, turn);
            // A picture's limits may cut a turned block (1,000 columns at most).
            const TPlace place = Turned(col, row, cols, rows, turn);
            if (place.Col <= turned.Cols() && place.Row <= turned.Rows())
                target[static_cast<std::size_t>(place.Row)][place.Col - 1] = cell;
        }
    }
    return turned;
}

TPicture TurnPixelBlock(const TPicture& block, ETurn turn)
{
    TPixelImage pixels;
    pixels.Width = block.Cols();
    pixels.Height = 2 * block.Rows();
    pixels.Colors.resize(static_cast<std::size_t>(pixels.Width) * pixels.Height);
    for (int row = 1; row <= block.Rows(); ++row) {
        for (int col = 1; col <= block.Cols(); ++col) {
            const TCell cell = block.At(col, row);
            const TPixelPair pair = CellPixels(cell).value_or(TPixelPair{cell.Back, cell.Back});
            const std::size_t upper = static_cast<std::size_t>(2 * row - 2) * pixels.Width + (col - 1);
            pixels.Colors[upper] = pair.Upper;
            pixels.Colors[upper + static_cast<std::size_t>(pixels.Width)] = pair.Lower;
        }
    }
    const bool swap = SwapsSides(turn);
    TPixelImage turned;
    turned.Width = swap ? pixels.Height : pixels.Width;
    turned.Height = swap ? pixels.Width : pixels.Height;
    turned.Colors.resize(pixels.Colors.size());
    for (int y = 1; y <= pixels.Height; ++y) {
        for (int x = 1; x <= pixels.Width; ++x) {
            const TPlace place = Turned(x, y, pixels.Width, pixels.Height, turn);
            turned.Colors[static_cast<std::size_t>(place.Row - 1) * turned.Width + (place.Col - 1)] =
                pixels.At(x - 1, y - 1);
        }
    }
    return PixelsToPicture(turned, DefaultColor);
}
