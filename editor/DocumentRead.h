#pragma once

#include "DocumentFile.h"
#include "FileEncoding.h"
#include "Picture.h"

#include <QString>

#include <optional>

// A document file read as the window opens one: in the encoding its bytes
// suggest (a UTF-16 byte-order mark, UTF-8, else Windows-1252) or the one
// asked for, UTF-16 and CP437 turned into UTF-8 on the way.
struct TDocumentRead {
    TPicture Picture;
    TReadResult Read;
    EFileEncoding Encoding = EFileEncoding::Ansi;
};

// Reads the whole file. A file that cannot be read raises EInOutError with
// the system's reason and the file's name; with refuseBinary, so does a file
// whose first bytes are no text (an image given for a document).
TDocumentRead ReadDocumentFile(const QString& name, std::optional<EFileEncoding> encoding = {},
                               bool refuseBinary = false);

// What the user is told when a read kept only part of the picture: the size
// read and the size kept. Empty when nothing was cut.
QString CutNotice(const TReadResult& read);
