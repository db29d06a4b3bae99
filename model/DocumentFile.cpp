#include "DocumentFile.h"

#include "InOutError.h"
#include "LineDecoder.h"
#include "LineReader.h"

#include <algorithm>

TReadResult ReadDocument(std::istream& in, TIRCColorMap& colors,
                         const std::function<void(int row, const std::string& plain)>& onRow,
                         TDocumentLimits limits)
{
    const int maxCols = std::max(limits.MaxCols, 0);
    const int maxRows = std::max(limits.MaxRows, 0);
    TReadResult result;
    TLineReader reader(in);
    std::string plain;
    plain.reserve(static_cast<std::size_t>(std::min(maxCols, 4096)));
    for (int r = 1; reader.NextLine(); ++r) {
        if (r > maxRows) {
            result.Truncated = true;
            break;
        }
        colors.SetRowCount(r);
        TLineDecoder decoder(colors, r, plain, maxCols);
        std::string_view piece;
        while (reader.NextPiece(piece))
            decoder.Feed(piece);
        decoder.Finish();
        if (decoder.Dropped())
            result.Truncated = true;
        onRow(r, plain);
        result.Lines = r;
        result.Longest = std::max(result.Longest, static_cast<int>(plain.size()));
    }
    return result;
}

void WriteDocument(std::ostream& out, const TGridAccess& cells, int docCols, int docRows,
                   const TIRCColorMap& colors, std::string_view lineEnd)
{
    std::string text;
    for (int r = 1; r <= docRows; ++r) {
        text.clear();
        for (int c = 1; c <= docCols; ++c) {
            const std::string cell = cells.Cell(c, r);
            if (cell.empty())
                text += ' ';
            else
                text += cell;
        }
        const std::string line = colors.EncodeLine(text, r);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.write(lineEnd.data(), static_cast<std::streamsize>(lineEnd.size()));
        if (!out)
            throw EInOutError("I/O error: the file could not be written");
    }
    out.flush();
    if (!out)
        throw EInOutError("I/O error: the file could not be written");
}
