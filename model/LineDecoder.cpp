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

} // namespace

TLineDecoder::TLineDecoder(TIRCColorMap& colors, int row, std::string& plain, int maxCols)
    : FColors(colors), FRow(row), FPlain(plain), FMaxCols(std::max(maxCols, 0))
{
    FColors.FCurFontColor = 1;
    FColors.FCurBackColor = 0;
    FPlain.clear();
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

inline void TLineDecoder::Store(int col, unsigned char pair)
{
    if (col >= 1 && col <= FWidth) {
        FCells[col - 1] = pair;
    } else {
        FColors.SetValue(col, FRow, pair);
        TakeRow();
    }
}

inline unsigned char TLineDecoder::Load(int col) const
{
    return col >= 1 && col <= FWidth ? FCells[col - 1] : FColors.GetValue(col, FRow);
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
        const char ch = *p;
        if (ch == ColorMark) {
            if (const char* next = QuickCode(p + 1, end)) {
                p = next;
            } else {
                FInCode = true;
                FCode.Reset();
                ++p;
            }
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

const char* TLineDecoder::QuickCode(const char* p, const char* end)
{
    // The codes a writer makes: one or two numbers of at most two digits,
    // ended inside this piece. Anything else takes the general path.
    auto number = [&](unsigned& value) {
        int digits = 0;
        for (value = 0; p != end && digits < 2 && *p >= '0' && *p <= '9'; ++p, ++digits)
            value = value * 10 + static_cast<unsigned>(*p - '0');
        return digits > 0;
    };
    unsigned font = 0;
    unsigned back = 0;
    if (!number(font))
        return nullptr;
    const bool both = p != end && *p == ',';
    if (both) {
        ++p;
        if (!number(back))
            return nullptr;
    }
    if (p == end || IsCodeByte(*p))
        return nullptr;
    const auto f = static_cast<unsigned char>(font);
    const auto b = static_cast<unsigned char>(back);
    if (FCol <= FMaxCols) {
        const int c = static_cast<int>(FCol);
        // Font then background gives this pair whatever the cell held; the
        // font alone keeps the cell's background.
        const unsigned old = both ? 0 : Load(c) & 0x0Fu;
        Store(c, static_cast<unsigned char>(f * 16 + (both ? b : old)));
    }
    FColors.FCurFontColor = f;
    if (both)
        FColors.FCurBackColor = b;
    return p;
}

void TLineDecoder::Finish()
{
    if (FInCode)
        EndCode();
}

void TLineDecoder::PlainRun(const char* bytes, std::size_t count)
{
    // Setting the font in force and then the background in force gives this
    // pair whatever the cell held before.
    const auto pair = static_cast<unsigned char>(FColors.FCurFontColor * 16 + FColors.FCurBackColor);
    const long long room = FCol <= FMaxCols ? FMaxCols - FCol + 1 : 0;
    const long long kept = std::min(static_cast<long long>(count), room);
    if (kept == 1) {
        Store(static_cast<int>(FCol), pair);
        FPlain += *bytes;
    } else if (kept > 1) {
        FColors.SetValues(static_cast<int>(FCol), FRow, static_cast<int>(kept), pair);
        TakeRow();
        FPlain.append(bytes, static_cast<std::size_t>(kept));
    }
    if (kept < static_cast<long long>(count))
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
