#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

// The file a document was last read from or written to, as it was then, so
// that a change another program made since shows before it is lost. The
// stamp tells at once that nothing changed; when it differs (the file was
// touched, or written again with the same bytes) the hash of the content
// decides, so only a real change counts. A file that is gone counts as
// unchanged: nothing of it can be lost.
class TDiskFile {
public:
    // Files above this size are told by their stamp alone, never read again.
    static constexpr std::int64_t HashLimit = std::int64_t{64} << 20;

    // The file was read; `before` is its stamp taken before the read, so
    // that a change made while it was being read still counts.
    void Read(const QString& path, const TFileStamp& before);
    // The document wrote these bytes to the file.
    void Wrote(const QString& path, std::string_view bytes);
    // The file on disk now is taken as known (the user chose to write over it).
    void Accept();
    void Forget();

    // The file remembered; empty when none.
    QString Path() const { return FPath; }
    // Whether the file holds something else than when it was read or written.
    bool Changed();
    // The same, except for the state last told to the user (MarkSeen).
    bool ChangedUnseen();
    void MarkSeen();

private:
    // The hash of the file's content, nullopt when it cannot be read or is
    // too large.
    static std::optional<QByteArray> HashOfFile(const QString& path, std::int64_t size);

    QString FPath;
    TFileStamp FStamp;
    std::optional<QByteArray> FHash; // nullopt: the stamp alone decides
    TFileStamp FSeen;
};
