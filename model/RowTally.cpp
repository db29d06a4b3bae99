/*
 * Tallies a row in two passes: first its characters, with the cells past the stored ones added in
 * one step, then, only where Windows-1252 could hold the row and would differ from ASCII, its
 * encoded bytes through a UTF-8 check.
 */
#include "RowTally.h"

#include "RowWriter.h"
#include "TextEncoding.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

void Count(char32_t ch, int times, TRowTally& tally)
{
    if (IsAsciiChar(ch))
        return;
    tally.NonAscii += times;
    if (!UnicodeToAnsi(ch))
        tally.NonAnsi += times;
}

} // namespace

TRowTally TallyRow(std::span<const TCell> stored, int cols, const TCell& blank)
{
    TRowTally tally;
    const std::size_t width = static_cast<std::size_t>(std::max(cols, 0));
    const std::span<const TCell> shown = stored.first(std::min(stored.size(), width));
    for (const TCell& cell : shown)
        Count(cell.Char, 1, tally);
    // With 10 stored cells and 80 columns the blank counts 70 times; `shown` never exceeds
    // `width`, so the subtraction cannot wrap.
    Count(blank.Char, static_cast<int>(width - shown.size()), tally);
    if (tally.NonAscii == 0 || tally.NonAnsi > 0)
        return tally;
    // The colour codes between the characters count too: they may break a
    // sequence that the characters alone would make.
    std::vector<TCell> cells(shown.begin(), shown.end());
    cells.resize(width, blank);
    TUtf8Check check;
    check.Feed(EncodeRow(cells, ETextEncoding::Ansi));
    check.Finish();
    tally.AnsiReadsAsUtf8 = check.Valid();
    return tally;
}
