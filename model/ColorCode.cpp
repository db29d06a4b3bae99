/*
 * Parses one colour code as a small state machine: Start clears the collected digits, Add takes
 * bytes until it refuses one or Complete is true, and Finish turns the two numbers into palette
 * indices, colour numbers and the count of bytes used. The digit limits in Add also keep the
 * collected bytes within FBytes.
 */
#include "ColorCode.h"

#include "ExtendedColors.h"
#include "Palettes.h"

namespace {

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

void TColorCode::Start(char mark)
{
    FMark = mark;
    FLength = 0;
    FFirstDigits = 0;
    FComma = false;
    FSecondDigits = 0;
    FFirst = 0;
    FSecond = 0;
}

bool TColorCode::Add(char ch)
{
    const bool hex = FMark == HexColorMark;
    const int maxDigits = hex ? 6 : 2;
    const int value = hex ? HexValue(ch) : (IsDigit(ch) ? ch - '0' : -1);
    const unsigned base = hex ? 16 : 10;
    // For "4,12" after byte 3, FFirst becomes 4, the comma switches to the second number, and
    // FSecond becomes 1 * 10 + 2 = 12. That comma may come with no digit before it, but a hex code
    // needs all six first.
    if (!FComma) {
        if (value >= 0 && FFirstDigits < maxDigits) {
            FFirst = FFirst * base + static_cast<unsigned>(value);
            ++FFirstDigits;
        } else if (ch == ',' && (!hex || FFirstDigits == maxDigits)) {
            FComma = true;
        } else {
            return false;
        }
    } else if (value >= 0 && FSecondDigits < maxDigits) {
        FSecond = FSecond * base + static_cast<unsigned>(value);
        ++FSecondDigits;
    } else {
        return false;
    }
    FBytes[FLength++] = ch;
    return true;
}

bool TColorCode::Complete() const
{
    // Two font digits do not complete a code, since a comma and a background may still follow.
    return FSecondDigits == (FMark == HexColorMark ? 6 : 2);
}

void TColorCode::Finish()
{
    // Start does not clear this. A colour the code leaves unset likewise keeps its earlier value,
    // so Kind decides which ones to read.
    FReplaced = false;
    if (FMark == HexColorMark)
        FinishHex();
    else
        FinishNumbers();
}

void TColorCode::FinishNumbers()
{
    if (FFirstDigits > 0) {
        FFontIndex = IRCNumberToIndex(FFirst, true);
        FFontNumber = static_cast<unsigned char>(FFirst < ColorCount ? FFirst : DefaultColor);
        FReplaced = IsExtendedColor(FFirst);
    }
    if (FSecondDigits > 0) {
        FBackIndex = IRCNumberToIndex(FSecond, false);
        FBackNumber = static_cast<unsigned char>(FSecond < ColorCount ? FSecond : DefaultColor);
        FReplaced = FReplaced || IsExtendedColor(FSecond);
        FKind = FFirstDigits > 0 ? EKind::FontAndBack : EKind::Back;
        FConsumed = FLength;
    } else if (FFirstDigits > 0) {
        FKind = EKind::Font;
        // A comma with no digit after it stays plain text: "4,x" collects "4," but consumes 1.
        FConsumed = static_cast<std::size_t>(FFirstDigits);
    } else {
        FKind = EKind::Reset;
        FFontIndex = 1;
        FBackIndex = 0;
        FFontNumber = DefaultColor;
        FBackNumber = DefaultColor;
        FConsumed = 0;
    }
}

void TColorCode::FinishHex()
{
    // After "FF00" nothing is consumed, and the four digits remain plain text.
    if (FFirstDigits < 6) {
        FKind = EKind::Reset;
        FFontIndex = 1;
        FBackIndex = 0;
        FFontNumber = DefaultColor;
        FBackNumber = DefaultColor;
        FConsumed = 0;
        return;
    }
    FReplaced = true;
    FFontIndex = NearestPaletteIndex(FFirst);
    FFontNumber = NearestColorNumber(FFirst);
    if (FSecondDigits == 6) {
        FBackIndex = NearestPaletteIndex(FSecond);
        FBackNumber = NearestColorNumber(FSecond);
        FKind = EKind::FontAndBack;
        FConsumed = FLength;
    } else {
        FKind = EKind::Font;
        // An unfinished background is left as text: "FF0000,12" consumes only the first six bytes.
        FConsumed = 6;
    }
}
