#pragma once

#include "DocumentFile.h"
#include "FileEncoding.h"
#include "Picture.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// A document file read as the window opens one: in the encoding its bytes
// suggest (a UTF-16 byte-order mark, UTF-8, else Windows-1252) or the one
// asked for, UTF-16 and CP437 turned into UTF-8 on the way.
struct TDocumentRead {
    TPicture Picture;
    TReadResult Read;
    EFileEncoding Encoding = EFileEncoding::Ansi; // the file's own
    ETextEncoding ReadAs = ETextEncoding::Ansi;   // what its cells were read as
};

// Where a read reports its progress. Without an encoding the file is read
// twice (once to find the encoding, once for the cells): each pass asks for
// its callback, told how many bytes the passes before it read.
using TReadPasses = std::function<TReadProgress(std::uint64_t before)>;

// The file's size in bytes; 0 when it cannot be told.
std::uint64_t FileSize(const QString& name);

// Reads the whole file. A file that cannot be read raises EInOutError with
// the system's reason and the file's name; with refuseBinary, so does a file
// whose first bytes are no text (an image given for a document). A progress
// callback that answers false stops the read with EReadCancelled.
TDocumentRead ReadDocumentFile(const QString& name, std::optional<EFileEncoding> encoding = {},
                               bool refuseBinary = false, const TReadPasses& progress = {});

// What the user is told when a read kept only part of the picture: the size
// read and the size kept. Empty when nothing was cut.
QString CutNotice(const TReadResult& read);
