#pragma once

#include <cstdint>

// A colour number as IRC clients read it: 0..98 are colours of their own,
// DefaultColor stands for the client's default (no code yet, a bare colour
// code, a reset, or the number 99).
inline constexpr std::uint8_t DefaultColor = 99;
inline constexpr int ColorCount = 99; // the numbered colours 0..98

// One cell of a picture: a character and its two colours. Char 0 is an empty
// cell: shown blank and written as a space.
struct TCell {
    char32_t Char = 0;
    std::uint8_t Font = DefaultColor;
    std::uint8_t Back = DefaultColor;

    friend constexpr bool operator==(const TCell&, const TCell&) = default;
};

// The character of a NUL byte read from a file. Char 0 is the empty cell, so
// the byte is kept as a character beyond Unicode's range and written back as
// that byte.
inline constexpr char32_t NulChar = 0x110000;

// Whether a character is written as one ASCII byte in every encoding.
inline constexpr bool IsAsciiChar(char32_t ch)
{
    return ch < 0x80 || ch == NulChar;
}

// What a new document and the eraser hold: an empty cell, black on white.
inline constexpr TCell BlankCell{0, 1, 0};

// A cell of a layer through which the layers below show: a state of its own,
// not a space on some background. Only its character counts; a picture that
// is shown, saved or exported never holds one.
inline constexpr char32_t TransparentChar = 0x110001;
inline constexpr TCell TransparentCell{TransparentChar, DefaultColor, DefaultColor};

constexpr bool IsTransparent(const TCell& cell)
{
    return cell.Char == TransparentChar;
}
