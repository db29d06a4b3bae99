/*
 * Replays terminal text into a pixel grid in one pass over the bytes. Colour escapes update a pen
 * that carries over from cell to cell and across line ends, and each printed character is stored
 * as an upper and a lower colour taken from the pen at that moment. Only when the whole text is
 * read are the rows, which may differ in length, laid out as one rectangle. The palette lookup
 * serves the indexed escapes here and can also be called alone.
 */
#include "AnsiPixels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace {

constexpr std::array<unsigned, 16> Sixteen = {0x000000, 0x800000, 0x007000, 0x707000, 0x000070, 0x700070,
                                              0x007070, 0xc0c0c0, 0x404040, 0xff0000, 0x00ff00, 0xffff00,
                                              0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

TRGB Rgb(unsigned value)
{
    return {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value)};
}

// The defaults are the state before any escape, and codes 0, 39 and 49 take their values from
// here.
struct TPen {
    TRGB Font{255, 255, 255};
    TRGB Back{0, 0, 0};
    bool Inverse = false;
};

// Applies one SGR escape's parameters to the pen.
void ApplySgr(const std::vector<int>& params, TPen& pen)
{
    // Codes apply from left to right, so a later one overrides an earlier one. Unknown codes
    // change nothing.
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int p = params[i];
        if (p == 0)
            pen = TPen{};
        else if (p == 7)
            pen.Inverse = true;
        else if (p == 27)
            pen.Inverse = false;
        else if (p >= 30 && p <= 37)
            pen.Font = TerminalColor(p - 30);
        else if (p >= 90 && p <= 97)
            pen.Font = TerminalColor(p - 90 + 8);
        else if (p >= 40 && p <= 47)
            pen.Back = TerminalColor(p - 40);
        else if (p >= 100 && p <= 107)
            pen.Back = TerminalColor(p - 100 + 8);
        else if (p == 39)
            pen.Font = TPen{}.Font;
        else if (p == 49)
            pen.Back = TPen{}.Back;
        else if ((p == 38 || p == 48) && i + 1 < params.size()) {
            TRGB& target = p == 38 ? pen.Font : pen.Back;
            if (params[i + 1] == 5 && i + 2 < params.size()) {
                target = TerminalColor(params[i + 2]);
                // Skips the operands, which would otherwise run as codes of their own: in 38;5;31
                // the 31 would set the font to entry 1.
                i += 2;
            } else if (params[i + 1] == 2 && i + 4 < params.size()) {
                target = {static_cast<unsigned char>(params[i + 2]), static_cast<unsigned char>(params[i + 3]),
                          static_cast<unsigned char>(params[i + 4])};
                i += 4;
            }
        }
    }
}

} // namespace

TRGB TerminalColor(int index)
{
    if (index < 0 || index > 255)
        return {0, 0, 0};
    if (index < 16)
        return Rgb(Sixteen[static_cast<std::size_t>(index)]);
    if (index >= 232) {
        const auto v = static_cast<unsigned char>(8 + 10 * (index - 232));
        return {v, v, v};
    }
    const int n = index - 16;
    // Cube steps are 0, 95, 135, 175, 215 and 255. Index 208 gives n = 192, digits 5, 2, 0 and so
    // the colour 255, 135, 0.
    const auto level = [](int c) { return static_cast<unsigned char>(c == 0 ? 0 : 55 + 40 * c); };
    return {level(n / 36), level(n / 6 % 6), level(n % 6)};
}

TAnsiPixels ReadAnsiHalfBlocks(std::string_view text)
{
    // Starts with one row so that rows.back() is valid before the first line feed.
    std::vector<std::vector<std::array<TRGB, 2>>> rows(1);
    TAnsiPixels result;
    TPen pen;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0x1b && i + 1 < text.size() && text[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < text.size() && !(text[end] >= 0x40 && text[end] <= 0x7e))
                ++end;
            if (end < text.size() && text[end] == 'm') {
                std::vector<int> params;
                int value = 0;
                bool any = false;
                for (std::size_t k = i + 2; k < end; ++k) {
                    if (text[k] == ';') {
                        params.push_back(any ? value : 0);
                        value = 0;
                        any = false;
                    } else if (text[k] >= '0' && text[k] <= '9') {
                        value = value * 10 + (text[k] - '0');
                        any = true;
                    }
                }
                // The last parameter has no semicolon after it. An empty one counts as 0, so a
                // bare ESC[m resets the pen.
                params.push_back(any ? value : 0);
                ApplySgr(params, pen);
            }
            // Sequences with another final byte are skipped whole. An unterminated one leaves end
            // at the text's size, which ends the loop.
            i = end + 1;
            continue;
        }
        if (byte == '\n') {
            rows.emplace_back();
            ++i;
            continue;
        }
        if (byte < 0x20) {
            ++i;
            continue;
        }
        // One character: its UTF-8 length from the lead byte.
        const std::size_t length = byte < 0x80 ? 1 : byte >= 0xf0 ? 4 : byte >= 0xe0 ? 3 : 2;
        const std::string_view glyph = text.substr(i, length);
        i += length;
        // The swap is made per cell, not in the pen, so colours set while inverse is on still
        // reach their own field.
        const TRGB font = pen.Inverse ? pen.Back : pen.Font;
        const TRGB back = pen.Inverse ? pen.Font : pen.Back;
        if (glyph == "\u2580")
            rows.back().push_back({font, back});
        else if (glyph == "\u2584")
            rows.back().push_back({back, font});
        else if (glyph == "\u2588")
            rows.back().push_back({font, font});
        else {
            if (glyph != " ")
                ++result.OtherGlyphs;
            rows.back().push_back({back, back});
        }
    }
    // A final line feed opens a row with no cells, which would add two black pixel rows. Empty
    // rows further up stay.
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    for (const auto& row : rows)
        result.Width = std::max(result.Width, static_cast<int>(row.size()));
    result.Height = 2 * static_cast<int>(rows.size());
    // Black fills the right of rows shorter than the widest.
    result.Pixels.assign(static_cast<std::size_t>(result.Width) * result.Height, TRGB{0, 0, 0});
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            for (std::size_t half = 0; half < 2; ++half)
                result.Pixels[(2 * r + half) * static_cast<std::size_t>(result.Width) + c] = rows[r][c][half];
    return result;
}
