#include "ColorMap.h"

#include "ColorCode.h"
#include "LineDecoder.h"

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

void TIRCColorMap::ApplyCode(int c, int r, const TColorCode& code, bool writeCell)
{
    switch (code.Kind()) {
    case TColorCode::EKind::None:
        return;
    case TColorCode::EKind::Font:
        if (writeCell)
            SetFontColor(c, r, code.Font());
        else
            FCurFontColor = code.Font();
        return;
    case TColorCode::EKind::FontAndBack:
        if (writeCell) {
            SetFontColor(c, r, code.Font());
            SetBackColor(c, r, code.Back());
        } else {
            FCurFontColor = code.Font();
            FCurBackColor = code.Back();
        }
        return;
    }
}

void TIRCColorMap::ApplyColorCode(int c, int r, std::string_view code)
{
    TColorCode parsed;
    parsed.Add(code);
    parsed.Finish();
    ApplyCode(c, r, parsed, true);
    if (parsed.SecondFailed())
        parsed.ThrowSecond();
}

std::string TIRCColorMap::DecodeLine(std::string_view line, int row)
{
    std::string plain;
    TLineDecoder decoder(*this, row, plain);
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
    // A code, two numbers, the fence and the character: at most 9 bytes each.
    std::string out(text.size() * 9, '\0');
    char* o = out.data();
    const unsigned char* cells =
        row >= 1 && row <= FRowCount ? Data[static_cast<std::size_t>(row - 1)].data() : nullptr;
    const std::size_t width = cells ? static_cast<std::size_t>(FColCount) : 0;
    unsigned char inForce = DefaultPair;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char pair = i < width ? cells[i] : FDefaultValue;
        const char ch = text[i];
        if (pair != inForce) {
            *o++ = 3;
            o = AppendIndex(o, pair >> 4);
            *o++ = ',';
            o = AppendIndex(o, pair & 0x0F);
            inForce = pair;
            // A reader takes every digit and comma after a code into it; two
            // bold toggles end the code and show nothing.
            if ((ch >= '0' && ch <= '9') || ch == ',') {
                *o++ = 2;
                *o++ = 2;
            }
        }
        *o++ = ch;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return out;
}
