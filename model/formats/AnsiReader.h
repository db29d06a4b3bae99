#pragma once

#include "DocumentFile.h"
#include "Picture.h"
#include "formats/PictureInfo.h"

#include <string_view>

// An ANSI art file read into a picture.
struct TAnsiReadResult {
    TPicture Picture{0, 0, ReadBlank};
    TPictureInfo Info;      // from the SAUCE record; empty without one
    bool HasSauce = false;
    bool Utf8 = false;      // read as UTF-8 rather than CP437
    int Skipped = 0;        // escape sequences not understood or broken, skipped
    bool Truncated = false; // cells beyond the limits were dropped
    // The furthest column and row the file wrote a character to, kept or
    // not (a cursor row beyond 99,999 counts as 99,999): with Truncated, the
    // size read, beside the picture's size kept.
    long long ReadCols = 0;
    long long ReadRows = 0;
};

// Reads a whole ANSI art file (.ans): characters in CP437, or UTF-8 when the
// bytes are UTF-8 and no SAUCE record names an IBM font; colours and cursor
// moves as terminal escapes:
// - SGR 0 (reset), 1 / 22 (bold, which brightens the eight normal font
//   colours), 5 / 25 (blink, which brightens the background when the SAUCE
//   record has the iCE flag), 30-37 / 40-47, 90-97 / 100-107, 38;5;N /
//   48;5;N (256 colours), 38;2;R;G;B / 48;2;R;G;B (true colour), 7 / 27
//   (reverse: font and background swap places), 39 / 49
//   (the default); the sixteen map to the IRC sixteen by name, the others to
//   the nearest of the 99, and a default colour is the client's default;
// - cursor up, down, forward, back (A, B, C, D), position (H, f), save and
//   restore (s, u and ESC 7, ESC 8), clear screen (2J), CR, LF (which also
//   returns to the first column), tab stops every 8 columns;
// - the cursor wraps once the last column of the SAUCE width (or of 80) is
//   written, as DOS viewers do;
// - byte 26 ends the art; other control bytes are CP437 characters.
// Other escapes are skipped whole and counted; so is a sequence broken by a
// byte that cannot belong to it, which is then read as itself. The picture is
// as wide as the SAUCE width (or the furthest column written) and as high as
// the last row written: neither a SAUCE height nor a cursor move makes it
// taller than what the file drew (a cursor beyond the limits drops what is
// written there). The progress callback, when given, is told every megabyte
// or so; answering false stops the read with EReadCancelled.
TAnsiReadResult ReadAnsi(std::string_view file, TDocumentLimits limits = {},
                         const TReadProgress& progress = {});

// Whether a file's first bytes are an escape sequence (after a UTF-8
// byte-order mark, if any): an ANSI file, whatever its name.
bool LooksLikeAnsi(std::string_view head);
