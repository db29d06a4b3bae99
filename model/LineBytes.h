#pragma once

#include "TextEncoding.h"

#include <array>
#include <cstring>

// What the line decoders share: the kinds of bytes in a colour-coded line,
// the quick reading of a colour code, and UTF-8 sequences cut by a piece's end.
namespace LineBytes {
enum EByteClass : unsigned char {
    Plain,     // a character of its own (ASCII)
    High,      // a byte above 127: a Windows-1252 character or part of a UTF-8 one
    Invisible, // formatting that shows nothing: bold, monospace, italic, strike-through, underline
    Color,     // byte 3
    HexColor,  // byte 4
    Reset,     // byte 15
    Reverse,   // byte 22
};

inline constexpr std::array<EByteClass, 256> ByteClasses = [] {
    std::array<EByteClass, 256> classes{};
    for (std::size_t i = 0x80; i < 256; ++i)
        classes[i] = High;
    for (int b : {2, 17, 29, 30, 31})
        classes[static_cast<std::size_t>(b)] = Invisible;
    classes[3] = Color;
    classes[4] = HexColor;
    classes[15] = Reset;
    classes[22] = Reverse;
    return classes;
}();

inline EByteClass ClassOf(char ch)
{
    return ByteClasses[static_cast<unsigned char>(ch)];
}

inline bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// A colour code after byte 3 read as TColorCode reads it, at full speed,
// when the piece holds enough of the line to decide where it ends.
struct TQuickCode {
    const char* End = nullptr; // just after the code's last byte
    unsigned Font = 0, Back = 0;
    bool HasFont = false, HasBack = false;
};

inline bool ReadQuickCode(const char* s, const char* const end, TQuickCode& code)
{
    int digits = 0;
    for (; digits < 2; ++digits, ++s) {
        if (s == end)
            return false; // a digit may follow in the next piece
        if (!IsDigit(*s))
            break;
        code.Font = code.Font * 10 + static_cast<unsigned>(*s - '0');
    }
    code.HasFont = digits > 0;
    if (s == end)
        return false; // a comma may follow
    if (*s == ',') {
        if (s + 1 == end)
            return false;
        if (IsDigit(s[1])) {
            ++s;
            for (digits = 0; digits < 2; ++digits, ++s) {
                if (s == end)
                    return false;
                if (!IsDigit(*s))
                    break;
                code.Back = code.Back * 10 + static_cast<unsigned>(*s - '0');
            }
            code.HasBack = true;
        }
    }
    code.End = s;
    return true;
}

// Whether bytes are the start of a well-formed UTF-8 sequence that the end of
// the piece has cut.
inline bool IsCutUtf8(const char* p, const char* end)
{
    const auto length = static_cast<std::size_t>(end - p);
    if (length == 0 || length > 3)
        return false;
    // A complete sequence of the expected length fits these bytes plus
    // continuation bytes, so test with the lowest continuation byte appended.
    char padded[4] = {'\x80', '\x80', '\x80', '\x80'};
    std::memcpy(padded, p, length);
    const auto lead = static_cast<unsigned char>(*p);
    const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (length >= need)
        return false;
    // The second byte's allowed range starts above 0x80 after E0 and F0.
    if (length == 1 && (lead == 0xE0 || lead == 0xF0))
        padded[1] = lead == 0xE0 ? '\xA0' : '\x90';
    return Utf8SequenceLength(std::string_view(padded, need), 0) == need;
}

} // namespace LineBytes
