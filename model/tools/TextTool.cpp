/*
 * Types text into the picture at a cursor that exists from a press until Escape or leaving the
 * tool. Type saves the old cells in FOriginal before it writes, and Erase puts them back from
 * there. OnKey does nothing without a cursor, which lets Type, Erase and MoveTo use it unchecked.
 * Writes gather in the record until OnLeave closes the step.
 */
#include "tools/TextTool.h"

#include "Picture.h"

#include <algorithm>

namespace {

// Characters that take a cell: not the C0 and C1 controls nor DEL.
bool Printable(char32_t ch)
{
    return ch >= 0x20 && !(ch >= 0x7F && ch <= 0x9F) && ch <= 0x10FFFF;
}

} // namespace

void TTextTool::OnPress(TCellPos cell, TToolModifiers)
{
    if (!Inside(cell))
        return;
    // The saved cells and the record are kept, so text typed after a second press joins the same
    // step.
    FCursor = cell;
    FStartCol = cell.Col;
}

void TTextTool::MoveTo(int col, int row)
{
    // The cursor may stand one past the last column, where typing stops.
    FCursor = TCellPos{std::clamp(col, 1, std::max(Picture().Cols(), 1) + 1),
                       std::clamp(row, 1, std::max(Picture().Rows(), 1))};
}

void TTextTool::Type(char32_t ch)
{
    // A cursor one past the last column is outside the picture, so typing there does nothing.
    if (!Printable(ch) || !Inside(*FCursor))
        return;
    const TCell cell{ch, Context().Current.Font, Context().Current.Back};
    // Must run before the write. try_emplace keeps the first entry, so typing twice on a cell
    // still remembers what it held at the start.
    for (const TCellPos& place : MirroredCells(*FCursor, Picture().Cols(), Picture().Rows(), Context().Mirror))
        if (Inside(place))
            FOriginal.try_emplace({place.Col, place.Row}, Picture().At(place.Col, place.Row));
    Write(*FCursor, cell);
    MoveTo(FCursor->Col + 1, FCursor->Row);
}

void TTextTool::Erase()
{
    if (FCursor->Col <= 1)
        return;
    MoveTo(FCursor->Col - 1, FCursor->Row);
    for (const TCellPos& place : MirroredCells(*FCursor, Picture().Cols(), Picture().Rows(), Context().Mirror)) {
        // Cells not typed over in this use have no entry and stay as they are; the cursor still
        // moves back.
        const auto original = FOriginal.find({place.Col, place.Row});
        if (original != FOriginal.end())
            FRecord.Write(Picture(), place.Col, place.Row, original->second);
    }
}

void TTextTool::OnKey(TToolKey key)
{
    if (!FCursor)
        return;
    switch (key.Kind) {
    case TToolKeyKind::Escape:
        OnLeave();
        break;
    case TToolKeyKind::Backspace:
        Erase();
        break;
    case TToolKeyKind::Enter:
        // On the last row MoveTo holds the row, so just the column goes back to the start.
        MoveTo(FStartCol, FCursor->Row + 1);
        break;
    case TToolKeyKind::Left:
        MoveTo(FCursor->Col - 1, FCursor->Row);
        break;
    case TToolKeyKind::Right:
        MoveTo(FCursor->Col + 1, FCursor->Row);
        break;
    case TToolKeyKind::Up:
        MoveTo(FCursor->Col, FCursor->Row - 1);
        break;
    case TToolKeyKind::Down:
        MoveTo(FCursor->Col, FCursor->Row + 1);
        break;
    case TToolKeyKind::Char:
        Type(key.Char);
        break;
    }
}

void TTextTool::OnLeave()
{
    FCursor.reset();
    FOriginal.clear();
    EndUse();
}
