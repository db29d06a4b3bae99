/*
 * Chooses the reader for a picture file and builds the bytes of each export format.
 * ReadPictureFile tests for a project first, then for ANSI art, and reads what is left as a text
 * document; either test is met by the file's name or by its first bytes. Projects and ANSI files
 * are loaded through WholeFile, which turns a failed read into an exception naming the file.
 * PictureBytes works in memory and leaves writing the file to its caller.
 */
#include "PictureFormats.h"

#include "DocumentRead.h"
#include "FileErrors.h"
#include "FileReader.h"
#include "Images.h"
#include "LimitedFile.h"
#include "PictureExport.h"
#include "formats/AnsiWriter.h"
#include "formats/HtmlWriter.h"
#include "formats/PlainTextWriter.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <sstream>

namespace {

// A regular file's first bytes; empty for anything else (opening a pipe
// could block) or a file that cannot be read.
std::string FirstBytes(const QString& name, qint64 count)
{
    if (!QFileInfo(name).isFile())
        return {};
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A short file gives fewer than count bytes, so the tests on the result must accept any
    // length.
    return file.read(count).toStdString();
}

// A whole file of at most `limit` bytes. Throws EInOutError with the
// system's reason, or "<what> è più grande di N MB", and the file's name.
std::string WholeFile(const QString& name, std::size_t limit, const QString& what)
{
    std::string bytes;
    const int error = ReadLimitedFile(name, limit, bytes);
    // The size limit has a message of its own; the other errors take the system's reason below.
    if (error == EFBIG)
        throw EInOutError(QStringLiteral("%1 è più grande di %2 MB: non viene letto.\n%3")
                              .arg(what)
                              .arg(limit >> 20)
                              .arg(QDir::toNativeSeparators(name))
                              .toStdString());
    if (error != 0)
        RaiseInOutError(name, error);
    return bytes;
}

} // namespace

bool IsAnsiFile(const QString& name)
{
    // The name is tested first: a file known by its extension is not opened here.
    return FormatOfName(name.toStdString()) == EDocumentFormat::Ansi || LooksLikeAnsi(FirstBytes(name, 8));
}

TAnsiReadResult ReadAnsiFile(const QString& name, const TReadProgress& progress)
{
    return ReadAnsi(WholeFile(name, MaxAnsiFileBytes, QStringLiteral("Il file ANSI")), {}, progress);
}

TReadResult AnsiReadSizes(const TAnsiReadResult& read)
{
    TReadResult sizes;
    sizes.Lines = read.Picture.Rows();
    sizes.Longest = read.Picture.Cols();
    sizes.Truncated = read.Truncated;
    // The totals are never smaller than what was kept: 1200 rows read and 1000 kept give 1200,
    // while 20 read and 25 kept give 25.
    sizes.TotalLines = std::max<long long>(read.ReadRows, sizes.Lines);
    sizes.TotalLongest = std::max<long long>(read.ReadCols, sizes.Longest);
    return sizes;
}

bool IsProjectFile(const QString& name)
{
    // The extension matches in upper or lower case, and its length is passed along, so the text
    // needs no closing zero.
    return name.endsWith(QString::fromLatin1(ProjectExtension.data(), ProjectExtension.size()), Qt::CaseInsensitive) ||
           LooksLikeProject(FirstBytes(name, 64));
}

TProjectRead ReadProjectFile(const QString& name)
{
    const std::string bytes = WholeFile(name, MaxProjectFileBytes, QStringLiteral("Il progetto"));
    try {
        return ReadProject(bytes);
    } catch (const EProjectDamaged& damaged) {
        // ReadProject gets only the bytes and cannot name the file, so the name is added to its
        // message here. Exceptions of other types pass through unchanged.
        throw EInOutError(QStringLiteral("%1\n%2")
                              .arg(QString::fromUtf8(damaged.what()), QDir::toNativeSeparators(name))
                              .toStdString());
    }
}

TLoadedPicture ReadPictureFile(const QString& name)
{
    TLoadedPicture loaded;
    if (IsProjectFile(name)) {
        // Only the flattened picture is taken from a project: Info, Skipped and Read keep their
        // defaults.
        loaded.Picture = ReadProjectFile(name).Stack.Flattened();
        return loaded;
    }
    if (IsAnsiFile(name)) {
        TAnsiReadResult read = ReadAnsiFile(name);
        loaded.Picture = std::move(read.Picture);
        loaded.Info = std::move(read.Info);
        loaded.Skipped = read.Skipped;
        loaded.Read = AnsiReadSizes(read);
        return loaded;
    }
    TDocumentRead read = ReadDocumentFile(name, {}, true);
    loaded.Picture = std::move(read.Picture);
    loaded.Read = read.Read;
    return loaded;
}

QString SkippedEscapesNotice(int skipped)
{
    if (skipped == 0)
        return QString();
    // The noun, adjectives and verb all change with the number, so singular and plural are two
    // whole sentences.
    return skipped == 1 ? QStringLiteral("1 sequenza di escape sconosciuta o interrotta è stata saltata.")
                        : QStringLiteral("%1 sequenze di escape sconosciute o interrotte sono state saltate.")
                              .arg(skipped);
}

std::string PictureBytes(const TPicture& picture, const TPictureInfo& info, EDocumentFormat format,
                         const QString& fallbackTitle, int zoom, ECellShape shape, QString* notice)
{
    switch (format) {
    case EDocumentFormat::IrcText: {
        std::ostringstream text;
        WriteDocument(text, picture, EncodingToSave(picture, ETextEncoding::Ansi));
        // On a stream given up with std::move, C++20's str() hands over the text instead of
        // copying it.
        return std::move(text).str();
    }
    case EDocumentFormat::PlainText:
        return WritePlainText(picture);
    case EDocumentFormat::Ansi: {
        // A copy, so that a date filled in here reaches the file but not the caller's info.
        TPictureInfo sauce = info;
        if (sauce.Date.empty())
            sauce.Date = TodaySauceDate();
        TAnsiWriteResult written = WriteAnsi(picture, sauce);
        // The notice is optional and is set only here; in the other cases the caller's string
        // stays as it was.
        if (notice && written.Utf8)
            *notice = QStringLiteral("Il disegno ha caratteri che CP437 non ha: il file ANSI è scritto in UTF-8.");
        // A member of a local is not moved by a plain return; the explicit move avoids copying the
        // bytes.
        return std::move(written.Bytes);
    }
    case EDocumentFormat::Html: {
        const std::string title = info.Title.empty() ? fallbackTitle.toStdString() : info.Title;
        return WriteHtml(picture, title, CurrentPaletteKind());
    }
    case EDocumentFormat::Png:
        // An image too large to draw comes back null, and PngBytes throws for it.
        return PngBytes(PictureExportImage(picture, zoom, shape));
    }
    // Reached only by a value outside the cases above, since each of them returns.
    return {};
}

std::string TodaySauceDate()
{
    // The computer's local date, with month and day padded to two digits.
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
}
