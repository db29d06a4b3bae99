#include "Picture.h"

#include <algorithm>

TPicture::TPicture(int cols, int rows, TCell blank)
    : FBlank(blank)
{
    Resize(cols, rows);
}

void TPicture::Resize(int cols, int rows)
{
    FCols = std::clamp(cols, 0, MaxCols);
    FRows = std::clamp(rows, 0, MaxRows);
}

void TPicture::Reset(int cols, int rows, TCell blank)
{
    FData.clear();
    FData.shrink_to_fit();
    FBlank = blank;
    Resize(cols, rows);
}

TCell TPicture::At(int col, int row) const
{
    if (row < 1 || col < 1 || static_cast<std::size_t>(row) > FData.size())
        return FBlank;
    const auto& cells = FData[static_cast<std::size_t>(row - 1)];
    if (static_cast<std::size_t>(col) > cells.size())
        return FBlank;
    return cells[static_cast<std::size_t>(col - 1)];
}

TCell* TPicture::RowForWrite(int row, int cols)
{
    if (FData.size() < static_cast<std::size_t>(row))
        FData.resize(static_cast<std::size_t>(row));
    auto& cells = FData[static_cast<std::size_t>(row - 1)];
    if (cells.size() < static_cast<std::size_t>(cols))
        cells.resize(static_cast<std::size_t>(cols), FBlank);
    return cells.data();
}

void TPicture::Set(int col, int row, const TCell& cell)
{
    if (!Inside(col, row))
        return;
    // A blank written where nothing is stored changes nothing: keep it unstored.
    if (cell == FBlank && At(col, row) == FBlank)
        return Changed({col, row, col, row});
    RowForWrite(row, col)[col - 1] = cell;
    Changed({col, row, col, row});
}

void TPicture::Fill(const TGridRect& rect, const TCell& cell)
{
    const int left = std::max(rect.Left, 1);
    const int right = std::min(rect.Right, MaxCols);
    const int top = std::max(rect.Top, 1);
    const int bottom = std::min(rect.Bottom, MaxRows);
    if (left > right || top > bottom)
        return;
    for (int row = top; row <= bottom; ++row) {
        TCell* cells = RowForWrite(row, right);
        std::fill(cells + (left - 1), cells + right, cell);
    }
    Changed({left, top, right, bottom});
}

TPicture TPicture::Copy(const TGridRect& rect) const
{
    const int cols = std::max(rect.Right - rect.Left + 1, 0);
    const int rows = std::max(rect.Bottom - rect.Top + 1, 0);
    TPicture block(cols, rows, FBlank);
    for (int r = 1; r <= block.Rows(); ++r) {
        const int row = rect.Top + r - 1;
        if (row < 1 || static_cast<std::size_t>(row) > FData.size())
            continue;
        TCell* out = block.RowForWrite(r, block.Cols());
        for (int c = 1; c <= block.Cols(); ++c)
            out[c - 1] = At(rect.Left + c - 1, row);
    }
    return block;
}

void TPicture::Paste(const TPicture& block, int col, int row)
{
    const int right = std::min(col + block.Cols() - 1, MaxCols);
    const int bottom = std::min(row + block.Rows() - 1, MaxRows);
    if (col < 1 || row < 1 || col > right || row > bottom)
        return;
    for (int r = row; r <= bottom; ++r) {
        TCell* out = RowForWrite(r, right);
        for (int c = col; c <= right; ++c)
            out[c - 1] = block.At(c - col + 1, r - row + 1);
    }
    Changed({col, row, right, bottom});
}

std::span<const TCell> TPicture::StoredRow(int row) const
{
    if (row < 1 || static_cast<std::size_t>(row) > FData.size())
        return {};
    return FData[static_cast<std::size_t>(row - 1)];
}

void TPicture::Changed(const TGridRect& rect) const
{
    if (OnChanged)
        OnChanged(rect);
}

std::size_t TPicture::Bytes() const
{
    std::size_t bytes = FData.capacity() * sizeof(std::vector<TCell>);
    for (const auto& row : FData)
        bytes += row.capacity() * sizeof(TCell);
    return bytes;
}
