#include "IrcText.h"

#include "CellTable.h"
#include "ColorMap.h"
#include "TextEncoding.h"

#include <algorithm>
#include <sstream>

std::string EncodeIrcText(const TGridAccess& cells, const TIRCColorMap& colors,
                          const TGridRect& block)
{
    // The block moves to the top-left corner, where the writer starts.
    const int cols = block.Right - block.Left + 1;
    const int rows = block.Bottom - block.Top + 1;
    TCellTable table;
    TIRCColorMap pairs(0, 0);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            table.SetCell(c, r, cells.Cell(block.Left + c - 1, block.Top + r - 1));
            pairs.SetPair(c, r, colors.GetPair(block.Left + c - 1, block.Top + r - 1));
        }
    }
    std::ostringstream out;
    WriteDocument(out, table, cols, rows, pairs, ETextEncoding::Utf8, "\n");
    return std::move(out).str();
}

TIrcTextBlock DecodeIrcText(std::string_view text, TDocumentLimits limits)
{
    std::istringstream in{std::string(text)};
    TCellTable table;
    TIRCColorMap pairs(0, 0);
    const auto takeRow = [&](int row, const std::string& plain) {
        int col = 1;
        for (const std::string& ch : SplitUtf8Chars(plain))
            table.SetCell(col++, row, ch);
    };
    TIrcTextBlock block;
    block.Read = ReadDocument(in, pairs, takeRow, limits, ETextEncoding::Utf8);

    // The text's rectangle is taken in as a copy takes a selection.
    table.SetSelection({1, 1, std::max(block.Read.Longest, 1), std::max(block.Read.Lines, 1)});
    block.Region.CopyFrom(table, pairs);
    return block;
}
