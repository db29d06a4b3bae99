#pragma once

#include "Cell.h"
#include "TextEncoding.h"

#include <span>
#include <string>

// Appends one row of cells as a colour-coded line (UTF-8, or Windows-1252
// for characters that fit it when encoding is Ansi), with the shortest codes
// IRC clients read back as the same cells:
// - the line starts in the default colours; a change writes byte 3 with only
//   the font number when the background stays, both numbers otherwise, 99 for
//   a default colour kept beside a numbered one, and a reset where both go
//   back to the default;
// - a digit after a code makes its last number two digits long, a comma after
//   it gets the fence 2, 2 (bold on and off, which shows nothing), so the
//   character never joins the code;
// - byte 22 (reverse) where swapping the colours in force is all a change
//   needs; the change after it turns it off first, as clients read it;
// - a NUL character is the byte 0; a Ctrl-Z is fenced where a reader would
//   take it for the end of the line or the file;
// - an empty cell is a space; empty cells in the default colours at the end
//   of the row are left out.
void EncodeRow(std::span<const TCell> cells, std::string& out,
               ETextEncoding encoding = ETextEncoding::Utf8);

// EncodeRow's result as a new string.
std::string EncodeRow(std::span<const TCell> cells, ETextEncoding encoding = ETextEncoding::Utf8);
