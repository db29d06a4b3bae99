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
        const char* q = p;
        while (q != end && *q != Bold && *q != ColorMark)
            ++q;
        if (q != p)
            PlainRun(p, static_cast<std::size_t>(q - p));
        if (q == end)
            return;
        if (*q == ColorMark) {
            FInCode = true;
            FCode.Reset();
        }
        p = q + 1;
    }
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
    if (kept > 0) {
        FColors.SetValues(static_cast<int>(FCol), FRow, static_cast<int>(kept), pair);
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
    if (FCode.SecondFailed())
        FCode.ThrowSecond();
}
