#include "ColorMap.h"

#include "ColorCode.h"
#include "LineDecoder.h"

#include <climits>

TIRCColorMap::TIRCColorMap(unsigned char cols, unsigned char rows)
    : TMap(cols, rows, DefaultPair)
{
}

void TIRCColorMap::SetFontColor(int c, int r, unsigned char n)
{
    SetPair(c, r, static_cast<unsigned char>(n * 16 + GetBackColor(c, r)));
    FCurFontColor = n;
}

void TIRCColorMap::SetBackColor(int c, int r, unsigned char n)
{
    SetPair(c, r, static_cast<unsigned char>(GetFontColor(c, r) * 16 + n));
    FCurBackColor = n;
}

void TIRCColorMap::ApplyInForce(int c, int r, unsigned char font, unsigned char back,
                                bool writeCell)
{
    if (writeCell)
        SetPair(c, r, static_cast<unsigned char>(font * 16 + back));
    FCurFontColor = font;
    FCurBackColor = back;
}

void TIRCColorMap::ApplyCode(int c, int r, const TColorCode& code, bool writeCell)
{
    switch (code.Kind()) {
    case TColorCode::EKind::Reset:
    case TColorCode::EKind::FontAndBack:
        ApplyInForce(c, r, code.Font(), code.Back(), writeCell);
        return;
    case TColorCode::EKind::Font:
        if (writeCell)
            SetFontColor(c, r, code.Font());
        else
            FCurFontColor = code.Font();
        return;
    case TColorCode::EKind::Back:
        if (writeCell)
            SetBackColor(c, r, code.Back());
        else
            FCurBackColor = code.Back();
        return;
    }
}

void TIRCColorMap::ApplyColorCode(int c, int r, std::string_view code)
{
    TColorCode parsed;
    parsed.Start(TColorCode::ColorMark);
    for (char ch : code) {
        if (!parsed.Add(ch))
            break;
    }
    parsed.Finish();
    ApplyCode(c, r, parsed, true);
}

std::string TIRCColorMap::DecodeLine(std::string_view line, int row, ETextEncoding encoding)
{
    std::string plain;
    TLineDecoder decoder(*this, row, plain, INT_MAX, encoding);
    decoder.Feed(line);
    decoder.Finish();
    return plain;
}

namespace {

// Appends the decimal text of a colour index (0..15).
char* AppendIndex(char* out, unsigned n)
{
    if (n >= 10) {
        *out++ = '1';
        n -= 10;
    }
    *out++ = static_cast<char>('0' + n);
    return out;
}

} // namespace

std::string TIRCColorMap::EncodeLine(std::string_view text, int row) const
{
    // A code, two numbers, the fence and a character of up to 4 bytes: at
    // most 12 bytes for each character, which takes at least one byte.
    std::string out(text.size() * 12, '\0');
    char* o = out.data();
    const unsigned char* cells =
        row >= 1 && row <= FRowCount ? Data[static_cast<std::size_t>(row - 1)].data() : nullptr;
    const std::size_t width = cells ? static_cast<std::size_t>(FColCount) : 0;
    unsigned char inForce = DefaultPair;
    std::size_t column = 0; // of the character at pos, from 0
    for (std::size_t pos = 0; pos < text.size(); ++column) {
        const unsigned char pair = column < width ? cells[column] : FDefaultValue;
        const char ch = text[pos];
        if (pair != inForce) {
            *o++ = 3;
            o = AppendIndex(o, pair >> 4);
            *o++ = ',';
            o = AppendIndex(o, pair & 0x0F);
            inForce = pair;
            // A reader takes a digit, or a comma before a digit, after a code
            // into it; two bold toggles end the code and show nothing.
            if ((ch >= '0' && ch <= '9') || ch == ',') {
                *o++ = 2;
                *o++ = 2;
            }
        }
        if (static_cast<unsigned char>(ch) < 0x80) {
            *o++ = ch;
            ++pos;
        } else {
            o = WriteUtf8(o, NextUtf8Char(text, pos));
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}
