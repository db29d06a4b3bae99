/*
 * Renders picture cells as HTML text, either as a whole page or as a fragment of one block. Both
 * go through AppendRows, which splits each row into runs of one colour pair and asks a callback
 * for the opening tag. The page's callback names a class, which needs a matching rule in the style
 * sheet written earlier, while the fragment's puts the colours inline. Default colours are set
 * once on the enclosing element and inherited from there.
 */
#include "formats/HtmlWriter.h"

#include "formats/Cp437.h"
#include "TextEncoding.h"

#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr std::string_view FontStack =
    "\"DejaVu Sans Mono\", \"Noto Sans Mono\", \"Cascadia Mono\", Consolas, \"Lucida Console\", "
    "\"Courier New\", monospace";

std::string Hex(const TRGB& rgb)
{
    // Room for exactly "#rrggbb" and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.R, rgb.G, rgb.B);
    return text;
}

void AppendEscaped(std::string& out, char32_t ch)
{
    switch (ch) {
    case U'&': out += "&amp;"; return;
    case U'<': out += "&lt;"; return;
    case U'>': out += "&gt;"; return;
    case U'"': out += "&quot;"; return;
    // An empty cell takes up a space, so the cells after it keep their columns.
    case 0: out += ' '; return;
    default:
        // Control characters are no text in HTML: they show their CP437 glyphs.
        AppendUtf8(out, ch < 0x20 || ch == 0x7F ? Cp437::Glyph(static_cast<unsigned char>(ch)) : ch);
    }
}

// The style rules and the spans both take their class names from here, so they match.
std::string PairClass(std::uint8_t font, std::uint8_t back)
{
    // Appended piece by piece: "literal" + std::string trips GCC 12's -Wrestrict.
    std::string name = "c";
    name += std::to_string(font);
    name += '-';
    name += std::to_string(back);
    return name;
}

// The declarations of a pair's colours; the default colours take the page's.
std::string PairStyle(std::uint8_t font, std::uint8_t back, EPaletteKind palette)
{
    // Each side is left out on its own: font 4 on the default background gives only a "color:"
    // declaration.
    std::string style;
    if (font != DefaultColor)
        style += "color:" + Hex(DisplayColor(palette, font, true)) + ";";
    if (back != DefaultColor)
        style += "background:" + Hex(DisplayColor(palette, back, false)) + ";";
    return style;
}

// The rows of the block, each run of one pair a span made by openSpan.
template <typename TOpen>
void AppendRows(std::string& out, const TPicture& picture, const TGridRect& block, TOpen openSpan)
{
    // Spans never cross a row, as each is closed before the line break. Cells "ab" in 4 on 1
    // followed by a default "c" become one span around "ab", then a bare "c".
    for (int r = block.Top; r <= block.Bottom; ++r) {
        bool open = false;
        std::uint8_t font = DefaultColor, back = DefaultColor;
        for (int c = block.Left; c <= block.Right; ++c) {
            const TCell cell = picture.At(c, r);
            // The first column always enters, setting up the run's colours even when they are the
            // default ones.
            if (c == block.Left || cell.Font != font || cell.Back != back) {
                if (open)
                    out += "</span>";
                font = cell.Font;
                back = cell.Back;
                // A fully default run gets no span, so `open` also tells whether there is one to
                // close.
                open = font != DefaultColor || back != DefaultColor;
                if (open)
                    out += openSpan(font, back);
            }
            AppendEscaped(out, cell.Char);
        }
        if (open)
            out += "</span>";
        // Line breaks go between rows only; one after the last would end the block with an extra
        // newline.
        if (r < block.Bottom)
            out += '\n';
    }
}

} // namespace

std::string WriteHtml(const TPicture& picture, std::string_view title, EPaletteKind palette)
{
    // A set gives one style rule per pair however many runs use it, in the same order each time.
    std::set<std::pair<std::uint8_t, std::uint8_t>> pairs;
    for (int r = 1; r <= picture.Rows(); ++r)
        for (int c = 1; c <= picture.Cols(); ++c) {
            const TCell cell = picture.At(c, r);
            if (cell.Font != DefaultColor || cell.Back != DefaultColor)
                pairs.insert({cell.Font, cell.Back});
        }
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
    std::size_t pos = 0;
    // NextUtf8Char moves `pos` forward, which is what ends this loop.
    while (pos < title.size())
        AppendEscaped(out, NextUtf8Char(title, pos));
    out += "</title>\n<style>\nbody { margin: 0; padding: 16px; color: ";
    out += Hex(DisplayColor(palette, DefaultColor, true));
    out += "; background: ";
    out += Hex(DisplayColor(palette, DefaultColor, false));
    out += "; }\npre { margin: 0; font-family: ";
    out += FontStack;
    out += "; font-size: 16px; line-height: 1; }\n";
    for (const auto& [font, back] : pairs) {
        out += '.';
        out += PairClass(font, back);
        out += " { ";
        out += PairStyle(font, back, palette);
        out += " }\n";
    }
    out += "</style>\n</head>\n<body>\n<pre>";
    AppendRows(out, picture, picture.Bounds(), [](std::uint8_t font, std::uint8_t back) {
        std::string open = "<span class=\"";
        open += PairClass(font, back);
        open += "\">";
        return open;
    });
    out += "</pre>\n</body>\n</html>\n";
    return out;
}

std::string HtmlFragment(const TPicture& picture, const TGridRect& block, EPaletteKind palette)
{
    std::string out = "<pre style=\"font-family: ";
    // The style attribute is itself in double quotes, so those around font names become single
    // ones; left as they are, the first would end the attribute.
    for (const char ch : FontStack)
        out += ch == '"' ? std::string("'") : std::string(1, ch);
    out += "; color: " + Hex(DisplayColor(palette, DefaultColor, true)) +
           "; background: " + Hex(DisplayColor(palette, DefaultColor, false)) + "; line-height: 1;\">";
    AppendRows(out, picture, block, [palette](std::uint8_t font, std::uint8_t back) {
        return "<span style=\"" + PairStyle(font, back, palette) + "\">";
    });
    out += "</pre>";
    return out;
}
