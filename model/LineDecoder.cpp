#include "LineDecoder.h"

#include "ColorMap.h"

#include <algorithm>

namespace {

constexpr char Bold = 2;
constexpr char ColorMark = 3;

bool IsCodeByte(char ch)
{
    return (ch >= '0' && ch <= '9') || ch == ',';
}

// A code as a writer makes it: one or two numbers of at most two digits,
// ended by another byte inside this piece. On success p is past it.
bool ParseShortCode(const char*& p, const char* end, unsigned& font, unsigned& back, bool& both)
{
    const char* s = p;
    auto number = [&](unsigned& value) {
        int digits = 0;
        for (value = 0; s != end && digits < 2 && *s >= '0' && *s <= '9'; ++s, ++digits)
            value = value * 10 + static_cast<unsigned>(*s - '0');
        return digits > 0;
    };
    if (!number(font))
        return false;
    both = s != end && *s == ',';
    if (both) {
        ++s;
        if (!number(back))
            return false;
    }
    if (s == end || IsCodeByte(*s))
        return false;
    p = s;
    return true;
}

} // namespace

TLineDecoder::TLineDecoder(TIRCColorMap& colors, int row, std::string& plain, int maxCols)
    : FColors(colors), FRow(row), FPlain(plain), FMaxCols(std::max(maxCols, 0))
{
    FColors.FCurFontColor = 1;
    FColors.FCurBackColor = 0;
    // Room for the plain text of a line of ordinary length; PlainRun grows it.
    FPlain.resize(static_cast<std::size_t>(std::min<long long>(FMaxCols, 256)));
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

void TLineDecoder::Feed(std::string_view bytes)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p != end) {
        if (FInCode) {
            while (p != end && IsCodeByte(*p))
                FCode.Add(*p++);
            if (p == end)
                return; // the code may go on in the next piece
            EndCode();  // the byte at p is looked at afresh below
        }
        p = FastRun(p, end);
        if (p == end)
            return;
        const char ch = *p;
        if (ch == ColorMark) {
            FInCode = true;
            FCode.Reset();
            ++p;
        } else if (ch == Bold) {
            ++p;
        } else {
            const char* q = p + 1;
            while (q != end && *q != Bold && *q != ColorMark)
                ++q;
            PlainRun(p, static_cast<std::size_t>(q - p));
            p = q;
        }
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
    const std::size_t room = FPlain.size();
    while (p != end) {
        const char ch = *p;
        if (ch == ColorMark) {
            const char* s = p + 1;
            unsigned f = 0;
            unsigned b = 0;
            bool both = false;
            if (!ParseShortCode(s, end, f, b, both))
                break;
            if (col <= stored) {
                // Font then background gives this pair whatever the cell
                // held; the font alone keeps the cell's background.
                unsigned char& cell = cells[col - 1];
                cell = static_cast<unsigned char>(f * 16 + (both ? b : cell & 0x0Fu));
            } else if (col <= FMaxCols) {
                break; // the map must grow first
            }
            font = static_cast<unsigned char>(f);
            if (both)
                back = static_cast<unsigned char>(b);
            p = s;
        } else if (ch == Bold) {
            ++p;
        } else if (col > FMaxCols) {
            FDropped = true; // beyond the edge: only the column counts
            ++col;
            ++p;
        } else {
            if (col > stored || length == room)
                break;
            // Setting the font in force and then the background in force
            // gives this pair whatever the cell held before.
            cells[col - 1] = static_cast<unsigned char>(font * 16 + back);
            out[length++] = ch;
            ++col;
            ++p;
        }
    }
    FCol = col;
    FColors.FCurFontColor = font;
    FColors.FCurBackColor = back;
    FPlainLength = length;
    return p;
}

void TLineDecoder::Finish()
{
    if (FInCode)
        EndCode();
    FPlain.resize(FPlainLength);
}

void TLineDecoder::PlainRun(const char* bytes, std::size_t count)
{
    const auto pair = static_cast<unsigned char>(FColors.FCurFontColor * 16 + FColors.FCurBackColor);
    const long long room = FCol <= FMaxCols ? FMaxCols - FCol + 1 : 0;
    const auto kept = static_cast<std::size_t>(std::min(static_cast<long long>(count), room));
    if (kept > 0) {
        FColors.SetValues(static_cast<int>(FCol), FRow, static_cast<int>(kept), pair);
        TakeRow();
        if (FPlain.size() - FPlainLength < kept)
            FPlain.resize(std::max(FPlain.size() * 2, FPlainLength + kept));
        std::copy(bytes, bytes + kept, FPlain.data() + FPlainLength);
        FPlainLength += kept;
    }
    if (kept < count)
        FDropped = true;
    FCol += static_cast<long long>(count);
}

void TLineDecoder::EndCode()
{
    FInCode = false;
    if (FCode.Empty())
        return; // a bare code byte
    FCode.Finish();
    const bool inside = FCol <= FMaxCols;
    FColors.ApplyCode(inside ? static_cast<int>(FCol) : 0, FRow, FCode, inside);
    TakeRow();
    if (FCode.SecondFailed())
        FCode.ThrowSecond();
}
