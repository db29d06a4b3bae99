/*
 * Rewrites the picture row by row: each row is copied out, passed to ShorterRow and compared with
 * the copy.
 */
#include "ShortRowsCommand.h"

#include "Picture.h"
#include "ShortRows.h"

#include <vector>

void TShortRowsCommand::Apply()
{
    TPicture& picture = Picture();
    std::vector<TCell> cells;
    for (int row = 1; row <= picture.Rows(); ++row) {
        cells.resize(static_cast<std::size_t>(picture.Cols()));
        for (int col = 1; col <= picture.Cols(); ++col)
            cells[static_cast<std::size_t>(col - 1)] = picture.At(col, row);
        const std::vector<TCell> shorter = ShorterRow(cells);
        // Only the cells that change are recorded: the step stays small.
        for (int col = 1; col <= picture.Cols(); ++col) {
            // The result is read by column, so it must hold at least Cols() cells; column 1 is
            // index 0.
            const TCell& cell = shorter[static_cast<std::size_t>(col - 1)];
            if (cell == cells[static_cast<std::size_t>(col - 1)])
                continue;
            // Watched before Set, while the cell still holds its old value.
            Watch(col, row);
            picture.Set(col, row, cell);
        }
    }
}
