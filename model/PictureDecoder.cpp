/*
 * Turns the bytes of a colour-coded line into cells. The base class's Feed gives FastRun each
 * stretch of bytes; FastRun takes characters and whole codes in one loop and stops at the first
 * byte it can't settle. Feed then handles that byte singly, through PutChar, PutUtf8, ResetColors,
 * ReverseColors or EndCode, and returns to FastRun. Both routes share the column count, the
 * colours in force and the trail of codes. Start comes before a line's pieces and Finish after
 * them.
 */
#include "PictureDecoder.h"

#include "LineBytes.h"
#include "Palettes.h"

#include <algorithm>

namespace {

using namespace LineBytes;

std::uint8_t ColorNumber(unsigned n)
{
    return static_cast<std::uint8_t>(n < ColorCount ? n : DefaultColor);
}

// The code point of a well-formed UTF-8 sequence of the given length.
char32_t DecodeUtf8(const char* p, std::size_t length)
{
    const auto b = [p](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(p[i])); };
    switch (length) {
    case 2:
        return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3:
        return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default:
        return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

} // namespace

// A negative maxCols becomes 0: characters are still counted, but no cell is kept.
TPictureDecoder::TPictureDecoder(int maxCols, ETextEncoding encoding)
    : FMaxCols(std::max(maxCols, 0)), FEncoding(encoding)
{
}

void TPictureDecoder::Start()
{
    // The caller may have moved the cells out through Cells(); clear makes the vector usable again
    // either way.
    FCells.clear();
    FColumns = 0;
    FFont = DefaultColor;
    FBack = DefaultColor;
    // No column count equals -1, so a line without codes has no trailing codes to report.
    FTrailColumn = -1;
    FTrail = 0;
    StartPieces();
}

// Works on local copies of the colours, column count and trail, which are written back after the
// loop. Leave the loop with break, not return, or the work done so far is lost.
const char* TPictureDecoder::FastRun(const char* p, const char* const end)
{
    // The piece can add at most one cell a byte: make room once, write by index.
    const auto kept = static_cast<std::size_t>(std::min<long long>(FMaxCols, FColumns));
    // With maxCols 80, 78 columns so far and a 10-byte piece, kept is 78 and room is 2. Once 80
    // columns are passed, room is 0 and characters are only counted.
    const std::size_t room = std::min<std::size_t>(static_cast<std::size_t>(end - p),
                                                   static_cast<std::size_t>(FMaxCols) - kept);
    FCells.resize(kept + room);
    TCell* const cells = FCells.data();
    std::size_t n = kept;
    long long columns = FColumns;
    std::uint8_t font = FFont;
    std::uint8_t back = FBack;
    long long trailColumn = FTrailColumn;
    unsigned trail = FTrail;
    const bool utf8 = FEncoding == ETextEncoding::Utf8;
    while (p != end) {
        const char ch = *p;
        const EByteClass kind = ClassOf(ch);
        if (kind == Plain) {
            const char32_t plain = static_cast<unsigned char>(ch);
            if (columns < FMaxCols)
                cells[n++] = TCell{plain == 0 ? NulChar : plain, font, back};
            ++columns;
            ++p;
        } else if (kind == High) {
            char32_t code;
            std::size_t bytes = 1;
            if (utf8) {
                bytes = Utf8SequenceLength(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
                if (bytes == 0)
                    break; // malformed or cut by the piece's end
                code = DecodeUtf8(p, bytes);
            } else {
                code = AnsiToUnicode(static_cast<unsigned char>(ch));
            }
            if (columns < FMaxCols)
                cells[n++] = TCell{code, font, back};
            ++columns;
            p += bytes;
        } else if (kind == Color) {
            TQuickCode code;
            // Nothing has changed yet and p still points at the code's first byte, so SlowStep can
            // start FCode from there.
            if (!ReadQuickCode(p + 1, end, code))
                break; // the code may go on in the next piece
            // The trail gathers codes standing at one column. A font code followed directly by a
            // background code gives 1 | 2 = 3; a character between them moves the column on, and
            // the trail starts again with the second code.
            if (trailColumn != columns) {
                trailColumn = columns;
                trail = 0;
            }
            // A code without numbers resets both colours, so it counts as naming both.
            if (!code.HasFont && !code.HasBack) {
                font = DefaultColor;
                back = DefaultColor;
                trail = 3;
            } else {
                trail |= (code.HasFont ? 1u : 0u) | (code.HasBack ? 2u : 0u);
                if (code.HasFont)
                    font = ColorNumber(code.Font);
                if (code.HasBack)
                    back = ColorNumber(code.Back);
            }
            p = code.End;
        } else if (kind == Invisible) {
            ++p;
        } else {
            break;
        }
    }
    // Cuts off the cells made in advance but not filled, since codes, dropped bytes and the later
    // bytes of UTF-8 sequences make none.
    FCells.resize(n);
    FColumns = columns;
    FFont = font;
    FBack = back;
    FTrailColumn = trailColumn;
    FTrail = trail;
    return p;
}

void TPictureDecoder::NoteCode(unsigned bits)
{
    if (FTrailColumn != FColumns) {
        FTrailColumn = FColumns;
        FTrail = 0;
    }
    FTrail |= bits;
}

void TPictureDecoder::ResetColors()
{
    NoteCode(3);
    FFont = DefaultColor;
    FBack = DefaultColor;
}

void TPictureDecoder::ReverseColors()
{
    NoteCode(3);
    std::swap(FFont, FBack);
}

void TPictureDecoder::PutUtf8(const char* utf8, std::size_t length)
{
    PutChar(DecodeUtf8(utf8, length));
}

void TPictureDecoder::PutChar(char32_t ch)
{
    if (ch == 0)
        ch = NulChar; // a NUL byte is a character; Char 0 is the empty cell
    if (FColumns < FMaxCols)
        FCells.push_back(TCell{ch, FFont, FBack});
    ++FColumns;
}

void TPictureDecoder::Finish()
{
    // May still call EndCode or PutChar, so cells, columns and colours are final only after this.
    FinishPieces();
}

void TPictureDecoder::EndCode()
{
    // Cleared so that Feed goes on to the byte after the code instead of ending the same code
    // again.
    FInCode = false;
    FCode.Finish();
    switch (FCode.Kind()) {
    case TColorCode::EKind::Reset:
    case TColorCode::EKind::FontAndBack:
        NoteCode(3);
        FFont = FCode.FontNumber();
        FBack = FCode.BackNumber();
        break;
    case TColorCode::EKind::Font:
        NoteCode(1);
        FFont = FCode.FontNumber();
        break;
    case TColorCode::EKind::Back:
        NoteCode(2);
        FBack = FCode.BackNumber();
        break;
    }
    // Bytes taken while the code could still go on, beyond its end, are
    // plain characters (digits, commas and hex letters: ASCII only).
    const std::string_view rest = FCode.Collected().substr(FCode.Consumed());
    // Put after the switch, so these characters take the code's new colours. They also advance
    // FColumns, which means the code no longer counts as trailing.
    for (char ch : rest)
        PutChar(static_cast<unsigned char>(ch));
}
