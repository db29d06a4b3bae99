/*
 * Turns a copy's encodings and file name into a few text lines and back. Text writes a header line
 * and then key=value lines; Parse looks at the header to tell this layout from the older one,
 * which has no keys. Both directions use the same pair of encoding names.
 */
#include "CopyInfo.h"

#include <QFile>
#include <QList>

namespace {

const QByteArray Header = "tesselvo-copia 2";

QByteArray EncodingName(ETextEncoding encoding)
{
    return encoding == ETextEncoding::Utf8 ? "UTF-8" : "ANSI";
}

ETextEncoding EncodingOf(const QByteArray& name)
{
    // Any other name, an empty one too, counts as Ansi.
    return name == "UTF-8" ? ETextEncoding::Utf8 : ETextEncoding::Ansi;
}

} // namespace

QByteArray TCopyInfo::Text() const
{
    // The name's bytes as the file system has them.
    return Header + "\ncopy=" + EncodingName(CopyEncoding) + "\ndocument=" +
           EncodingName(DocumentEncoding) + "\nname=" + QFile::encodeName(FileName).toPercentEncoding() +
           "\n";
}

TCopyInfo TCopyInfo::Parse(const QByteArray& text)
{
    TCopyInfo info;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.value(0) != Header) {
        // The first format: the encoding, then the name as it was written.
        info.CopyEncoding = info.DocumentEncoding = EncodingOf(lines.value(0));
        info.FileName = QString::fromUtf8(lines.value(1));
        return info;
    }
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        // Skips the header and the empty piece after the last newline.
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals);
        // A name "a=b%.txt" is stored as "a%3Db%25.txt".
        const QByteArray value = line.mid(equals + 1);
        if (key == "copy")
            info.CopyEncoding = EncodingOf(value);
        else if (key == "document")
            info.DocumentEncoding = EncodingOf(value);
        else if (key == "name")
            info.FileName = QFile::decodeName(QByteArray::fromPercentEncoding(value));
    }
    return info;
}
