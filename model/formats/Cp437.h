#pragma once

#include <cstdint>
#include <optional>

// DOS code page 437 as ANSI art uses it: every byte is a character, the
// control range included (byte 1 is a smiling face), except the bytes an
// ANSI file gives a meaning of its own (see IsAnsiControl).
namespace Cp437 {

// Tab, line feed, carriage return, the end-of-file byte 26 and escape.
inline constexpr bool IsAnsiControl(unsigned char byte)
{
    return byte == 9 || byte == 10 || byte == 13 || byte == 26 || byte == 27;
}

// The character byte shows as (byte 0 is an empty cell).
char32_t Glyph(unsigned char byte);

// The byte that shows ch, or nullopt when none does (among them the
// characters of the five control bytes, which cannot be written as such).
// A control character stands for the glyph of its byte.
std::optional<unsigned char> ByteOf(char32_t ch);

} // namespace Cp437
