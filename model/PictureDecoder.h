#pragma once

#include "Cell.h"
#include "PieceFeeder.h"
#include "TextEncoding.h"

#include <climits>
#include <string_view>
#include <vector>

// Decodes one colour-coded line into cells, fed in pieces of any size, with
// the rules of IRC clients:
// - byte 3 and byte 4 start colour codes (TColorCode) that change the colours
//   in force; a code makes no cell of its own, so codes after a line's last
//   character leave nothing behind;
// - bytes 2, 17, 29, 30 and 31 (bold, monospace, italic, strike-through,
//   underline) are dropped; byte 15 resets both colours to the default; byte
//   22 swaps font and background in force;
// - every other character is a cell in the colours in force: one byte of
//   Windows-1252, or one UTF-8 sequence (a malformed byte reads as U+FFFD), as
//   the encoding says; a NUL byte is the character NulChar.
// Colour numbers stay as written (0..98); 99, a reset and the colours before
// any code are DefaultColor. Characters beyond maxCols are counted only.
class TPictureDecoder : public TPieceFeeder<TPictureDecoder> {
public:
    explicit TPictureDecoder(int maxCols = INT_MAX, ETextEncoding encoding = ETextEncoding::Utf8);

    // Starts a new line: no cells, the default colours in force.
    void Start();
    // Ends the line: completes a code or a UTF-8 sequence left open at its end.
    void Finish();

    // The line's kept cells, once finished; the caller may take them.
    std::vector<TCell>& Cells() { return FCells; }
    // Every character of the line, kept or not.
    long long Columns() const { return FColumns; }
    // Whether characters beyond maxCols were dropped.
    bool Dropped() const { return FColumns > FMaxCols; }

    // The colours in force at the end of the line.
    std::uint8_t Font() const { return FFont; }
    std::uint8_t Back() const { return FBack; }
    // Which colours the codes after the line's last character named (resets
    // and reverses name both): what a reader that colours the cell a next
    // character would take needs.
    struct TTrailingCodes {
        bool Font = false;
        bool Back = false;
    };
    TTrailingCodes CodesAfterLastChar() const
    {
        return FTrailColumn == FColumns ? TTrailingCodes{(FTrail & 1) != 0, (FTrail & 2) != 0}
                                        : TTrailingCodes{};
    }

private:
    friend class TPieceFeeder<TPictureDecoder>;

    // Plain characters and codes that end inside this piece, at full speed.
    const char* FastRun(const char* p, const char* end);
    void ResetColors();
    void ReverseColors();
    void PutUtf8(const char* utf8, std::size_t length);
    void PutChar(char32_t ch);
    void EndCode();
    // A code (or reset, or reverse) named the font (bit 1) or background (bit 2).
    void NoteCode(unsigned bits);

    long long FMaxCols;
    ETextEncoding FEncoding;
    std::vector<TCell> FCells;
    long long FColumns = 0;
    std::uint8_t FFont = DefaultColor;
    std::uint8_t FBack = DefaultColor;
    long long FTrailColumn = -1; // FColumns at the last code
    unsigned FTrail = 0;         // what the codes at FTrailColumn named
};
