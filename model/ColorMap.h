#pragma once

#include "Map.h"
#include "TextEncoding.h"

#include <array>
#include <string>
#include <string_view>

struct TRGB {
    unsigned char R, G, B;

    friend constexpr bool operator==(const TRGB&, const TRGB&) = default;
};

// The display colour of each IRC colour index.
inline constexpr std::array<TRGB, 16> IRCPalette{{
    {255, 255, 255}, {0, 0, 0},       {0, 0, 128},   {0, 128, 0},
    {255, 0, 0},     {128, 64, 0},    {128, 0, 128}, {255, 128, 0},
    {255, 255, 0},   {0, 255, 0},     {64, 128, 128}, {0, 255, 255},
    {0, 0, 255},     {255, 0, 255},   {128, 128, 128}, {192, 192, 192},
}};

// The colour menu's caption for each colour index (UTF-8).
inline constexpr std::array<const char*, 16> IRCColorNames{
    "Bianco", "Nero", "Blu Scuro", "Verde", "Rosso", "Marrone", "Porpora", "Arancione",
    "Giallo", "Lime", "Turchese", "Cyan", "Blu", "Fucsia", "Grigio Scuro", "Grigio Chiaro",
};

class TColorCode;

// One colour pair per cell: font index in the high nibble, background index in
// the low nibble; 16 (black on white) by default. The pairs are the font and
// background of a picture's cells (a picture of its own, or one shared with a
// character map). Also converts one row to and from a colour-coded line.
class TIRCColorMap : public TMap {
public:
    static constexpr unsigned char DefaultPair = 16;

    TIRCColorMap(unsigned char cols, unsigned char rows);
    // The colours of a picture that other maps see too.
    TIRCColorMap(std::shared_ptr<TPicture> picture, int cols, int rows);

    // The colours in force while a line is decoded; every SetFontColor and
    // SetBackColor records its number here.
    unsigned char CurFontColor() const { return FCurFontColor; }
    unsigned char CurBackColor() const { return FCurBackColor; }

    unsigned char GetPair(int c, int r) const { return GetValue(c, r); }
    unsigned char GetFontColor(int c, int r) const { return GetPair(c, r) >> 4; }
    unsigned char GetBackColor(int c, int r) const { return GetPair(c, r) & 0x0F; }

    void SetPair(int c, int r, unsigned char p) { SetValue(c, r, p); }
    // Pair arithmetic is modulo 256: a background number of 16 or more carries
    // into the font nibble. Colour numbers read from text never get here
    // beyond 15 (see TColorCode).
    void SetFontColor(int c, int r, unsigned char n);
    void SetBackColor(int c, int r, unsigned char n);

    // Applies the text of a colour code ("4", "4,1", ",3", ...) to one cell,
    // read as the decoder reads the bytes after a byte 3; whatever follows
    // the code in the text is ignored, and an empty text resets the cell to
    // the default colours.
    void ApplyColorCode(int c, int r, std::string_view code);

    // The plain characters of one line, as UTF-8 text with one character per
    // column; colours the row's cells from column 1 on. The line is read in
    // the given encoding, by TPictureDecoder, and its colour numbers taken to
    // the nearest of the 16 (99, the default, is black on white). Codes after
    // the last character colour the cell a next character would take, each
    // colour they name; the row's cells beyond are left alone.
    std::string DecodeLine(std::string_view line, int row,
                           ETextEncoding encoding = ETextEncoding::Utf8);
    // One row's text (UTF-8) as a UTF-8 line, with a colour code wherever the
    // pair at a character's column differs from the one in force.
    std::string EncodeLine(std::string_view text, int row) const;

private:
    // Applies a finished code to cell (c, r).
    void ApplyCode(int c, int r, const TColorCode& code);

    unsigned char FCurFontColor = 1;
    unsigned char FCurBackColor = 0;
};
