#pragma once

#include "Cell.h"
#include "Picture.h"

#include <string>

// The cells of one layer as the project file's lines (docs/project-format.md):
// for each row that holds anything but the layer's blank, "row" with the row
// as IRC text (EncodeRow, so it reads like a saved .txt line), then the cells
// the text cannot carry: "transparent" and "empty" with column ranges, and
// "cell" for a character that is no plain text character (a control byte, a
// NUL, a code point beyond Unicode). Only cells within the size are written.
void AppendLayerRows(const TPicture& cells, std::string& out);

// Whether a cell's character has to go on a "cell" line.
bool NeedsCellLine(char32_t ch);

// A cell as the file writes it: "U+XXXX font back".
std::string CellWords(const TCell& cell);
