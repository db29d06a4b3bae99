/*
 * Reads a document file in up to three passes over one reader, each begun by opening the file
 * again at its first byte: a probe for binary content, a search for the encoding when none is
 * given, and the read of the cells through a decoding stream. The reader's stored error is checked
 * after each pass, because a failed read looks like a plain end of file to whoever consumes the
 * stream.
 */
#include "DocumentRead.h"

#include "DecodedStream.h"
#include "FileErrors.h"
#include "FileReader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t TextProbe = 64 * 1024;

// The first bytes of the file, to tell text from anything else.
std::string Head(TFileReader& file)
{
    // A 10-byte file shrinks the head from 65536 bytes to 10; the short read also leaves the
    // stream failed, which opening again clears.
    std::string head(TextProbe, '\0');
    file.Stream().read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.Stream().gcount(), 0)));
    return head;
}

} // namespace

std::uint64_t FileSize(const QString& name)
{
    return static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(name).size(), 0));
}

TDocumentRead ReadDocumentFile(const QString& name, std::optional<EFileEncoding> encoding, bool refuseBinary,
                               const TReadPasses& progress)
{
    const auto pass = [&](std::uint64_t before) { return progress ? progress(before) : TReadProgress(); };
    TFileReader file;
    const auto open = [&] {
        if (const int error = file.Open(name))
            RaiseInOutError(name, error);
    };
    const auto checkRead = [&] {
        if (file.ReadError() != 0)
            RaiseInOutError(name, file.ReadError());
    };
    open();
    if (refuseBinary) {
        const std::string head = Head(file);
        checkRead();
        // Without a given encoding the byte-order mark decides; with one, the mark is ignored.
        const bool utf16 = encoding ? *encoding == EFileEncoding::Utf16Le || *encoding == EFileEncoding::Utf16Be
                                    : head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF");
        if (!utf16 && !LooksLikeText(head))
            throw EInOutError(QStringLiteral("Il file non è un testo (un'immagine o un altro file binario?)\n%1")
                                  .arg(QDir::toNativeSeparators(name))
                                  .toStdString());
        open();
    }
    std::uint64_t before = 0;
    if (!encoding) {
        encoding = DetectFileEncoding(file.Stream(), pass(0));
        checkRead();
        // The detection pass counts as the whole file: for 1000 bytes, the second pass reports its
        // progress from 1000 on.
        before = FileSize(name);
        open();
    }
    TDocumentRead result;
    result.Encoding = *encoding;
    // UTF-16 and CP437 reach the reader as UTF-8.
    TDecodedStream decoded(file.Stream(), *encoding);
    result.Read = ReadDocument(decoded.Stream(), result.Picture, {}, decoded.ReadAs(), pass(before));
    result.ReadAs = decoded.ReadAs();
    checkRead();
    return result;
}

QString CutNotice(const TReadResult& read)
{
    if (!read.Truncated)
        return {};
    return QStringLiteral("Il disegno letto è di %1 x %2 celle; ne sono state tenute %3 x %4 (al massimo "
                          "%5 x %6): il resto non è stato caricato.")
        .arg(read.TotalLongest)
        .arg(read.TotalLines)
        .arg(read.Longest)
        .arg(read.Lines)
        .arg(TPicture::MaxCols)
        .arg(TPicture::MaxRows);
}
