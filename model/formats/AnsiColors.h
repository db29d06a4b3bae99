#pragma once

#include <array>
#include <cstdint>

// The colours of ANSI art as IRC colour numbers and back.
//
// The sixteen ANSI colours (0..7 normal, 8..15 bright, in the terminal's
// order black, red, green, yellow, blue, magenta, cyan, white) map by name to
// the sixteen IRC colours, both ways. Colours of the 256-colour table and
// true colours become the nearest of the 99 IRC colours in OKLab, as the
// image import matches them.
namespace AnsiColors {

inline constexpr std::array<std::uint8_t, 16> AnsiToIrc = {1, 5, 3, 7, 2, 6, 10, 15, 14, 4, 9, 8, 12, 13, 11, 0};

// The ANSI colour (0..15) of an IRC colour 0..15.
std::uint8_t IrcToAnsi(std::uint8_t irc);

// The display value (0xRRGGBB) of an entry of the 256-colour table: the
// sixteen, the 6 x 6 x 6 cube and the 24 greys.
unsigned Xterm256Rgb(int index);

// The IRC colour of an entry of the 256-colour table: the sixteen by name,
// the others the nearest of the 99.
std::uint8_t Xterm256ToIrc(int index);

// The nearest of the 99 IRC colours to a true colour (0xRRGGBB).
std::uint8_t RgbToIrc(unsigned rgb);

// The entry of the 256-colour table (16..255, the cube and greys, which
// every terminal shows alike) for an IRC colour: the nearest among those
// that Xterm256ToIrc takes back to the same colour, or the nearest of all
// when none does.
std::uint8_t IrcToXterm256(std::uint8_t irc);

} // namespace AnsiColors
