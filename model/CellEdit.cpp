#include "CellEdit.h"

#include "ColorMap.h"

void TCellEdit::Watch(const TGridAccess& cells, const TIRCColorMap& colors, int col, int row)
{
    if (!FWatched.emplace(col, row).second)
        return;
    TChange change;
    change.Col = col;
    change.Row = row;
    change.TextBefore = Keep(cells.Cell(col, row));
    change.PairBefore = colors.GetPair(col, row);
    FChanges.push_back(change);
}

void TCellEdit::Watch(const TGridAccess& cells, const TIRCColorMap& colors, const TGridRect& rect)
{
    for (int row = rect.Top; row <= rect.Bottom; ++row)
        for (int col = rect.Left; col <= rect.Right; ++col)
            Watch(cells, colors, col, row);
}

void TCellEdit::Finish(const TGridAccess& cells, const TIRCColorMap& colors)
{
    // The pool is built anew, so the texts of unchanged cells cost nothing.
    std::string watchedTexts;
    watchedTexts.swap(FTexts);
    const auto watchedText = [&](TText t) {
        return std::string_view(watchedTexts).substr(t.Offset, t.Length);
    };
    std::size_t kept = 0;
    for (TChange change : FChanges) {
        const std::string after = cells.Cell(change.Col, change.Row);
        const std::string_view before = watchedText(change.TextBefore);
        change.PairAfter = colors.GetPair(change.Col, change.Row);
        if (after == before && change.PairAfter == change.PairBefore)
            continue;
        change.TextBefore = Keep(before);
        change.TextAfter = Keep(after);
        FChanges[kept++] = change;
    }
    FChanges.resize(kept);
    FChanges.shrink_to_fit();
    FTexts.shrink_to_fit();
    FWatched.clear();
}

void TCellEdit::Undo(TGridAccess& cells, TIRCColorMap& colors) const
{
    for (auto it = FChanges.rbegin(); it != FChanges.rend(); ++it)
        Write(cells, colors, it->Col, it->Row, TextOf(it->TextBefore), it->PairBefore);
}

void TCellEdit::Redo(TGridAccess& cells, TIRCColorMap& colors) const
{
    for (const TChange& change : FChanges)
        Write(cells, colors, change.Col, change.Row, TextOf(change.TextAfter), change.PairAfter);
}

void TCellEdit::Append(const TCellEdit& later)
{
    for (const TChange& next : later.FChanges) {
        const std::string_view after = later.TextOf(next.TextAfter);
        if (const TChange* known = Find(next.Col, next.Row)) {
            auto& change = FChanges[static_cast<std::size_t>(known - FChanges.data())];
            change.TextAfter = Keep(after);
            change.PairAfter = next.PairAfter;
        } else {
            TChange change = next;
            change.TextBefore = Keep(later.TextOf(next.TextBefore));
            change.TextAfter = Keep(after);
            FChanges.push_back(change);
        }
    }
}

std::size_t TCellEdit::Bytes() const
{
    return FChanges.capacity() * sizeof(TChange) + FTexts.capacity();
}

TCellEdit::TText TCellEdit::Keep(std::string_view text)
{
    const TText kept{static_cast<std::uint32_t>(FTexts.size()),
                     static_cast<std::uint32_t>(text.size())};
    FTexts.append(text);
    return kept;
}

std::string_view TCellEdit::TextOf(TText text) const
{
    return std::string_view(FTexts).substr(text.Offset, text.Length);
}

const TCellEdit::TChange* TCellEdit::Find(int col, int row) const
{
    for (const TChange& change : FChanges)
        if (change.Col == col && change.Row == row)
            return &change;
    return nullptr;
}

void TCellEdit::Write(TGridAccess& cells, TIRCColorMap& colors, int col, int row,
                      std::string_view text, unsigned char pair)
{
    cells.SetCell(col, row, std::string(text));
    colors.SetPair(col, row, pair);
}
