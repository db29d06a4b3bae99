#include "formats/AnsiWriter.h"

#include "formats/AnsiColors.h"
#include "formats/Cp437.h"
#include "formats/Sauce.h"
#include "TextEncoding.h"

#include <algorithm>

namespace {

bool NeedsUtf8(const TPicture& picture)
{
    for (int r = 1; r <= picture.Rows(); ++r)
        for (int c = 1; c <= picture.Cols(); ++c) {
            const char32_t ch = picture.At(c, r).Char;
            if (ch != 0 && !Cp437::ByteOf(ch))
                return true;
        }
    return false;
}

bool NeedsColors256(const TPicture& picture)
{
    const auto beyond = [](std::uint8_t color) { return color >= 16 && color != DefaultColor; };
    for (int r = 1; r <= picture.Rows(); ++r)
        for (int c = 1; c <= picture.Cols(); ++c) {
            const TCell cell = picture.At(c, r);
            if (beyond(cell.Font) || beyond(cell.Back))
                return true;
        }
    return false;
}

bool IsDefaultBlank(const TCell& cell)
{
    return (cell.Char == 0 || cell.Char == U' ') && cell.Font == DefaultColor && cell.Back == DefaultColor;
}

void AppendNumber(std::string& out, unsigned n)
{
    if (n >= 10)
        AppendNumber(out, n / 10);
    out += static_cast<char>('0' + n % 10);
}

std::uint8_t Xterm(std::uint8_t irc)
{
    return irc < 16 ? AnsiColors::IrcToAnsi(irc) : AnsiColors::IrcToXterm256(irc);
}

class TSgrWriter {
public:
    explicit TSgrWriter(bool colors256) : F256(colors256) {}

    // The sequence that makes (font, back) the colours in force.
    void Set(std::string& out, std::uint8_t font, std::uint8_t back)
    {
        out += "\x1B[0";
        if (F256) {
            if (font != DefaultColor) {
                out += ";38;5;";
                AppendNumber(out, Xterm(font));
            }
            if (back != DefaultColor) {
                out += ";48;5;";
                AppendNumber(out, Xterm(back));
            }
        } else {
            if (font != DefaultColor) {
                const unsigned ansi = AnsiColors::IrcToAnsi(font);
                out += ansi >= 8 ? ";1;3" : ";3";
                AppendNumber(out, ansi & 7);
            }
            if (back != DefaultColor) {
                const unsigned ansi = AnsiColors::IrcToAnsi(back);
                if (ansi >= 8)
                    BrightBackground = true;
                out += ansi >= 8 ? ";5;4" : ";4";
                AppendNumber(out, ansi & 7);
            }
        }
        out += 'm';
    }

    bool BrightBackground = false;

private:
    bool F256;
};

} // namespace

TAnsiWriteResult WriteAnsi(const TPicture& picture, const TPictureInfo& info)
{
    TAnsiWriteResult result;
    result.Utf8 = NeedsUtf8(picture);
    result.Colors256 = NeedsColors256(picture);
    TSgrWriter sgr(result.Colors256);
    std::string& out = result.Bytes;
    out.reserve(static_cast<std::size_t>(picture.Cols()) * static_cast<std::size_t>(picture.Rows()) * 2);
    for (int r = 1; r <= picture.Rows(); ++r) {
        // Blanks in the default colours at the row's end are left out; the
        // SAUCE width keeps the picture's size.
        int last = picture.Cols();
        while (last >= 1 && IsDefaultBlank(picture.At(last, r)))
            --last;
        // A reader ends the picture at the last row written to (a SAUCE
        // height is only a claim): the last row gets a blank at least, so
        // the picture reads back as high as it is.
        if (r == picture.Rows() && last == 0)
            last = std::min(picture.Cols(), 1);
        std::uint8_t font = DefaultColor, back = DefaultColor;
        for (int c = 1; c <= last; ++c) {
            const TCell cell = picture.At(c, r);
            if (cell.Font != font || cell.Back != back) {
                font = cell.Font;
                back = cell.Back;
                sgr.Set(out, font, back);
            }
            const char32_t ch = cell.Char == 0 ? U' ' : cell.Char;
            if (result.Utf8) {
                // Control characters stand for the CP437 glyphs of their bytes.
                AppendUtf8(out, ch < 0x20 || ch == 0x7F ? Cp437::Glyph(static_cast<unsigned char>(ch)) : ch);
            } else {
                out += static_cast<char>(*Cp437::ByteOf(ch));
            }
        }
        out += "\x1B[0m";
        // A row written to the last column has wrapped already, as DOS
        // viewers wrap; a line end there would make an empty row.
        if (last < picture.Cols())
            out += "\r\n";
    }
    // A reader drops a byte-order mark at the start: a first cell holding
    // that very character is written after one of its own.
    if (result.Utf8 && out.starts_with("\xEF\xBB\xBF"))
        out.insert(0, "\xEF\xBB\xBF");
    TPictureInfo sauce = info;
    sauce.Width = picture.Cols();
    sauce.Height = picture.Rows();
    sauce.Flags = static_cast<std::uint8_t>((info.Flags & ~IceColorFlag) | (sgr.BrightBackground ? IceColorFlag : 0));
    const std::size_t dataSize = out.size();
    out += Sauce::Write(sauce, dataSize, result.Utf8 ? "" : "IBM VGA");
    return result;
}
