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

#include <cerrno>
#include <sstream>

bool IsAnsiFile(const QString& name)
{
    if (FormatOfName(name.toStdString()) == EDocumentFormat::Ansi)
        return true;
    // Only a regular file is peeked at: opening a pipe could block.
    if (!QFileInfo(name).isFile())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LooksLikeAnsi(file.read(8).toStdString());
}

TAnsiReadResult ReadAnsiFile(const QString& name)
{
    std::string bytes;
    const int error = ReadLimitedFile(name, MaxAnsiFileBytes, bytes);
    if (error == EFBIG)
        throw EInOutError(QStringLiteral("Il file ANSI è più grande di %1 MB: non viene letto.\n%2")
                              .arg(MaxAnsiFileBytes >> 20)
                              .arg(QDir::toNativeSeparators(name))
                              .toStdString());
    if (error != 0)
        RaiseInOutError(name, error);
    return ReadAnsi(bytes);
}

bool IsProjectFile(const QString& name)
{
    if (name.endsWith(QString::fromLatin1(ProjectExtension.data(), ProjectExtension.size()), Qt::CaseInsensitive))
        return true;
    if (!QFileInfo(name).isFile())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LooksLikeProject(file.read(64).toStdString());
}

TProjectRead ReadProjectFile(const QString& name)
{
    std::string bytes;
    const int error = ReadLimitedFile(name, MaxProjectFileBytes, bytes);
    if (error == EFBIG)
        throw EInOutError(QStringLiteral("Il progetto è più grande di %1 MB: non viene letto.\n%2")
                              .arg(MaxProjectFileBytes >> 20)
                              .arg(QDir::toNativeSeparators(name))
                              .toStdString());
    if (error != 0)
        RaiseInOutError(name, error);
    try {
        return ReadProject(bytes);
    } catch (const EProjectDamaged& damaged) {
        throw EInOutError(QStringLiteral("%1\n%2")
                              .arg(QString::fromUtf8(damaged.what()), QDir::toNativeSeparators(name))
                              .toStdString());
    }
}

TLoadedPicture ReadPictureFile(const QString& name)
{
    TLoadedPicture loaded;
    if (IsProjectFile(name)) {
        loaded.Picture = ReadProjectFile(name).Stack.Flattened();
        return loaded;
    }
    if (IsAnsiFile(name)) {
        TAnsiReadResult read = ReadAnsiFile(name);
        loaded.Picture = std::move(read.Picture);
        loaded.Info = std::move(read.Info);
        loaded.Skipped = read.Skipped;
        loaded.Truncated = read.Truncated;
        return loaded;
    }
    TDocumentRead read = ReadDocumentFile(name, {}, true);
    loaded.Picture = std::move(read.Picture);
    loaded.Truncated = read.Read.Truncated;
    return loaded;
}

QString SkippedEscapesNotice(int skipped)
{
    if (skipped == 0)
        return QString();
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
        return std::move(text).str();
    }
    case EDocumentFormat::PlainText:
        return WritePlainText(picture);
    case EDocumentFormat::Ansi: {
        TPictureInfo sauce = info;
        if (sauce.Date.empty())
            sauce.Date = TodaySauceDate();
        TAnsiWriteResult written = WriteAnsi(picture, sauce);
        if (notice && written.Utf8)
            *notice = QStringLiteral("Il disegno ha caratteri che CP437 non ha: il file ANSI è scritto in UTF-8.");
        return std::move(written.Bytes);
    }
    case EDocumentFormat::Html: {
        const std::string title = info.Title.empty() ? fallbackTitle.toStdString() : info.Title;
        return WriteHtml(picture, title, CurrentPaletteKind());
    }
    case EDocumentFormat::Png:
        return PngBytes(PictureExportImage(picture, zoom, shape));
    }
    return {};
}

std::string TodaySauceDate()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toStdString();
}
