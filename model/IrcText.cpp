/*
 * Carries a block of a picture to IRC-coded text and back by running the document writer and
 * reader over string streams, with UTF-8 fixed in both directions.
 */
#include "IrcText.h"

#include <algorithm>
#include <sstream>

std::string EncodeIrcText(const TPicture& picture, const TGridRect& block)
{
    // The block moves to the top-left corner, where the writer starts.
    std::ostringstream out;
    WriteDocument(out, picture.Copy(block), ETextEncoding::Utf8, "\n");
    return std::move(out).str();
}

TIrcTextBlock DecodeIrcText(std::string_view text, TDocumentLimits limits,
                            const TReadProgress& progress)
{
    std::istringstream in{std::string(text)};
    TIrcTextBlock block;
    block.Read = ReadDocument(in, block.Block, limits, ETextEncoding::Utf8, progress);
    return block;
}
