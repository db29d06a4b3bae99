#pragma once

#include "CellShape.h"
#include "DocumentFile.h"
#include "Picture.h"
#include "formats/AnsiReader.h"
#include "formats/DocumentFormat.h"
#include "formats/PictureInfo.h"
#include "formats/ProjectFile.h"

#include <QString>

#include <string>

// Pictures in every format, where the editor and the command line meet the
// model's readers and writers: which reader a file needs, the bytes of each
// export format.

// ANSI art files are read whole; a larger file is refused.
inline constexpr std::size_t MaxAnsiFileBytes = std::size_t{64} << 20;

// Whether a file is read as ANSI art: its extension is .ans or .asc, or its
// first bytes are an escape sequence. A file that cannot be read is not.
bool IsAnsiFile(const QString& name);

// Reads an ANSI art file, telling progress to the callback as ReadAnsi does
// (a cancel throws EReadCancelled). Throws EInOutError with the user's
// message (the system's reason, or the size limit) and the file's name.
TAnsiReadResult ReadAnsiFile(const QString& name, const TReadProgress& progress = {});

// The size an ANSI file drew on and the size kept, as a text read tells
// them (CutNotice names both when something was cut).
TReadResult AnsiReadSizes(const TAnsiReadResult& read);

// Projects (layers and a tracing image) are read whole; a larger file is refused.
inline constexpr std::size_t MaxProjectFileBytes = std::size_t{1} << 30;

// Whether a file is a project: its extension is .tesselvo, or its first
// bytes are a project's header. A file that cannot be read is not.
bool IsProjectFile(const QString& name);

// Reads a project file. Throws EInOutError with the user's message (the
// system's reason, the size limit, or where the project is damaged) and the
// file's name.
TProjectRead ReadProjectFile(const QString& name);

// A picture read from a file of any readable format, with what reading it
// had to skip or cut.
struct TLoadedPicture {
    TPicture Picture{0, 0, ReadBlank};
    TPictureInfo Info;
    int Skipped = 0;  // escapes of an ANSI file
    TReadResult Read; // the size read and kept; Read.Truncated when cut to the largest picture
};

// Reads IRC text (in the encoding its bytes suggest), ANSI art (by
// IsAnsiFile) or a project, flattened (by IsProjectFile). Throws EInOutError with the user's message and the file's name.
TLoadedPicture ReadPictureFile(const QString& name);

// The notice after an ANSI file was read with escapes skipped, or empty.
QString SkippedEscapesNotice(int skipped);

// The picture's bytes in a format: IRC text (Windows-1252 where it fits, as
// a save writes it), plain text, ANSI art with a SAUCE record, a standalone
// HTML page titled with the info's title (or `fallbackTitle`), or a PNG at
// `zoom` percent in cells of `shape`; HTML and PNG in the colour table in use. `notice` tells
// what the user should know (an ANSI file written as UTF-8). Throws
// EInOutError when the PNG cannot be made.
std::string PictureBytes(const TPicture& picture, const TPictureInfo& info, EDocumentFormat format,
                         const QString& fallbackTitle, int zoom, ECellShape shape,
                         QString* notice = nullptr);

// Today as a SAUCE date (CCYYMMDD).
std::string TodaySauceDate();
