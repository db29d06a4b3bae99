#pragma once

#include "Picture.h"
#include "TextEncoding.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

// The largest picture an open keeps; whatever lies beyond is dropped.
struct TDocumentLimits {
    int MaxCols = TPicture::MaxCols;
    int MaxRows = TPicture::MaxRows;
};

struct TReadResult {
    int Lines = 0;          // rows kept (at most MaxRows)
    int Longest = 0;        // cells in the longest kept row (at most MaxCols)
    bool Truncated = false; // characters beyond MaxCols or lines beyond MaxRows were dropped
    long long TotalLines = 0;   // lines in the whole file
    long long TotalLongest = 0; // characters in its longest line
};

// Told now and then how many bytes have been read; answering false cancels
// the read, which then throws EReadCancelled.
using TReadProgress = std::function<bool(std::uint64_t bytesRead)>;

struct EReadCancelled {};

// Reads a colour-coded document line by line in the given encoding (a UTF-8
// byte-order mark at its start is skipped) into the picture: line r becomes
// row r, one cell per character, with the colour numbers as written and the
// default colour where the line names none. The picture is emptied first,
// takes the blank of a picture read from a file (an empty cell in the default
// colours) and the size Longest x Lines; a failed or cancelled read leaves it
// part read, so read into a picture of its own. Only what fits in the limits is kept;
// later lines are only counted. Time is linear in the file's size and memory
// bounded by the limits. A failing stream raises EInOutError.
TReadResult ReadDocument(std::istream& in, TPicture& picture, TDocumentLimits limits = {},
                         ETextEncoding encoding = ETextEncoding::Ansi,
                         const TReadProgress& progress = {});

// The blank of a picture read from a file: nothing in the client's default colours.
inline constexpr TCell ReadBlank{0, DefaultColor, DefaultColor};

// Whether every character of the picture's cells fits Windows-1252.
bool FitsAnsi(const TPicture& picture);
// Whether every character of the picture's cells is ASCII, so both
// encodings write the same bytes.
bool AllAscii(const TPicture& picture);

// Writes the picture's rows, each coded with EncodeRow and ended by lineEnd
// (CR LF in files). The text is Windows-1252 when preferred is Ansi and every
// character fits it, UTF-8 (without byte-order mark, unless the first cell
// holds that very character) otherwise; returns the encoding written.
// A failing stream raises EInOutError.
ETextEncoding WriteDocument(std::ostream& out, const TPicture& picture,
                            ETextEncoding preferred = ETextEncoding::Ansi,
                            std::string_view lineEnd = "\r\n");

// The encoding a document should be saved in: what WriteDocument would
// choose, except that Windows-1252 bytes a reader would take for UTF-8 or
// UTF-16 (FileEncoding's detection) make it UTF-8, so the file reopens with
// the same characters. Reads the picture's kept tallies and its first row
// only, so it costs the same for any size.
ETextEncoding EncodingToSave(const TPicture& picture, ETextEncoding preferred);

// The bytes WriteDocument writes for one row (1..Rows()) in the encoding it
// chose, the line end aside; 0 for a row outside the picture.
int SavedRowBytes(const TPicture& picture, int row, ETextEncoding encoding);

// Appends one row (1..Rows()) as WriteDocument writes it in exactly this
// encoding, followed by lineEnd; for writers that go a few rows at a time.
void AppendSavedRow(std::string& out, const TPicture& picture, int row, ETextEncoding encoding,
                    std::string_view lineEnd = "\r\n");
