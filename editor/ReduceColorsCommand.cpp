/*
 * Brings both colours of every cell into the basic palette, working on a copy of the whole picture
 * that is then pasted back at column 1, row 1.
 */
#include "ReduceColorsCommand.h"

#include "ExtendedColors.h"
#include "Picture.h"

namespace {

std::uint8_t Reduced(std::uint8_t color, bool font)
{
    // Basic colours such as 5 pass through unchanged.
    return IsExtendedColor(color) ? IRCNumberToIndex(color, font) : color;
}

} // namespace

void TReduceColorsCommand::Apply()
{
    TPicture& picture = Picture();
    Watch(picture.Bounds());
    TPicture block = picture.Copy(picture.Bounds());
    for (int row = 1; row <= block.Rows(); ++row) {
        for (int col = 1; col <= block.Cols(); ++col) {
            TCell cell = block.At(col, row);
            cell.Font = Reduced(cell.Font, true);
            cell.Back = Reduced(cell.Back, false);
            block.Set(col, row, cell);
        }
    }
    picture.Paste(block, 1, 1);
}
