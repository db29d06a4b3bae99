#pragma once

#include "Picture.h"
#include "formats/PictureInfo.h"

#include <string>

struct TAnsiWriteResult {
    std::string Bytes;
    bool Utf8 = false;      // a character has no CP437 byte: the art is UTF-8
    bool Colors256 = false; // a colour beyond the sixteen: 256-colour codes
};

// Writes the picture as an ANSI art file: every row up to its last cell that
// is not blank in the default colours (an empty cell is a space; the last
// row at least one, so the picture reads back as high), a colour
// change as one SGR sequence that resets and then sets what differs from the
// default, a reset at each row's end, then CR LF unless the row reached the
// last column (where the cursor has wrapped already, as in DOS viewers). The
// sixteen IRC colours become the ANSI colours of the same name (bright font
// colours by bold, bright backgrounds by blink, with the SAUCE iCE flag set),
// unless a colour lies beyond them: then every colour is a 256-colour code
// (the sixteen by name, the others the nearest cube or grey entry). The text
// is CP437 when every character has a byte there, UTF-8 otherwise. A SAUCE
// record ends the file with the info's title, author, group and date and the
// picture's width and height.
TAnsiWriteResult WriteAnsi(const TPicture& picture, const TPictureInfo& info);
