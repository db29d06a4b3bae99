/*
 * Keeps lists of cell runs sorted, joined and cut, so that large areas can be handled without
 * listing their cells. SpansHold relies on the order and the lack of overlap that NormalizeSpans
 * sets up.
 */
#include "tools/Spans.h"

#include <algorithm>

void NormalizeSpans(TSpans& spans)
{
    // Empty spans go first, so they can't take part in the joining below.
    std::erase_if(spans, [](const TSpan& s) { return s.Right < s.Left; });
    std::sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) {
        return a.Row != b.Row ? a.Row < b.Row : a.Left < b.Left;
    });
    std::size_t kept = 0;
    for (const TSpan& span : spans) {
        // Joins in place: kept never passes the span being read, so nothing unread is overwritten.
        // Touching runs join too: 1 to 3 and 4 to 6 become 1 to 6.
        TSpan& last = spans[kept > 0 ? kept - 1 : 0];
        if (kept > 0 && last.Row == span.Row && span.Left <= last.Right + 1)
            last.Right = std::max(last.Right, span.Right);
        else
            spans[kept++] = span;
    }
    spans.resize(kept);
}

void ClipSpans(TSpans& spans, const TGridRect& rect)
{
    for (TSpan& span : spans) {
        if (span.Row < rect.Top || span.Row > rect.Bottom) {
            // Makes the span empty, so the erase below drops it.
            span.Right = span.Left - 1;
            continue;
        }
        span.Left = std::max(span.Left, rect.Left);
        span.Right = std::min(span.Right, rect.Right);
    }
    std::erase_if(spans, [](const TSpan& s) { return s.Right < s.Left; });
}

std::size_t SpanCells(const TSpans& spans)
{
    std::size_t cells = 0;
    // An empty span may have a negative width, which would wrap around in the unsigned sum.
    for (const TSpan& span : spans)
        cells += static_cast<std::size_t>(std::max(span.Width(), 0));
    return cells;
}

std::vector<TCellPos> CellsOf(const TSpans& spans)
{
    std::vector<TCellPos> cells;
    cells.reserve(SpanCells(spans));
    for (const TSpan& span : spans)
        for (int col = span.Left; col <= span.Right; ++col)
            cells.push_back({col, span.Row});
    return cells;
}

bool SpansHold(const TSpans& spans, int col, int row)
{
    // The first span that starts after the cell; the one before it may hold it.
    auto after = std::upper_bound(spans.begin(), spans.end(), TSpan{row, col, col},
                                  [](const TSpan& a, const TSpan& b) {
                                      return a.Row != b.Row ? a.Row < b.Row : a.Left < b.Left;
                                  });
    if (after == spans.begin())
        return false;
    // With runs 1 to 3 and 7 to 9 in the row, column 5 finds the first run, which ends before it,
    // so the answer is false.
    const TSpan& span = *(after - 1);
    return span.Row == row && span.Left <= col && col <= span.Right;
}
