#pragma once

#include "Palettes.h"
#include "Picture.h"

#include <string>
#include <string_view>

// The picture as one standalone HTML page (UTF-8): inline CSS, the client's
// default colours as the page's own, and a <pre> of the rows in which every
// run of one colour pair is a <span> with a class of that pair ("c4-1" is
// font 4 on background 1; 99 stands for the default). Monospaced fonts that
// hold the block elements come first. The title is escaped; so is the text.
std::string WriteHtml(const TPicture& picture, std::string_view title,
                      EPaletteKind palette = EPaletteKind::Client);

// The same rows as an HTML fragment for the clipboard: one <pre> whose spans
// carry their colours inline, since a paste into another page takes no style sheet.
std::string HtmlFragment(const TPicture& picture, const TGridRect& block,
                         EPaletteKind palette = EPaletteKind::Client);
