#pragma once

#include "ColorCode.h"

#include <climits>
#include <string>
#include <string_view>

class TIRCColorMap;

// Decodes one colour-coded line into a row of a colour map and its plain
// characters, fed in pieces of any size. Byte 2 is dropped; byte 3 starts a
// code of every digit and comma that follows (across pieces), applied to the
// column of the next plain character; every other byte is a plain character
// coloured with the colours in force. Columns beyond maxCols are still
// decoded (colours in force, conversion errors) but neither stored in the
// map nor kept in the plain text. Nothing else may change the map while a
// line is being decoded: the decoder keeps a pointer to the row's bytes.
class TLineDecoder {
public:
    TLineDecoder(TIRCColorMap& colors, int row, std::string& plain, int maxCols = INT_MAX);

    void Feed(std::string_view bytes);
    // Ends the line: applies a code left open at its end.
    void Finish();

    // Whether plain characters beyond maxCols were dropped.
    bool Dropped() const { return FDropped; }

private:
    // One cell of the row, through a cached pointer to the row's bytes that
    // is taken afresh whenever the map may have grown.
    void Store(int col, unsigned char pair);
    unsigned char Load(int col) const;
    void TakeRow();

    void PlainRun(const char* bytes, std::size_t count);
    // Decodes a short, complete code after a byte 3 at once; the position
    // after it, or nullptr to leave it to the general path.
    const char* QuickCode(const char* p, const char* end);
    void EndCode();

    TIRCColorMap& FColors;
    int FRow;
    std::string& FPlain;
    long long FMaxCols;
    long long FCol = 1; // column of the next plain character
    bool FInCode = false;
    bool FDropped = false;
    TColorCode FCode;
    unsigned char* FCells = nullptr; // the row's bytes, FWidth of them
    int FWidth = 0;
};
