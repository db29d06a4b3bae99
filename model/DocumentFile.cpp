#include "DocumentFile.h"

#include "InOutError.h"
#include "LineDecoder.h"
#include "LineReader.h"

#include <algorithm>
#include <vector>

namespace {

// Feeds one line's pieces to the decoder, leaving out a byte-order mark at
// the start when asked to.
void FeedLine(TLineReader& reader, TLineDecoder& decoder, bool skipByteOrderMark)
{
    std::string_view piece;
    while (reader.NextPiece(piece)) {
        if (skipByteOrderMark && piece.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
            piece.remove_prefix(Utf8ByteOrderMark.size());
        skipByteOrderMark = false;
        decoder.Feed(piece);
    }
    decoder.Finish();
}

} // namespace

TReadResult ReadDocument(std::istream& in, TIRCColorMap& colors,
                         const std::function<void(int row, const std::string& plain)>& onRow,
                         TDocumentLimits limits, ETextEncoding encoding)
{
    const int maxCols = std::max(limits.MaxCols, 0);
    const int maxRows = std::max(limits.MaxRows, 0);
    TReadResult result;
    TLineReader reader(in);
    std::string plain;
    plain.reserve(static_cast<std::size_t>(std::min(maxCols, 4096)) * 4);
    // Lines beyond the kept ones are decoded into row 0 of a map of their own,
    // only to learn the picture's real size.
    TIRCColorMap uncounted(0, 0);
    for (long long r = 1; reader.NextLine(); ++r) {
        const bool kept = r <= maxRows;
        if (kept)
            colors.SetRowCount(static_cast<int>(r));
        TLineDecoder decoder(kept ? colors : uncounted, kept ? static_cast<int>(r) : 0, plain,
                             kept ? maxCols : 0, encoding);
        FeedLine(reader, decoder, r == 1 && encoding == ETextEncoding::Utf8);
        result.TotalLines = r;
        result.TotalLongest = std::max(result.TotalLongest, decoder.Columns());
        result.Replaced = result.Replaced || decoder.Replaced();
        if (!kept || decoder.Dropped())
            result.Truncated = true;
        if (!kept)
            continue;
        onRow(static_cast<int>(r), plain);
        result.Lines = static_cast<int>(r);
        result.Longest =
            std::max(result.Longest, static_cast<int>(std::min<long long>(decoder.Columns(), maxCols)));
    }
    return result;
}

namespace {

// The row's text: every cell's text, an empty cell as one space.
void RowText(const TGridAccess& cells, int docCols, int r, std::string& text)
{
    text.clear();
    text.reserve(static_cast<std::size_t>(std::max(docCols, 0)));
    for (int c = 1; c <= docCols; ++c) {
        const std::string cell = cells.Cell(c, r);
        if (cell.empty())
            text += ' ';
        else
            text += cell;
    }
}

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

bool FitsAnsi(const std::vector<std::string>& texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const std::string& text) {
        return IsAscii(text) || Utf8ToAnsi(text).has_value();
    });
}

} // namespace

bool FitsAnsi(const TGridAccess& cells, int docCols, int docRows)
{
    std::vector<std::string> texts(static_cast<std::size_t>(std::max(docRows, 0)));
    for (int r = 1; r <= docRows; ++r)
        RowText(cells, docCols, r, texts[static_cast<std::size_t>(r - 1)]);
    return FitsAnsi(texts);
}

ETextEncoding WriteDocument(std::ostream& out, const TGridAccess& cells, int docCols, int docRows,
                            const TIRCColorMap& colors, ETextEncoding preferred,
                            std::string_view lineEnd)
{
    std::vector<std::string> texts(static_cast<std::size_t>(std::max(docRows, 0)));
    for (int r = 1; r <= docRows; ++r)
        RowText(cells, docCols, r, texts[static_cast<std::size_t>(r - 1)]);
    const ETextEncoding encoding = preferred == ETextEncoding::Ansi && FitsAnsi(texts)
                                       ? ETextEncoding::Ansi
                                       : ETextEncoding::Utf8;
    for (int r = 1; r <= docRows; ++r) {
        const std::string& text = texts[static_cast<std::size_t>(r - 1)];
        std::string line = colors.EncodeLine(text, r);
        if (encoding == ETextEncoding::Ansi && !IsAscii(text))
            line = *Utf8ToAnsi(line); // checked above: codes and fences are ASCII
        else if (r == 1 && line.starts_with(Utf8ByteOrderMark))
            line.insert(0, Utf8ByteOrderMark); // a reader drops one: the cell's own must stay
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.write(lineEnd.data(), static_cast<std::streamsize>(lineEnd.size()));
        if (!out)
            throw EInOutError("I/O error: the file could not be written");
    }
    out.flush();
    if (!out)
        throw EInOutError("I/O error: the file could not be written");
    return encoding;
}
