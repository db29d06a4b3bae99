/*
 * Carries blocks of characters and colours between the document's grid and colour map and a buffer
 * of its own. CopyFrom sizes the buffer to the grid's selection and fills it, PasteTo writes it
 * out again, and the fills change it in between. ClearIn works on the document alone and leaves
 * the buffer as it is.
 */
#include "RegionMap.h"

#include "TextEncoding.h"

namespace {

constexpr char32_t Space = U' ';

} // namespace

// The base is built first and creates the picture, so SharedPicture() can hand it to FColors.
TRegionMap::TRegionMap(unsigned char cols, unsigned char rows)
    : TMapOf(std::make_shared<TPicture>(cols, rows, TCell{Space, 1, 0}), cols, rows, Space),
      FColors(SharedPicture(), cols, rows)
{
}

// Both edges belong to the selection: Left 3 and Right 5 make a width of 3.
int TRegionMap::SelWidth(const TGridAccess& grid)
{
    const TGridRect sel = grid.Selection();
    return sel.Right - sel.Left + 1;
}

int TRegionMap::SelHeight(const TGridAccess& grid)
{
    const TGridRect sel = grid.Selection();
    return sel.Bottom - sel.Top + 1;
}

void TRegionMap::CopyFrom(const TGridAccess& grid, const TIRCColorMap& colors)
{
    const int w = SelWidth(grid);
    const int h = SelHeight(grid);
    // Sizes the character view only. Its counts bound the loops of PasteTo and the fills, for
    // colours too.
    SetColCount(w);
    SetRowCount(h);
    const TGridRect sel = grid.Selection();
    for (int i = 1; i <= h; ++i) {
        for (int j = 1; j <= w; ++j) {
            const int col = sel.Left + j - 1;
            const int row = sel.Top + i - 1;
            const std::string text = grid.Cell(col, row);
            // Only a cell's first character is buffered.
            std::size_t pos = 0;
            // An empty grid cell is buffered as a space, so pasting it writes a space rather than
            // an empty text.
            SetValue(j, i, text.empty() ? Space : NextUtf8Char(text, pos));
            FColors.SetValue(j, i, colors.GetValue(col, row));
        }
    }
}

void TRegionMap::PasteTo(TGridAccess& grid, TIRCColorMap& colors) const
{
    // Only the selection's top-left cell matters; nothing is clipped.
    const TGridRect sel = grid.Selection();
    for (int i = 1; i <= RowCount(); ++i) {
        for (int j = 1; j <= ColCount(); ++j) {
            const int col = sel.Left + j - 1;
            const int row = sel.Top + i - 1;
            std::string text;
            AppendUtf8(text, GetValue(j, i));
            grid.SetCell(col, row, text);
            colors.SetValue(col, row, FColors.GetValue(j, i));
        }
    }
}

// Cells get an empty text, not a space, and the default colour pair; the selection's edges are
// included.
void TRegionMap::ClearIn(TGridAccess& grid, TIRCColorMap& colors)
{
    const TGridRect sel = grid.Selection();
    for (int row = sel.Top; row <= sel.Bottom; ++row) {
        for (int col = sel.Left; col <= sel.Right; ++col) {
            grid.SetCell(col, row, std::string());
            colors.SetValue(col, row, TIRCColorMap::DefaultPair);
        }
    }
}

void TRegionMap::FillChars(char32_t c)
{
    for (int i = 1; i <= RowCount(); ++i)
        for (int j = 1; j <= ColCount(); ++j)
            SetValue(j, i, c);
}

// Runs over the character view's size, so colours left outside the block by an earlier, larger
// copy stay untouched.
void TRegionMap::FillBackColor(unsigned char c)
{
    for (int i = 1; i <= RowCount(); ++i)
        for (int j = 1; j <= ColCount(); ++j)
            FColors.SetBackColor(j, i, c);
}

void TRegionMap::FillFontColor(unsigned char c)
{
    for (int i = 1; i <= RowCount(); ++i)
        for (int j = 1; j <= ColCount(); ++j)
            FColors.SetFontColor(j, i, c);
}
