#include "ColorMap.h"

#include "ColorCode.h"
#include "ExtendedColors.h"
#include "PictureDecoder.h"

#include <climits>

TIRCColorMap::TIRCColorMap(unsigned char cols, unsigned char rows)
    : TMap(cols, rows, DefaultPair)
{
}

TIRCColorMap::TIRCColorMap(std::shared_ptr<TPicture> picture, int cols, int rows)
    : TMap(std::move(picture), cols, rows, DefaultPair)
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

void TIRCColorMap::ApplyCode(int c, int r, const TColorCode& code)
{
    switch (code.Kind()) {
    case TColorCode::EKind::Reset:
    case TColorCode::EKind::FontAndBack:
        SetPair(c, r, static_cast<unsigned char>(code.Font() * 16 + code.Back()));
        FCurFontColor = code.Font();
        FCurBackColor = code.Back();
        return;
    case TColorCode::EKind::Font:
        SetFontColor(c, r, code.Font());
        return;
    case TColorCode::EKind::Back:
        SetBackColor(c, r, code.Back());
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
    ApplyCode(c, r, parsed);
}

std::string TIRCColorMap::DecodeLine(std::string_view line, int row, ETextEncoding encoding)
{
    TPictureDecoder decoder(INT_MAX, encoding);
    decoder.Start();
    decoder.Feed(line);
    decoder.Finish();
    const std::vector<TCell>& cells = decoder.Cells();

    std::string plain;
    plain.reserve(cells.size());
    for (const TCell& cell : cells)
        AppendUtf8(plain, cell.Char == NulChar ? U'\0' : cell.Char);

    // Every character's cell takes the colours it was read in, at once for
    // the whole row.
    const int count = static_cast<int>(std::min<std::size_t>(cells.size(), TPicture::MaxCols));
    if (count > 0) {
        // The map grows as writing each cell would.
        if (row > RowCount())
            SetRowCount(row);
        if (count > ColCount())
            SetColCount(count);
        if (row >= 1 && row <= RowCount()) {
            TCell* out = EditPicture().RowForWrite(row, count);
            for (int c = 0; c < count; ++c) {
                out[c].Font = IRCNumberToIndex(cells[static_cast<std::size_t>(c)].Font, true);
                out[c].Back = IRCNumberToIndex(cells[static_cast<std::size_t>(c)].Back, false);
            }
            EditPicture().Changed({1, row, count, row});
        }
    }

    const unsigned char font = IRCNumberToIndex(decoder.Font(), true);
    const unsigned char back = IRCNumberToIndex(decoder.Back(), false);
    const TPictureDecoder::TTrailingCodes trailing = decoder.CodesAfterLastChar();
    const int next = static_cast<int>(std::min<std::size_t>(cells.size(), INT_MAX - 1)) + 1;
    if (trailing.Font && trailing.Back)
        SetPair(next, row, static_cast<unsigned char>(font * 16 + back));
    else if (trailing.Font)
        SetFontColor(next, row, font);
    else if (trailing.Back)
        SetBackColor(next, row, back);
    FCurFontColor = font;
    FCurBackColor = back;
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
    // Cells of the row not stored, and beyond the map, hold the default.
    const std::span<const TCell> cells = row >= 1 && row <= RowCount()
                                             ? Picture().StoredRow(row).first(std::min(
                                                   Picture().StoredRow(row).size(),
                                                   static_cast<std::size_t>(ColCount())))
                                             : std::span<const TCell>();
    const std::size_t width = cells.size();
    unsigned char inForce = DefaultPair;
    std::size_t column = 0; // of the character at pos, from 0
    for (std::size_t pos = 0; pos < text.size(); ++column) {
        const unsigned char pair = column < width ? TPairField::Get(cells[column]) : DefaultPair;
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
