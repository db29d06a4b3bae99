#pragma once

#include "DocumentFile.h"
#include "GridAccess.h"
#include "RegionMap.h"

#include <string>
#include <string_view>

class TIRCColorMap;

// A block of the picture as IRC-coded text, the form in which it travels
// through the clipboard: the block's rows as the document writer writes them
// (colour codes, fences, UTF-8), each ended by LF, so the text pastes straight
// into an IRC client.
std::string EncodeIrcText(const TGridAccess& cells, const TIRCColorMap& colors,
                          const TGridRect& block);

// IRC-coded text (UTF-8) read with the document reader's rules, as a block to paste.
struct TIrcTextBlock {
    TRegionMap Region{1, 1}; // the text's lines, as wide as the longest one
    TReadResult Read;        // no line at all: nothing to paste; what was cut or replaced
};
TIrcTextBlock DecodeIrcText(std::string_view text, TDocumentLimits limits);
