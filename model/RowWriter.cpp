#include "RowWriter.h"

#include <cassert>

namespace {

constexpr char ColorByte = 3;
constexpr char ResetByte = 15;
constexpr char BoldByte = 2;
constexpr char ReverseByte = 22;
constexpr char32_t CtrlZ = 26;

bool IsDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

// Where a code ends what follows decides how the code may end.
enum class EFollower { Other, Digit, Comma };

EFollower FollowerOf(char32_t ch)
{
    return IsDigit(ch) ? EFollower::Digit : ch == U',' ? EFollower::Comma : EFollower::Other;
}

void AppendNumber(std::string& out, unsigned n, bool twoDigits)
{
    if (n >= 10 || twoDigits)
        out += static_cast<char>('0' + n / 10);
    out += static_cast<char>('0' + n % 10);
}

// The code that takes the colours in force, with background `back`, to
// (toFont, toBack), written so that the following character stays out of it.
void AppendCode(std::string& out, std::uint8_t back, std::uint8_t toFont, std::uint8_t toBack,
                EFollower next)
{
    if (toFont == DefaultColor && toBack == DefaultColor) {
        // A bare byte 3 would take a digit or a comma after it; byte 15 never does.
        out += next == EFollower::Other ? ColorByte : ResetByte;
        return;
    }
    // Going back to a default background costs "99" after a comma; a reset
    // first and the font alone is shorter.
    if (toBack == DefaultColor && back != DefaultColor) {
        out += ResetByte;
        back = DefaultColor;
    }
    out += ColorByte;
    const bool pad = next == EFollower::Digit;
    if (toBack == back) {
        AppendNumber(out, toFont, pad);
        if (next == EFollower::Comma) {
            // ",N" after a font number would be read as its background.
            out += BoldByte;
            out += BoldByte;
        }
        return;
    }
    AppendNumber(out, toFont, false);
    out += ',';
    AppendNumber(out, toBack, pad);
}

// The way from the colours in force to the cell's. Byte 22 (which swaps the
// two in force) is written alone where it is all the change needs; IRC
// clients take it as a switch that shows every later colour swapped, so
// while it is on, the next change turns it off first (byte 22 again) and
// then writes its code, and the colours shown stay the same in both readings.
void AppendChange(std::string& out, std::uint8_t font, std::uint8_t back, std::uint8_t toFont,
                  std::uint8_t toBack, EFollower next, bool& reversed)
{
    const bool swapOnly = back == toFont && font == toBack;
    if (reversed) {
        out += ReverseByte;
        reversed = false;
        if (!swapOnly)
            AppendCode(out, font, toFont, toBack, next);
        return;
    }
    std::string direct;
    AppendCode(direct, back, toFont, toBack, next);
    if (swapOnly && direct.size() > 1) {
        out += ReverseByte;
        reversed = true;
        return;
    }
    out += direct;
}

void AppendFence(std::string& out)
{
    out += BoldByte;
    out += BoldByte;
}

void AppendChar(std::string& out, char32_t ch, ETextEncoding encoding)
{
    if (ch < 0x80) {
        out += static_cast<char>(ch);
        return;
    }
    if (ch == NulChar) {
        out += '\0';
        return;
    }
    if (encoding == ETextEncoding::Ansi) {
        if (const auto byte = UnicodeToAnsi(ch)) {
            out += static_cast<char>(*byte);
            return;
        }
    }
    AppendUtf8(out, ch);
}

bool IsTrailingBlank(const TCell& cell)
{
    return cell.Char == 0 && cell.Font == DefaultColor && cell.Back == DefaultColor;
}

} // namespace

void EncodeRow(std::span<const TCell> cells, std::string& out, ETextEncoding encoding)
{
    std::size_t length = cells.size();
    while (length > 0 && IsTrailingBlank(cells[length - 1]))
        --length;
    const auto charOf = [&](std::size_t i) { return cells[i].Char == 0 ? U' ' : cells[i].Char; };
    const std::size_t lineStart = out.size();
    std::uint8_t font = DefaultColor;
    std::uint8_t back = DefaultColor;
    bool reversed = false;
    for (std::size_t i = 0; i < length; ++i) {
        const TCell& cell = cells[i];
        const char32_t ch = charOf(i);
        if (cell.Font != font || cell.Back != back) {
            AppendChange(out, font, back, cell.Font, cell.Back, FollowerOf(ch), reversed);
            font = cell.Font;
            back = cell.Back;
        }
        // A Ctrl-Z that starts a line ends the file, and one followed by the
        // line end, a CR or another Ctrl-Z ends the line: an invisible fence
        // keeps the character a character.
        if (ch == CtrlZ && out.size() == lineStart)
            AppendFence(out);
        AppendChar(out, ch, encoding);
        if (ch == CtrlZ) {
            const bool codeNext = i + 1 < length && (cells[i + 1].Font != font || cells[i + 1].Back != back);
            const char32_t nextChar = i + 1 < length ? charOf(i + 1) : U'\n';
            if (!codeNext && (nextChar == CtrlZ || nextChar == U'\r' || nextChar == U'\n'))
                AppendFence(out);
        }
    }
}

std::string EncodeRow(std::span<const TCell> cells, ETextEncoding encoding)
{
    std::string out;
    out.reserve(cells.size() * 2);
    EncodeRow(cells, out, encoding);
    return out;
}
