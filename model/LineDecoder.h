#pragma once

#include "PieceFeeder.h"
#include "TextEncoding.h"

#include <climits>
#include <string>
#include <string_view>

class TIRCColorMap;

// Decodes one colour-coded line into a row of a colour map and its plain
// characters (UTF-8, one character per column), fed in pieces of any size,
// with the rules of IRC clients:
// - byte 3 and byte 4 start colour codes (TColorCode), applied at once to the
//   column of the next plain character;
// - bytes 2, 17, 29, 30 and 31 (bold, monospace, italic, strike-through,
//   underline) are dropped; byte 15 resets the colours in force to font 1 on
//   background 0; byte 22 swaps font and background in force;
// - every other character is a plain character in the colours in force: one
//   byte of Windows-1252, or one UTF-8 sequence (a malformed byte reads as
//   U+FFFD), as the encoding says.
// Columns beyond maxCols are still counted (and their codes followed) but
// neither stored in the map nor kept in the plain text. Nothing else may
// change the map while a line is being decoded: the decoder keeps a pointer
// to the row's bytes.
class TLineDecoder : public TPieceFeeder<TLineDecoder> {
public:
    TLineDecoder(TIRCColorMap& colors, int row, std::string& plain, int maxCols = INT_MAX,
                 ETextEncoding encoding = ETextEncoding::Utf8);

    // Ends the line: applies a code left open at its end and gives plain its
    // final length (until then its contents are unspecified).
    void Finish();

    // Whether plain characters beyond maxCols were dropped.
    bool Dropped() const { return FDropped; }
    // Whether a colour beyond the 16 was replaced by the nearest of them.
    bool Replaced() const { return FReplaced; }
    // The plain characters of the line, kept or not.
    long long Columns() const { return FCol - 1; }

private:
    friend class TPieceFeeder<TLineDecoder>;

    // Takes the row's bytes afresh; needed whenever the map may have grown.
    void TakeRow();

    // The common case at full speed: plain characters and codes that end
    // inside this piece, whose cells exist already, with the state held in
    // locals. Returns where it stopped: at the end, or at a byte read one
    // at a time.
    const char* FastRun(const char* p, const char* end);
    void ResetColors();
    void ReverseColors();
    void PutUtf8(const char* utf8, std::size_t length);
    void PutChar(char32_t ch);
    void EndCode();
    void SetInForce(unsigned char font, unsigned char back);

    TIRCColorMap& FColors;
    int FRow;
    std::string& FPlain; // sized ahead; FPlainLength bytes are the text until Finish
    std::size_t FPlainLength = 0;
    long long FMaxCols;
    long long FCol = 1; // column of the next plain character
    ETextEncoding FEncoding;
    bool FDropped = false;
    bool FReplaced = false;
    unsigned char* FCells = nullptr; // the row's bytes, FWidth of them
    int FWidth = 0;
};
