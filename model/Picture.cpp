/*
 * Holds a grid of cells in which only written rows, up to their last written column, take storage;
 * whatever is not stored reads as the blank. Writers get their cells through RowForWrite, which
 * marks the row stale and gives it a new revision, and then report the area through Changed.
 * Tallies are recounted only when asked for, from the list of stale rows. A change of width or
 * blank affects every row, so it goes through MarkAllStale instead.
 */
#include "Picture.h"

#include <algorithm>
#include <atomic>

namespace {

// Revisions are unique across pictures, so a picture taken over by Assign
// never repeats a number a cache has seen.
std::uint64_t NextRevision()
{
    // The first number given is 1, so a row revision of 0 is older than any number drawn here.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

} // namespace

TPicture::TPicture(int cols, int rows, TCell blank)
    : FBlank(blank)
{
    Resize(cols, rows);
}

// Stored cells are not cut: after shrinking and growing again, the old cells are back. A new width
// makes every row tally stale, since rows are tallied over FCols; a new height affects the totals
// only.
void TPicture::Resize(int cols, int rows)
{
    const int newCols = std::clamp(cols, 0, MaxCols);
    const int newRows = std::clamp(rows, 0, MaxRows);
    if (newCols != FCols) {
        FCols = newCols;
        MarkAllStale();
    }
    if (newRows != FRows) {
        FRows = newRows;
        FTotalsStale = true;
    }
}

void TPicture::Reset(int cols, int rows, TCell blank)
{
    FData.clear();
    FData.shrink_to_fit();
    FBlank = blank;
    // Resize does nothing when the size stays the same, so the caches are renewed here in any
    // case.
    MarkAllStale();
    Resize(cols, rows);
}

// Unstored cells take the new blank at once, while stored cells keep their value even if it equals
// the old blank.
void TPicture::SetBlank(TCell blank)
{
    if (blank == FBlank)
        return;
    FBlank = blank;
    MarkAllStale();
}

void TPicture::Assign(TPicture&& other)
{
    // The other picture's tallies are for these very cells.
    other.RecountStale();
    FData = std::move(other.FData);
    other.FData.clear();
    FBlank = other.FBlank;
    FCols = other.FCols;
    FRows = other.FRows;
    FTallies = std::move(other.FTallies);
    // RecountStale has just emptied the other picture's stale list, so the tallies taken over
    // start with no row marked.
    FStale.assign(FData.size(), 0);
    FStaleRows.clear();
    FTotals = other.FTotals;
    FTotalsStale = other.FTotalsStale;
    FBlankRow = other.FBlankRow;
    FRevisions.assign(FData.size(), 0);
    FWidthRevision = NextRevision();
    other.FData.clear();
    // The other picture keeps its size and blank but has no stored rows left, so its caches are
    // rebuilt to match.
    other.MarkAllStale();
    Changed({1, 1, MaxCols, MaxRows});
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

// Needs row to be at least 1. The pointer is to column 1 and holds only until storage next
// changes; cols cells can be written through it. The caller calls Changed itself.
TCell* TPicture::RowForWrite(int row, int cols)
{
    if (FData.size() < static_cast<std::size_t>(row)) {
        const std::size_t stored = FData.size();
        FData.resize(static_cast<std::size_t>(row));
        // Totals already count an unstored row as FBlankRow, so a new row starts with that tally
        // and the next recount subtracts exactly what was added.
        FTallies.resize(FData.size(), FBlankRow);
        FStale.resize(FData.size(), 0);
        // Rows added only to reach the written one keep revision 0, so RowRevision gives the same
        // number for them as before.
        FRevisions.resize(FData.size(), 0);
        for (std::size_t i = stored; i < FData.size(); ++i)
            MarkStale(i);
    }
    MarkStale(static_cast<std::size_t>(row - 1));
    FRevisions[static_cast<std::size_t>(row - 1)] = NextRevision();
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
    // The area is limited by MaxCols and MaxRows, not by the current size, and blanks are stored
    // like other cells.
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
    if (cols == 0 || rows == 0)
        return block;
    // Rows are copied whole from storage: a block of a million cells is a
    // few memory copies, not a million lookups.
    const int lastStored = std::min(rect.Bottom, static_cast<int>(FData.size()));
    // Rows of the area above row 1 stay empty and read as blank. With Top -1 and lastStored 3
    // there are five rows, and the copying starts at the third.
    block.FData.resize(static_cast<std::size_t>(std::max(lastStored - rect.Top + 1, 0)));
    for (int row = std::max(rect.Top, 1); row <= lastStored; ++row) {
        const std::vector<TCell>& in = FData[static_cast<std::size_t>(row - 1)];
        std::vector<TCell>& out = block.FData[static_cast<std::size_t>(row - rect.Top)];
        out.reserve(static_cast<std::size_t>(cols));
        // Columns left of 1 hold the blank.
        out.resize(static_cast<std::size_t>(std::clamp(1 - rect.Left, 0, cols)), FBlank);
        const auto first = static_cast<std::size_t>(std::max(rect.Left, 1) - 1);
        const auto end = std::min(static_cast<std::size_t>(std::max(rect.Right, 0)), in.size());
        if (first < end)
            out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(first),
                       in.begin() + static_cast<std::ptrdiff_t>(end));
        out.resize(static_cast<std::size_t>(cols), FBlank);
    }
    block.MarkAllStale();
    return block;
}

void TPicture::Paste(const TPicture& block, int col, int row)
{
    const int right = std::min(col + block.Cols() - 1, MaxCols);
    const int bottom = std::min(row + block.Rows() - 1, MaxRows);
    if (col < 1 || row < 1 || col > right || row > bottom)
        return;
    const auto width = static_cast<std::size_t>(right - col + 1);
    for (int r = row; r <= bottom; ++r) {
        TCell* out = RowForWrite(r, right) + (col - 1);
        const std::span<const TCell> in = block.StoredRow(r - row + 1);
        const std::size_t stored = std::min(in.size(), width);
        std::copy_n(in.begin(), stored, out);
        // Cells the block does not store are written as its own blank, which may differ from this
        // picture's.
        std::fill(out + stored, out + width, block.FBlank);
    }
    Changed({col, row, right, bottom});
}

void TPicture::PasteOver(const TPicture& block, int col, int row)
{
    const int right = std::min(col + block.Cols() - 1, MaxCols);
    const int bottom = std::min(row + block.Rows() - 1, MaxRows);
    if (col < 1 || row < 1 || col > right || row > bottom)
        return;
    const auto width = static_cast<std::size_t>(right - col + 1);
    for (int r = row; r <= bottom; ++r) {
        TCell* out = RowForWrite(r, right) + (col - 1);
        const std::span<const TCell> in = block.StoredRow(r - row + 1);
        for (std::size_t i = 0; i < width; ++i) {
            // Unstored cells of the block count as its blank, so they too leave the cell below
            // alone when that blank is transparent.
            const TCell& cell = i < in.size() ? in[i] : block.FBlank;
            if (!IsTransparent(cell))
                out[i] = cell;
        }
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

void TPicture::MarkStale(std::size_t index)
{
    // The flag keeps a row from entering the list twice, however often it is written between
    // recounts.
    if (FStale[index])
        return;
    FStale[index] = 1;
    FStaleRows.push_back(index);
}

void TPicture::MarkAllStale()
{
    FTallies.assign(FData.size(), TRowTally{});
    FStale.assign(FData.size(), 1);
    FStaleRows.resize(FData.size());
    for (std::size_t i = 0; i < FStaleRows.size(); ++i)
        FStaleRows[i] = i;
    // Old row numbers may stay, as the new FWidthRevision is higher than all of them.
    FRevisions.resize(FData.size(), 0);
    FWidthRevision = NextRevision();
    FBlankRow = TallyRow({}, FCols, FBlank);
    FTotalsStale = true;
}

void TPicture::AddToTotals(const TRowTally& tally, int sign) const
{
    FTotals.NonAnsi += sign * tally.NonAnsi;
    FTotals.NonAscii += sign * tally.NonAscii;
    // A row counts here when it has non-ASCII characters, none of them outside ANSI, and its ANSI
    // bytes do not read as UTF-8. The same test runs for both signs, so subtracting a tally undoes
    // adding it.
    if (tally.NonAscii > 0 && tally.NonAnsi == 0 && !tally.AnsiReadsAsUtf8)
        FTotals.RowsNotUtf8 += sign;
}

void TPicture::RecountStale() const
{
    for (const std::size_t i : FStaleRows) {
        const TRowTally tally = TallyRow(FData[i], FCols, FBlank);
        // Totals kept step by step cover the rows within the size only.
        const bool counted = !FTotalsStale && i < static_cast<std::size_t>(FRows);
        // The old tally must leave the totals before it is overwritten. A row going from 4
        // NonAscii to 1 changes the total by -4 and +1.
        if (counted)
            AddToTotals(FTallies[i], -1);
        FTallies[i] = tally;
        if (counted)
            AddToTotals(tally, +1);
        FStale[i] = 0;
    }
    FStaleRows.clear();
    if (!FTotalsStale)
        return;
    FTotals = {};
    const std::size_t within = std::min(FTallies.size(), static_cast<std::size_t>(FRows));
    for (std::size_t i = 0; i < within; ++i)
        AddToTotals(FTallies[i], +1);
    // Rows within the size but not stored count as blank rows: with FRows 5 and three rows stored,
    // FBlankRow is added twice.
    for (std::size_t i = within; i < static_cast<std::size_t>(FRows); ++i)
        AddToTotals(FBlankRow, +1);
    FTotalsStale = false;
}

const TPictureTally& TPicture::Tally() const
{
    RecountStale();
    return FTotals;
}

const TRowTally& TPicture::RowTallyOf(int row) const
{
    RecountStale();
    if (row < 1 || static_cast<std::size_t>(row) > FTallies.size())
        return FBlankRow;
    return FTallies[static_cast<std::size_t>(row - 1)];
}

std::uint64_t TPicture::RowRevision(int row) const
{
    if (row < 1 || static_cast<std::size_t>(row) > FRevisions.size())
        return FWidthRevision;
    // The later of the row's own write and the last change to the whole picture counts: 7 and 9
    // give 9, and a write numbered 12 then gives 12.
    return std::max(FRevisions[static_cast<std::size_t>(row - 1)], FWidthRevision);
}
