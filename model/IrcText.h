#pragma once

#include "DocumentFile.h"
#include "Picture.h"

#include <string>
#include <string_view>

// A block of the picture as IRC-coded text, the form in which it travels
// through the clipboard: the block's rows as the document writer writes them
// (colour codes, fences, UTF-8), each ended by LF, so the text pastes straight
// into an IRC client.
std::string EncodeIrcText(const TPicture& picture, const TGridRect& block);

// IRC-coded text (UTF-8) read with the document reader's rules, as a block to paste.
struct TIrcTextBlock {
    TPicture Block;   // the text's lines, as wide as the longest one
    TReadResult Read; // no line at all: nothing to paste; what was cut
};
TIrcTextBlock DecodeIrcText(std::string_view text, TDocumentLimits limits = {},
                            const TReadProgress& progress = {});
