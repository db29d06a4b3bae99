#pragma once

// Cell-to-pixel arithmetic of a grid with one fixed header column and row and
// document cells of one size; the header column is at least as wide as a
// document cell and wider when its numbers need it. The grid scrolls by whole cells: LeftCol and TopRow are
// the first document column and row shown right after the headers. Each cell
// is followed by a gap of LineWidth pixels (the grid line, or nothing).
// Positions are viewport pixels; indices are grid column and row numbers.
struct TGridGeometry {
    int ColCount = 2;
    int RowCount = 2;
    int LeftCol = 1;
    int TopRow = 1;
    int CellWidth = 12;
    int CellHeight = 16;
    int LineWidth = 1;
    int ViewWidth = 0;
    int ViewHeight = 0;
    int HeaderWidth = 0; // what the header numbers need; a document cell's width at least

    int ColPitch() const { return CellWidth + LineWidth; }
    int RowPitch() const { return CellHeight + LineWidth; }
    int HeaderCellWidth() const { return HeaderWidth > CellWidth ? HeaderWidth : CellWidth; }
    // The header column and the gap after it.
    int HeaderPitch() const { return HeaderCellWidth() + LineWidth; }
    // The width of a column's cells: the header's or a document cell's.
    int ColWidth(int col) const { return col == 0 ? HeaderCellWidth() : CellWidth; }

    // Left edge of a column: the header at 0, document columns from LeftCol on
    // after it. Columns scrolled out to the left give a position under the header.
    int ColX(int col) const { return col == 0 ? 0 : HeaderPitch() + (col - LeftCol) * ColPitch(); }
    int RowY(int row) const { return row == 0 ? 0 : RowPitch() + (row - TopRow) * RowPitch(); }

    // The column under x (the gap after a cell belongs to it); -1 outside the columns.
    int ColAt(int x) const { return IndexAt(x, HeaderPitch(), ColPitch(), LeftCol, ColCount); }
    int RowAt(int y) const { return IndexAt(y, RowPitch(), RowPitch(), TopRow, RowCount); }

    // How many document columns fit wholly beside the header (at least 1, so a
    // tiny viewport still pages and scrolls).
    int FitCols() const { return Fit(ViewWidth - HeaderPitch(), ColPitch(), CellWidth); }
    int FitRows() const { return Fit(ViewHeight - RowPitch(), RowPitch(), CellHeight); }

    // The last document column shown wholly from LeftCol on (at least LeftCol).
    int LastFullCol() const { return Last(LeftCol, FitCols(), ColCount); }
    int LastFullRow() const { return Last(TopRow, FitRows(), RowCount); }

    // The largest LeftCol (TopRow) worth scrolling to: the one that shows the last column.
    int MaxLeftCol() const { return MaxFirst(ColCount, FitCols()); }
    int MaxTopRow() const { return MaxFirst(RowCount, FitRows()); }

    // Right (bottom) end of the last column (row) slot, gap included.
    int GridRight() const { return ColX(ColCount - 1) + ColPitch(); }
    int GridBottom() const { return RowY(RowCount - 1) + RowPitch(); }

    // The first LeftCol that keeps `col` wholly in view, starting from `first`.
    static int ScrolledFirst(int first, int index, int fit, int maxFirst)
    {
        if (index < first)
            first = index;
        else if (index > first + fit - 1)
            first = index - fit + 1;
        return first < 1 ? 1 : (first > maxFirst ? maxFirst : first);
    }

private:
    static int IndexAt(int pos, int headerPitch, int pitch, int first, int count)
    {
        if (pos < 0)
            return -1;
        if (pos < headerPitch)
            return 0;
        int index = first + (pos - headerPitch) / pitch;
        return index < count ? index : -1;
    }
    // extent: the room after the header.
    static int Fit(int extent, int pitch, int cell)
    {
        int room = extent - cell;
        return room < 0 ? 1 : room / pitch + 1;
    }
    static int Last(int first, int fit, int count)
    {
        int last = first + fit - 1;
        return last < count - 1 ? last : count - 1;
    }
    static int MaxFirst(int count, int fit)
    {
        int first = count - fit;
        return first < 1 ? 1 : first;
    }
};
