/*
 * Reads and writes the half-cell pixels of a picture. CellPixels splits a cell into an upper and a
 * lower colour and PixelCell builds a cell from such a pair. SetPixel runs one after the other,
 * changing a single half between them, while PixelsToPicture encodes a whole image straight into
 * row storage.
 */
#include "Pixels.h"

#include <algorithm>

namespace {

constexpr std::uint8_t FontColor(std::uint8_t color) { return color >= DefaultColor ? 1 : color; }
constexpr std::uint8_t BackColor(std::uint8_t color) { return std::min(color, DefaultColor); }

// The cell and the half of it that pixel y (1-based) lies in.
struct THalf {
    int Row;
    bool Upper;
};
// Pixels 5 and 6 both lie in row 3, 5 in its upper half and 6 in its lower.
constexpr THalf HalfOf(int y) { return {(y + 1) / 2, y % 2 == 1}; }

bool Inside(int x, int y)
{
    // Tests the picture's limits, not its current size, so SetPixel can also write cells beyond
    // that size.
    return x >= 1 && x <= TPicture::MaxCols && y >= 1 && y <= 2 * TPicture::MaxRows;
}

} // namespace

std::optional<TPixelPair> CellPixels(const TCell& cell)
{
    switch (cell.Char) {
    case UpperHalfBlock:
        return TPixelPair{FontColor(cell.Font), BackColor(cell.Back)};
    case LowerHalfBlock:
        return TPixelPair{BackColor(cell.Back), FontColor(cell.Font)};
    case FullBlock:
        return TPixelPair{FontColor(cell.Font), FontColor(cell.Font)};
    case U' ':
    case 0:
        return TPixelPair{BackColor(cell.Back), BackColor(cell.Back)};
    default:
        return std::nullopt;
    }
}

TCell PixelCell(TPixelPair pixels)
{
    const std::uint8_t upper = BackColor(pixels.Upper);
    const std::uint8_t lower = BackColor(pixels.Lower);
    if (upper == lower)
        return upper == DefaultColor ? TCell{U' ', DefaultColor, DefaultColor} : TCell{FullBlock, upper, upper};
    if (upper == DefaultColor)
        return {LowerHalfBlock, lower, DefaultColor};
    // The upper colour is a real one here; the lower may be the default, which then rightly sits
    // in the background.
    return {UpperHalfBlock, upper, lower};
}

std::optional<std::uint8_t> PixelAt(const TPicture& picture, int x, int y)
{
    if (!Inside(x, y))
        return std::nullopt;
    const THalf half = HalfOf(y);
    const auto pixels = CellPixels(picture.At(x, half.Row));
    if (!pixels)
        return std::nullopt;
    return half.Upper ? pixels->Upper : pixels->Lower;
}

bool SetPixel(TPicture& picture, int x, int y, std::uint8_t color)
{
    if (!Inside(x, y))
        return false;
    const THalf half = HalfOf(y);
    const TCell old = picture.At(x, half.Row);
    auto pixels = CellPixels(old);
    if (!pixels)
        return false;
    (half.Upper ? pixels->Upper : pixels->Lower) = BackColor(color);
    const TCell cell = PixelCell(*pixels);
    // The cell can differ even when the colours do not: a space on background 4 whose upper pixel
    // is set to 4 becomes a full block, 4 on 4.
    if (cell != old)
        picture.Set(x, half.Row, cell);
    return true;
}

TPicture PixelsToPicture(const TPixelImage& pixels, std::uint8_t oddRowColor)
{
    const int rows = (pixels.Height + 1) / 2;
    TPicture picture(pixels.Width, rows);
    const auto count = static_cast<std::size_t>(pixels.Width) * static_cast<std::size_t>(std::max(pixels.Height, 0));
    // A picture that did not take the requested size, a width of 0 or too few colours gives an
    // empty picture; surplus colours are ignored.
    if (picture.Cols() != pixels.Width || picture.Rows() != rows || pixels.Width == 0 || pixels.Colors.size() < count)
        return TPicture();
    for (int row = 1; row <= rows; ++row) {
        TCell* cells = picture.RowForWrite(row, pixels.Width);
        const int upper = 2 * (row - 1);
        for (int x = 0; x < pixels.Width; ++x) {
            const std::uint8_t lower = upper + 1 < pixels.Height ? pixels.At(x, upper + 1) : oddRowColor;
            cells[x] = PixelCell({pixels.At(x, upper), lower});
        }
    }
    return picture;
}
