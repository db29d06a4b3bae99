/*
 * Writes a brush as text and reads it back strictly. The reader takes header, sizes and rows off
 * the front of a shrinking view, in the order the writer puts them out, and gives nothing at the
 * first mismatch. A change to the format therefore has to be made on both sides.
 */
#include "tools/BrushFile.h"

#include "tools/BrushStamp.h"

#include <charconv>
#include <sstream>

namespace {

constexpr std::string_view Header = "Tesselvo brush 1";

// Takes a hex number and the separator after it off the front: with end ':' the text "41:0" gives
// 0x41 and leaves "0". An end of 0 asks for no separator. After a failure the text may be partly
// consumed.
bool ReadHex(std::string_view& text, unsigned long& value, char end)
{
    const auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || next == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(next - text.data()));
    if (end == 0)
        return true;
    if (text.empty() || text.front() != end)
        return false;
    text.remove_prefix(1);
    return true;
}

std::string_view NextLine(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    // Without a line feed, end is npos and substr takes all the rest as the last line.
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

} // namespace

std::string WriteBrush(const TPicture& brush)
{
    std::ostringstream out;
    // The sizes go out in decimal; std::hex comes after them and stays on for the cells.
    out << Header << '\n' << brush.Cols() << ' ' << brush.Rows() << '\n' << std::hex;
    for (int row = 1; row <= brush.Rows(); ++row) {
        for (int col = 1; col <= brush.Cols(); ++col) {
            const TCell cell = brush.At(col, row);
            // The casts matter: the stream would write an 8-bit colour as a character, not as a
            // number.
            out << (col > 1 ? " " : "") << static_cast<unsigned long>(cell.Char) << ':'
                << static_cast<unsigned>(cell.Font) << ':' << static_cast<unsigned>(cell.Back);
        }
        out << '\n';
    }
    return out.str();
}

std::optional<TPicture> ReadBrush(std::string_view text)
{
    if (NextLine(text) != Header)
        return std::nullopt;
    std::string_view sizes = NextLine(text);
    int cols = 0;
    int rows = 0;
    {
        const auto [next, error] = std::from_chars(sizes.data(), sizes.data() + sizes.size(), cols);
        // from_chars skips no spaces, so exactly one must stand between the sizes: "12 8" passes,
        // "12" alone does not.
        if (error != std::errc() || next == sizes.data() + sizes.size() || *next != ' ')
            return std::nullopt;
        sizes.remove_prefix(static_cast<std::size_t>(next - sizes.data()) + 1);
        const auto [end, error2] = std::from_chars(sizes.data(), sizes.data() + sizes.size(), rows);
        if (error2 != std::errc() || end != sizes.data() + sizes.size())
            return std::nullopt;
    }
    // Checked before the picture is made, so a text cannot ask for an oversized one.
    if (cols < 1 || rows < 1 || cols > MaxBrushBlock || rows > MaxBrushBlock)
        return std::nullopt;
    TPicture brush(cols, rows, BlankCell);
    for (int row = 1; row <= rows; ++row) {
        std::string_view line = NextLine(text);
        for (int col = 1; col <= cols; ++col) {
            unsigned long ch = 0, font = 0, back = 0;
            if (!ReadHex(line, ch, ':') || !ReadHex(line, font, ':') || !ReadHex(line, back, 0))
                return std::nullopt;
            // Tested while still wide, since the casts below would cut larger values silently;
            // 0x10FFFF is the last Unicode code point.
            if (ch > 0x10FFFF || font > DefaultColor || back > DefaultColor)
                return std::nullopt;
            if (col < cols) {
                if (line.empty() || line.front() != ' ')
                    return std::nullopt;
                line.remove_prefix(1);
            }
            brush.Set(col, row, {static_cast<char32_t>(ch), static_cast<std::uint8_t>(font),
                                 static_cast<std::uint8_t>(back)});
        }
        if (!line.empty())
            return std::nullopt;
    }
    return brush;
}
