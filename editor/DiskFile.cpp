#include "DiskFile.h"

#include <QCryptographicHash>
#include <QFile>

namespace {

QByteArray HashOf(std::string_view bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256);
}

} // namespace

std::optional<QByteArray> TDiskFile::HashOfFile(const QString& path, std::int64_t size)
{
    if (size > HashLimit)
        return std::nullopt;
    QFile file(path);
    // Only a regular file: a pipe put in its place would never end.
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

void TDiskFile::Read(const QString& path, const TFileStamp& before)
{
    FPath = path;
    FStamp = before;
    FSeen = {};
    // The content is known only when the file stayed as it was while read.
    const TFileStamp after = TFileStamp::Of(path);
    FHash = after == before && before.Exists ? HashOfFile(path, before.Size) : std::nullopt;
}

void TDiskFile::Wrote(const QString& path, std::string_view bytes)
{
    FPath = path;
    FStamp = TFileStamp::Of(path);
    FSeen = {};
    FHash = HashOf(bytes);
}

void TDiskFile::Accept()
{
    if (FPath.isEmpty())
        return;
    FStamp = TFileStamp::Of(FPath);
    FHash = FStamp.Exists ? HashOfFile(FPath, FStamp.Size) : std::nullopt;
}

void TDiskFile::Forget()
{
    *this = TDiskFile();
}

bool TDiskFile::Changed()
{
    if (FPath.isEmpty())
        return false;
    const TFileStamp now = TFileStamp::Of(FPath);
    if (!now.Exists || now == FStamp)
        return false;
    if (FHash && now.Size == FStamp.Size && HashOfFile(FPath, now.Size) == FHash) {
        FStamp = now; // the same bytes: no need to read them again
        return false;
    }
    return true;
}

bool TDiskFile::ChangedUnseen()
{
    return Changed() && TFileStamp::Of(FPath) != FSeen;
}

void TDiskFile::MarkSeen()
{
    FSeen = TFileStamp::Of(FPath);
}
