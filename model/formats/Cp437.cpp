/*
 * Turns bytes into the characters they show and back, deriving the reverse table from the forward
 * mapping so that the two directions agree.
 */
#include "formats/Cp437.h"

#include "FileEncoding.h"

#include <array>
#include <unordered_map>

namespace Cp437 {

namespace {

constexpr std::array<char32_t, 32> LowGlyphs = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

const std::unordered_map<char32_t, unsigned char>& Bytes()
{
    static const std::unordered_map<char32_t, unsigned char> bytes = [] {
        std::unordered_map<char32_t, unsigned char> b;
        // Counting down lets the lowest byte win should two share a glyph. Byte 0 stays out, so an
        // empty cell has no byte.
        for (int i = 255; i >= 1; --i) {
            const auto byte = static_cast<unsigned char>(i);
            if (!IsAnsiControl(byte))
                b[Glyph(byte)] = byte;
        }
        return b;
    }();
    return bytes;
}

} // namespace

char32_t Glyph(unsigned char byte)
{
    if (byte < 0x20)
        return LowGlyphs[byte];
    if (byte == 0x7F)
        return 0x2302;
    return Cp437ToUnicode(byte);
}

std::optional<unsigned char> ByteOf(char32_t ch)
{
    // Character 1 becomes 0x263A and is found as byte 1; character 9 becomes 0x25CB, which the
    // table leaves out, so the result is nullopt.
    if (ch < 0x20 || ch == 0x7F)
        ch = Glyph(static_cast<unsigned char>(ch));
    if (ch >= 0x20 && ch < 0x7F)
        return static_cast<unsigned char>(ch);
    const auto& bytes = Bytes();
    const auto found = bytes.find(ch);
    if (found == bytes.end())
        return std::nullopt;
    return found->second;
}

} // namespace Cp437
