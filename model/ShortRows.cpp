#include "ShortRows.h"

#include "DocumentFile.h"
#include "Pixels.h"
#include "RowWriter.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// The bytes a code and character take for `cell` after `before` and the
// code `after` then needs: only the cells next to a rewritten one change
// what the writer puts down, so comparing these spans compares whole rows.
std::size_t SpanBytes(const TCell* before, const TCell& cell, const TCell* after)
{
    std::array<TCell, 3> cells{};
    std::size_t count = 0;
    if (before)
        cells[count++] = *before;
    cells[count++] = cell;
    if (after)
        cells[count++] = *after;
    return EncodeRow(std::span<const TCell>(cells.data(), count)).size();
}

} // namespace

bool IsOneColourBlock(const TCell& cell)
{
    return cell.Char == FullBlock && cell.Font == cell.Back && cell.Back < DefaultColor;
}

std::vector<TCell> ShorterRow(std::span<const TCell> row)
{
    std::vector<TCell> shorter(row.begin(), row.end());
    // The blocks at the end of what is written stay: a trailing space may be dropped.
    std::size_t end = shorter.size();
    while (end > 0 && shorter[end - 1].Char == 0 && shorter[end - 1].Font == DefaultColor &&
           shorter[end - 1].Back == DefaultColor)
        --end;
    while (end > 0 && IsOneColourBlock(shorter[end - 1]))
        --end;
    for (std::size_t i = 0; i < end; ++i) {
        const TCell block = shorter[i];
        if (!IsOneColourBlock(block))
            continue;
        const TCell* before = i > 0 ? &shorter[i - 1] : nullptr;
        const TCell* after = i + 1 < shorter.size() ? &shorter[i + 1] : nullptr;
        // The space's font never shows: the one beside it that costs least.
        TCell best = block;
        std::size_t bestBytes = SpanBytes(before, block, after);
        for (const std::uint8_t font : {before ? before->Font : block.Back, after ? after->Font : block.Back, block.Back}) {
            const TCell space{U' ', font, block.Back};
            const std::size_t bytes = SpanBytes(before, space, after);
            if (bytes < bestBytes) {
                best = space;
                bestBytes = bytes;
            }
        }
        shorter[i] = best;
    }
    // Each step was shorter locally; the whole row is checked all the same.
    if (EncodeRow(shorter).size() > EncodeRow(row).size())
        return {row.begin(), row.end()};
    return shorter;
}

int ShortenRows(TPicture& picture)
{
    int changed = 0;
    std::vector<TCell> cells;
    for (int r = 1; r <= picture.Rows(); ++r) {
        cells.resize(static_cast<std::size_t>(picture.Cols()));
        bool any = false;
        for (int c = 1; c <= picture.Cols(); ++c) {
            cells[static_cast<std::size_t>(c - 1)] = picture.At(c, r);
            any = any || IsOneColourBlock(cells[static_cast<std::size_t>(c - 1)]);
        }
        if (!any)
            continue;
        const std::vector<TCell> shorter = ShorterRow(cells);
        for (int c = 1; c <= picture.Cols(); ++c) {
            const TCell& cell = shorter[static_cast<std::size_t>(c - 1)];
            if (cell != cells[static_cast<std::size_t>(c - 1)]) {
                picture.Set(c, r, cell);
                ++changed;
            }
        }
    }
    return changed;
}

int LongestRowBytes(const TPicture& picture)
{
    int longest = 0;
    for (int r = 1; r <= picture.Rows(); ++r)
        longest = std::max(longest, SavedRowBytes(picture, r, ETextEncoding::Utf8));
    return longest;
}

int WidestFittingWidth(int chosen, int limit, const std::function<int(int width)>& longestRowAt)
{
    if (chosen < 1)
        return 0;
    if (longestRowAt(chosen) <= limit)
        return chosen;
    // The widest that fits lies in [low, high): low fits (0 standing for none), high does not.
    int low = 0, high = chosen;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (longestRowAt(middle) <= limit ? low : high) = middle;
    }
    constexpr int LookAbove = 3;
    for (int width = std::min(chosen - 1, low + LookAbove); width > low; --width)
        if (longestRowAt(width) <= limit)
            return width;
    return low;
}
