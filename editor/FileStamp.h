#pragma once

#include <QString>

#include <cstdint>

// What tells one state of a file from another without reading it: the file
// itself (device and inode: a save that renames a new file over the old one
// makes another), its size and its modification time to the nanosecond.
// Links are followed.
struct TFileStamp {
    bool Exists = false;
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;

    static TFileStamp Of(const QString& path);

    friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};
