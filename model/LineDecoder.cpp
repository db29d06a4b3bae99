#include "LineDecoder.h"

#include "ColorMap.h"
#include "ExtendedColors.h"
#include "LineBytes.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace LineBytes;

} // namespace

TLineDecoder::TLineDecoder(TIRCColorMap& colors, int row, std::string& plain, int maxCols,
                           ETextEncoding encoding)
    : FColors(colors), FRow(row), FPlain(plain), FMaxCols(std::max(maxCols, 0)),
      FEncoding(encoding)
{
    FColors.FCurFontColor = 1;
    FColors.FCurBackColor = 0;
    // Room for the plain text of a line of ordinary length; PutChar grows it.
    FPlain.resize(static_cast<std::size_t>(std::min<long long>(FMaxCols, 256) * 4));
    TakeRow();
}

void TLineDecoder::TakeRow()
{
    if (FRow >= 1 && FRow <= FColors.RowCount()) {
        FCells = FColors.Data[static_cast<std::size_t>(FRow - 1)].data();
        FWidth = FColors.ColCount();
    } else {
        FCells = nullptr;
        FWidth = 0;
    }
}

const char* TLineDecoder::FastRun(const char* p, const char* const end)
{
    long long col = FCol;
    const long long stored = std::min<long long>(FWidth, FMaxCols); // cells that exist and are kept
    unsigned char* const cells = FCells;
    auto font = FColors.FCurFontColor;
    auto back = FColors.FCurBackColor;
    char* const out = FPlain.data();
    std::size_t length = FPlainLength;
    // Room for the longest character, 4 bytes in UTF-8.
    const std::size_t room = FPlain.size() >= 4 ? FPlain.size() - 4 : 0;
    const bool utf8 = FEncoding == ETextEncoding::Utf8;
    while (p != end) {
        const char ch = *p;
        const EByteClass kind = ClassOf(ch);
        if (kind == Plain || kind == High) {
            std::size_t bytes = 1;
            if (kind == High && utf8) {
                bytes = Utf8SequenceLength(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
                if (bytes == 0)
                    break; // malformed or cut by the piece's end
            }
            if (col > FMaxCols) {
                FDropped = true; // beyond the edge: only the column counts
            } else {
                if (col > stored || length > room)
                    break;
                // Setting the font in force and then the background in force
                // gives this pair whatever the cell held before.
                cells[col - 1] = static_cast<unsigned char>(font * 16 + back);
                if (kind == Plain) {
                    out[length++] = ch;
                } else if (utf8) {
                    for (std::size_t i = 0; i < bytes; ++i)
                        out[length++] = p[i];
                } else {
                    length = static_cast<std::size_t>(
                        WriteUtf8(out + length, AnsiToUnicode(static_cast<unsigned char>(ch))) - out);
                }
            }
            ++col;
            p += bytes;
        } else if (kind == Color) {
            TQuickCode code;
            if (!ReadQuickCode(p + 1, end, code))
                break; // the code may go on in the next piece
            if (col > stored && col <= FMaxCols)
                break; // the map must grow first
            const bool reset = !code.HasFont && !code.HasBack;
            const unsigned char newFont = code.HasFont ? IRCNumberToIndex(code.Font, true)
                                        : reset        ? 1
                                                       : font;
            const unsigned char newBack = code.HasBack ? IRCNumberToIndex(code.Back, false)
                                        : reset        ? 0
                                                       : back;
            if ((code.HasFont && IsExtendedColor(code.Font)) ||
                (code.HasBack && IsExtendedColor(code.Back)))
                FReplaced = true;
            if (col <= stored) {
                // A code sets the cell of the next character at once: what
                // it names, keeping the cell's own other colour.
                unsigned char& cell = cells[col - 1];
                const unsigned cellFont = code.HasFont || reset ? newFont : cell >> 4u;
                const unsigned cellBack = code.HasBack || reset ? newBack : cell & 0x0Fu;
                cell = static_cast<unsigned char>(cellFont * 16 + cellBack);
            }
            font = newFont;
            back = newBack;
            p = code.End;
        } else if (kind == Invisible) {
            ++p;
        } else {
            break;
        }
    }
    FCol = col;
    FColors.FCurFontColor = font;
    FColors.FCurBackColor = back;
    FPlainLength = length;
    return p;
}

void TLineDecoder::ResetColors()
{
    SetInForce(1, 0);
}

void TLineDecoder::ReverseColors()
{
    SetInForce(FColors.FCurBackColor, FColors.FCurFontColor);
}

void TLineDecoder::PutUtf8(const char* utf8, std::size_t length)
{
    if (FCol <= FMaxCols) {
        const auto pair =
            static_cast<unsigned char>(FColors.FCurFontColor * 16 + FColors.FCurBackColor);
        FColors.SetValues(static_cast<int>(FCol), FRow, 1, pair);
        TakeRow();
        if (FPlain.size() - FPlainLength < length + 4)
            FPlain.resize(std::max(FPlain.size() * 2, FPlainLength + length + 4));
        std::memcpy(FPlain.data() + FPlainLength, utf8, length);
        FPlainLength += length;
    } else {
        FDropped = true;
    }
    ++FCol;
}

void TLineDecoder::PutChar(char32_t ch)
{
    char bytes[4];
    PutUtf8(bytes, static_cast<std::size_t>(WriteUtf8(bytes, ch) - bytes));
}

void TLineDecoder::SetInForce(unsigned char font, unsigned char back)
{
    const bool inside = FCol <= FMaxCols;
    FColors.ApplyInForce(inside ? static_cast<int>(FCol) : 0, FRow, font, back, inside);
    TakeRow();
}

void TLineDecoder::Finish()
{
    FinishPieces();
    FPlain.resize(FPlainLength);
}

void TLineDecoder::EndCode()
{
    FInCode = false;
    FCode.Finish();
    if (FCode.Replaced())
        FReplaced = true;
    const bool inside = FCol <= FMaxCols;
    FColors.ApplyCode(inside ? static_cast<int>(FCol) : 0, FRow, FCode, inside);
    TakeRow();
    // Bytes taken while the code could still go on, beyond its end, are
    // plain characters (digits, commas and hex letters: ASCII only).
    const std::string_view rest = FCode.Collected().substr(FCode.Consumed());
    for (char ch : rest)
        PutUtf8(&ch, 1);
}
