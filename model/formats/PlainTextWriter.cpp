/*
 * Flattens a picture to text row by row, without its colours.
 */
#include "formats/PlainTextWriter.h"

#include "TextEncoding.h"

std::string WritePlainText(const TPicture& picture)
{
    std::string out;
    for (int r = 1; r <= picture.Rows(); ++r) {
        std::string line;
        for (int c = 1; c <= picture.Cols(); ++c) {
            const char32_t ch = picture.At(c, r).Char;
            AppendUtf8(line, ch == 0 ? U' ' : ch);
        }
        // For an all-blank row npos + 1 wraps to 0, clearing it.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
    }
    return out;
}
