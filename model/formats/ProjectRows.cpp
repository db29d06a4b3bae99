#include "ProjectRows.h"

#include "PictureDecoder.h"
#include "RowWriter.h"

#include <cstdio>
#include <vector>

namespace {

// Columns counted from 1, both ends included.
struct TRange {
    int Left = 0;
    int Right = 0;
};

// Columns have to arrive in rising order: 3, 4, 5, 9 gives 3-5 and 9.
void AddColumn(std::vector<TRange>& ranges, int col)
{
    if (!ranges.empty() && ranges.back().Right == col - 1)
        ranges.back().Right = col;
    else
        ranges.push_back({col, col});
}

void AppendRanges(std::string& out, const char* keyword, int row, const std::vector<TRange>& ranges)
{
    // The reader refuses such a line without ranges, so none is written.
    if (ranges.empty())
        return;
    out += keyword;
    out += ' ';
    out += std::to_string(row);
    for (const TRange& range : ranges) {
        out += ' ';
        out += std::to_string(range.Left);
        if (range.Right != range.Left) {
            out += '-';
            out += std::to_string(range.Right);
        }
    }
    out += '\n';
}

std::vector<TCell> Decoded(const std::string& text)
{
    // One column wider than the widest picture, so a surplus cell shows up as a difference and is
    // not dropped.
    TPictureDecoder decoder(TPicture::MaxCols + 1, ETextEncoding::Utf8);
    decoder.Start();
    decoder.Feed(text);
    decoder.Finish();
    return std::move(decoder.Cells());
}

} // namespace

bool NeedsCellLine(char32_t ch)
{
    // Controls could end the line or act as IRC formatting, and surrogates have no UTF-8 form.
    return ch < 0x20 || ch == 0x7F || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF;
}

std::string CellWords(const TCell& cell)
{
    // Even the largest unsigned values need just 33 characters with the NUL.
    char text[40];
    std::snprintf(text, sizeof text, "U+%04X %u %u", static_cast<unsigned>(cell.Char),
                  static_cast<unsigned>(cell.Font), static_cast<unsigned>(cell.Back));
    return text;
}

void AppendLayerRows(const TPicture& cells, std::string& out)
{
    const TCell blank = cells.Blank();
    std::vector<TCell> text;
    std::vector<TRange> transparent;
    std::vector<TRange> empty;
    std::vector<int> special;
    for (int row = 1; row <= std::min(cells.Rows(), cells.StoredRows()); ++row) {
        const std::span<const TCell> stored = cells.StoredRow(row);
        int last = std::min(static_cast<int>(stored.size()), cells.Cols());
        // Trailing blanks are left out because the reader starts from the fill; blanks between
        // other cells stay in the text.
        while (last > 0 && stored[static_cast<std::size_t>(last - 1)] == blank)
            --last;
        if (last == 0)
            continue;
        text.clear();
        transparent.clear();
        empty.clear();
        special.clear();
        // The text carries a space in the colours in force where it cannot
        // carry the cell; the lines after the row say what stands there.
        for (int col = 1; col <= last; ++col) {
            const TCell cell = stored[static_cast<std::size_t>(col - 1)];
            if (IsTransparent(cell)) {
                // Repeating the colours before it spares the text a colour change for a cell whose
                // colours do not count.
                const TCell before = text.empty() ? TCell{U' ', DefaultColor, DefaultColor} : text.back();
                text.push_back({U' ', before.Font, before.Back});
                AddColumn(transparent, col);
            } else if (cell.Char == 0) {
                // The colours go into the text because an "empty" line restores the character
                // alone.
                text.push_back({U' ', cell.Font, cell.Back});
                AddColumn(empty, col);
            } else if (NeedsCellLine(cell.Char)) {
                text.push_back({U' ', cell.Font, cell.Back});
                special.push_back(col);
            } else {
                text.push_back(cell);
            }
        }
        std::string line = EncodeRow(text, ETextEncoding::Utf8);
        if (Decoded(line) != text) {
            // Never expected; the cells are then all written one by one.
            line.clear();
            // Empty columns become U+0000 "cell" lines here, since without the row text their
            // colours would be lost. Transparent ranges need no text and stay.
            empty.clear();
            special.clear();
            for (int col = 1; col <= last; ++col)
                if (!IsTransparent(stored[static_cast<std::size_t>(col - 1)]))
                    special.push_back(col);
        }
        if (!line.empty()) {
            out += "row ";
            out += std::to_string(row);
            out += ' ';
            out += line;
            out += '\n';
        }
        AppendRanges(out, "transparent", row, transparent);
        AppendRanges(out, "empty", row, empty);
        for (const int col : special) {
            out += "cell ";
            out += std::to_string(row);
            out += ' ';
            out += std::to_string(col);
            out += ' ';
            out += CellWords(stored[static_cast<std::size_t>(col - 1)]);
            out += '\n';
        }
    }
}
