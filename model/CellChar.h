#pragma once

// Whether a character takes exactly one cell of a picture: printable, not a
// mark that combines with the character before it, not one that terminals
// and IRC clients draw two cells wide (East Asian wide and full-width forms,
// most emoji), not a surrogate or a private code. The space is one cell.
bool TakesOneCell(char32_t ch);

// Why a character was refused, in the program's words; empty when it takes
// one cell.
const char* OneCellRefusal(char32_t ch);
