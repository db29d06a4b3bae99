#include "DocumentFile.h"

#include "FileEncoding.h"
#include "InOutError.h"
#include "LineReader.h"
#include "PictureDecoder.h"
#include "RowWriter.h"

#include <algorithm>

namespace {

// Asked after every this many bytes, so a cancel is never far away.
constexpr std::uint64_t ProgressStep = 1 << 20;

} // namespace

TReadResult ReadDocument(std::istream& in, TPicture& picture, TDocumentLimits limits,
                         ETextEncoding encoding, const TReadProgress& progress)
{
    const int maxCols = std::clamp(limits.MaxCols, 0, TPicture::MaxCols);
    const int maxRows = std::clamp(limits.MaxRows, 0, TPicture::MaxRows);
    TPicture& read = picture;
    read.Reset(0, 0, ReadBlank);
    TReadResult result;
    TLineReader reader(in);
    TPictureDecoder decoder(maxCols, encoding);
    TPictureDecoder counter(0, encoding); // lines beyond the kept ones are only counted
    std::uint64_t bytes = 0;
    std::uint64_t nextReport = ProgressStep;
    // Asked between pieces too, so that a single long line can be cancelled.
    const auto report = [&] {
        if (progress && bytes >= nextReport) {
            nextReport = bytes + ProgressStep;
            if (!progress(bytes))
                throw EReadCancelled{};
        }
    };
    for (long long r = 1; reader.NextLine(); ++r) {
        const bool kept = r <= maxRows;
        TPictureDecoder& lineDecoder = kept ? decoder : counter;
        lineDecoder.Start();
        bool skipByteOrderMark = r == 1 && encoding == ETextEncoding::Utf8;
        std::string_view piece;
        while (reader.NextPiece(piece)) {
            bytes += piece.size() + 1;
            if (skipByteOrderMark && piece.starts_with(Utf8ByteOrderMark))
                piece.remove_prefix(Utf8ByteOrderMark.size());
            skipByteOrderMark = false;
            lineDecoder.Feed(piece);
            report();
        }
        lineDecoder.Finish();
        result.TotalLines = r;
        result.TotalLongest = std::max(result.TotalLongest, lineDecoder.Columns());
        if (kept) {
            if (decoder.Dropped())
                result.Truncated = true;
            std::vector<TCell>& cells = decoder.Cells();
            result.Longest = std::max(result.Longest, static_cast<int>(cells.size()));
            if (!cells.empty())
                std::copy(cells.begin(), cells.end(), read.RowForWrite(static_cast<int>(r),
                                                                       static_cast<int>(cells.size())));
            result.Lines = static_cast<int>(r);
        } else {
            result.Truncated = true;
        }
        report();
    }
    read.Resize(result.Longest, result.Lines);
    return result;
}

bool FitsAnsi(const TPicture& picture)
{
    return picture.Tally().NonAnsi == 0;
}

bool AllAscii(const TPicture& picture)
{
    return picture.Tally().NonAscii == 0;
}

namespace {

// One row as WriteDocument writes it, its line end aside, into line.
void WriteRow(const TPicture& picture, int row, ETextEncoding encoding, std::vector<TCell>& cells,
              std::string& line)
{
    cells.resize(static_cast<std::size_t>(picture.Cols()));
    for (int c = 1; c <= picture.Cols(); ++c)
        cells[static_cast<std::size_t>(c - 1)] = picture.At(c, row);
    line.clear();
    // A reader drops a byte-order mark at the start: a cell holding that
    // very character is written after one of its own.
    if (row == 1 && encoding == ETextEncoding::Utf8 && !cells.empty() && cells[0].Char == 0xFEFF &&
        cells[0].Font == DefaultColor && cells[0].Back == DefaultColor)
        line += Utf8ByteOrderMark;
    EncodeRow(cells, line, encoding);
}

} // namespace

ETextEncoding EncodingToSave(const TPicture& picture, ETextEncoding preferred)
{
    // The picture keeps its tallies up to date: nothing here reads more than
    // the first row, however large the picture.
    const TPictureTally& tally = picture.Tally();
    if (preferred == ETextEncoding::Utf8 || tally.NonAnsi > 0)
        return ETextEncoding::Utf8;
    // ASCII reads back as itself whatever the reader guesses.
    if (tally.NonAscii == 0)
        return ETextEncoding::Ansi;
    // The reading of DetectFileEncoding: a byte-order mark at the start
    // decides, else bytes that are UTF-8 on every line are taken for it.
    std::vector<TCell> cells;
    std::string first;
    WriteRow(picture, 1, ETextEncoding::Ansi, cells, first);
    if (first.starts_with("\xFF\xFE") || first.starts_with("\xFE\xFF") || first.starts_with(Utf8ByteOrderMark))
        return ETextEncoding::Utf8;
    return tally.RowsNotUtf8 > 0 ? ETextEncoding::Ansi : ETextEncoding::Utf8;
}

int SavedRowBytes(const TPicture& picture, int row, ETextEncoding encoding)
{
    if (row < 1 || row > picture.Rows())
        return 0;
    std::vector<TCell> cells;
    std::string line;
    WriteRow(picture, row, encoding, cells, line);
    return static_cast<int>(line.size());
}

ETextEncoding WriteDocument(std::ostream& out, const TPicture& picture, ETextEncoding preferred,
                            std::string_view lineEnd)
{
    const ETextEncoding encoding = preferred == ETextEncoding::Ansi && FitsAnsi(picture)
                                       ? ETextEncoding::Ansi
                                       : ETextEncoding::Utf8;
    std::vector<TCell> cells;
    std::string line;
    for (int r = 1; r <= picture.Rows(); ++r) {
        WriteRow(picture, r, encoding, cells, line);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.write(lineEnd.data(), static_cast<std::streamsize>(lineEnd.size()));
        if (!out)
            throw EInOutError("Errore di I/O: il file non si può scrivere");
    }
    out.flush();
    if (!out)
        throw EInOutError("Errore di I/O: il file non si può scrivere");
    return encoding;
}

void AppendSavedRow(std::string& out, const TPicture& picture, int row, ETextEncoding encoding,
                    std::string_view lineEnd)
{
    std::vector<TCell> cells;
    std::string line;
    WriteRow(picture, row, encoding, cells, line);
    out += line;
    out += lineEnd;
}
