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

namespace {

// Whether every character of the picture's cells within its size passes the
// test; cells never written hold the blank. Reads the stored rows directly:
// the editor asks at every step of a picture of millions of cells.
template <typename TCharTest>
bool EveryChar(const TPicture& picture, TCharTest test)
{
    const auto cols = static_cast<std::size_t>(picture.Cols());
    const bool blankPasses = test(picture.Blank().Char);
    for (int r = 1; r <= picture.Rows(); ++r) {
        const std::span<const TCell> row = picture.StoredRow(r);
        if (row.size() < cols && !blankPasses)
            return false;
        for (const TCell& cell : row.first(std::min(row.size(), cols)))
            if (!test(cell.Char))
                return false;
    }
    return true;
}

} // namespace

bool FitsAnsi(const TPicture& picture)
{
    return EveryChar(picture, [](char32_t ch) { return ch < 0x80 || UnicodeToAnsi(ch); });
}

bool AllAscii(const TPicture& picture)
{
    return EveryChar(picture, [](char32_t ch) { return ch < 0x80; });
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
    if (preferred == ETextEncoding::Utf8 || !FitsAnsi(picture))
        return ETextEncoding::Utf8;
    // ASCII reads back as itself whatever the reader guesses.
    if (AllAscii(picture))
        return ETextEncoding::Ansi;
    // The same reading as DetectFileEncoding, row by row as they would be
    // written, stopping once the bytes can only be Windows-1252.
    TUtf8Check check;
    std::string head;
    std::vector<TCell> cells;
    std::string line;
    for (int r = 1; r <= picture.Rows(); ++r) {
        WriteRow(picture, r, ETextEncoding::Ansi, cells, line);
        line += "\r\n";
        if (head.size() < 2)
            head += line.substr(0, 2 - head.size());
        if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
            return ETextEncoding::Utf8;
        check.Feed(line);
        if (!check.Valid() && check.Seen() >= 3 && !check.StartsWithByteOrderMark())
            return ETextEncoding::Ansi;
    }
    check.Finish();
    return DetectFileEncoding(head, check) == EFileEncoding::Ansi ? ETextEncoding::Ansi : ETextEncoding::Utf8;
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
            throw EInOutError("I/O error: the file could not be written");
    }
    out.flush();
    if (!out)
        throw EInOutError("I/O error: the file could not be written");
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
