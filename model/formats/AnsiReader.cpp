#include "formats/AnsiReader.h"

#include "formats/AnsiColors.h"
#include "formats/Cp437.h"
#include "formats/Sauce.h"
#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int DefaultWidth = 80;
constexpr int TabSize = 8;
constexpr std::size_t MaxParams = 16;
constexpr int MaxParam = 99999;
// The cursor may go below the picture's last row, where what is written is
// dropped but still tells the size the file drew on; bounded so that no
// count of moves can overflow.
constexpr int MaxCursorRow = 1 << 30;
// The progress callback is told after every this many bytes.
constexpr std::size_t ProgressStep = std::size_t{1} << 20;

// A colour as SGR sets it: one of the sixteen (Ansi 0..15, where 0..7 are
// brightened by bold or blink) or an IRC colour of its own (Ansi < 0).
struct TAnsiColor {
    int Ansi = -1;
    std::uint8_t Irc = DefaultColor;

    std::uint8_t Resolve(bool bright) const
    {
        if (Ansi < 0)
            return Irc;
        return AnsiColors::AnsiToIrc[static_cast<std::size_t>(Ansi < 8 && bright ? Ansi + 8 : Ansi)];
    }
};

class TAnsiParser {
public:
    TAnsiParser(TAnsiReadResult& result, TDocumentLimits limits, int width, bool ice,
                const TReadProgress& progress)
        : R(result)
        , FProgress(progress)
        , FMaxCols(std::clamp(limits.MaxCols, 0, TPicture::MaxCols))
        , FMaxRows(std::clamp(limits.MaxRows, 0, TPicture::MaxRows))
        , FWidth(width)
        , FIce(ice)
    {
    }

    void Run(std::string_view data, bool utf8);
    int Cols() const { return FUsedCols; }
    int Rows() const { return FUsedRows; }

private:
    // Reads the escape at data[i] (an ESC); returns the position after it.
    std::size_t Escape(std::string_view data, std::size_t i);
    void Csi(char final, bool privateMode);
    void Sgr();
    // 38 / 48 at FParams[at]: returns how many parameters it took, 0 when broken.
    std::size_t ExtendedColor(std::size_t at, TAnsiColor& color);
    void Put(char32_t ch);
    void NewLine();
    int Param(std::size_t n, int fallback) const
    {
        return n < FCount && FGiven[n] ? FParams[n] : fallback;
    }

    TAnsiReadResult& R;
    const TReadProgress& FProgress;
    int FMaxCols, FMaxRows, FWidth;
    bool FIce;
    int FCol = 0, FRow = 0; // 0-based cursor
    int FSavedCol = 0, FSavedRow = 0;
    int FUsedCols = 0, FUsedRows = 0;
    TAnsiColor FFont, FBack;
    bool FBold = false, FBlink = false, FReverse = false;
    std::array<int, MaxParams> FParams{};
    std::array<bool, MaxParams> FGiven{};
    std::size_t FCount = 0;
};

void TAnsiParser::Run(std::string_view data, bool utf8)
{
    std::size_t i = 0;
    // In CP437 the same three bytes are characters of their own.
    if (utf8 && data.starts_with(Utf8ByteOrderMark))
        i = Utf8ByteOrderMark.size();
    std::size_t nextReport = ProgressStep;
    while (i < data.size()) {
        if (FProgress && i >= nextReport) {
            nextReport = i + ProgressStep;
            if (!FProgress(i))
                throw EReadCancelled{};
        }
        const auto byte = static_cast<unsigned char>(data[i]);
        switch (byte) {
        case 26:
            return;
        case 27:
            i = Escape(data, i);
            continue;
        case 13:
            FCol = 0;
            break;
        case 10:
            NewLine();
            break;
        case 9:
            FCol = std::min((FCol / TabSize + 1) * TabSize, FWidth - 1);
            break;
        default:
            if (utf8 && byte >= 0x80) {
                Put(NextUtf8Char(data, i));
                continue;
            }
            Put(Cp437::Glyph(byte));
        }
        ++i;
    }
}

void TAnsiParser::NewLine()
{
    FCol = 0;
    FRow = std::min(FRow + 1, MaxCursorRow);
}

void TAnsiParser::Put(char32_t ch)
{
    R.ReadCols = std::max<long long>(R.ReadCols, FCol + 1);
    R.ReadRows = std::max<long long>(R.ReadRows, FRow + 1LL);
    if (FRow >= FMaxRows || FCol >= FMaxCols) {
        R.Truncated = true;
    } else {
        TCell cell{ch, FFont.Resolve(FBold), FBack.Resolve(FBlink && FIce)};
        if (FReverse)
            std::swap(cell.Font, cell.Back);
        R.Picture.RowForWrite(FRow + 1, FCol + 1)[FCol] = cell;
        FUsedCols = std::max(FUsedCols, FCol + 1);
        FUsedRows = std::max(FUsedRows, FRow + 1);
    }
    // As DOS viewers do, the cursor wraps as soon as the last column is
    // written: a line end right after it makes an empty row.
    if (++FCol >= FWidth)
        NewLine();
}

std::size_t TAnsiParser::Escape(std::string_view data, std::size_t i)
{
    ++i; // the ESC
    if (i >= data.size()) {
        ++R.Skipped;
        return i;
    }
    const char next = data[i];
    if (next == '7' || next == '8') {
        if (next == '7') {
            FSavedCol = FCol;
            FSavedRow = FRow;
        } else {
            FCol = FSavedCol;
            FRow = FSavedRow;
        }
        return i + 1;
    }
    if (next != '[') {
        ++R.Skipped;
        // A byte that starts something else (a control, another escape) is
        // read as itself; a printable one belonged to the escape.
        return static_cast<unsigned char>(next) < 0x20 ? i : i + 1;
    }
    ++i;
    FCount = 0;
    FParams.fill(0);
    FGiven.fill(false);
    bool privateMode = false;
    bool broken = false;
    bool intermediate = false;
    for (; i < data.size(); ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        if (byte >= '0' && byte <= '9' && !intermediate) {
            if (FCount == 0)
                FCount = 1;
            if (FCount <= MaxParams) {
                int& p = FParams[FCount - 1];
                p = std::min(p * 10 + (byte - '0'), MaxParam);
                FGiven[FCount - 1] = true;
            }
        } else if (byte == ';' && !intermediate) {
            FCount = std::max<std::size_t>(FCount, 1) + 1;
        } else if (byte >= 0x3C && byte <= 0x3F && !intermediate) {
            privateMode = true; // "<", "=", ">" and "?" mark private sequences
        } else if (byte == ':' && !intermediate) {
            broken = true; // sub-parameters: not read
        } else if (byte >= 0x20 && byte <= 0x2F) {
            intermediate = true;
        } else if (byte >= 0x40 && byte <= 0x7E) {
            if (intermediate || broken)
                ++R.Skipped;
            else
                Csi(static_cast<char>(byte), privateMode);
            return i + 1;
        } else {
            // Not part of any sequence: the sequence is dropped, the byte read.
            ++R.Skipped;
            return i;
        }
    }
    ++R.Skipped; // the file ended inside the sequence
    return i;
}

void TAnsiParser::Csi(char final, bool privateMode)
{
    FCount = std::min(FCount, MaxParams);
    if (privateMode) {
        // Terminal modes (wrap, cursor shown): nothing a picture holds.
        if (final != 'h' && final != 'l')
            ++R.Skipped;
        return;
    }
    const int n = std::max(Param(0, 1), 1);
    switch (final) {
    case 'A':
        FRow = std::max(FRow - n, 0);
        break;
    case 'B':
        FRow = std::min(FRow + n, MaxCursorRow);
        break;
    case 'C':
        FCol = std::min(FCol + n, FWidth - 1);
        break;
    case 'D':
        FCol = std::max(FCol - n, 0);
        break;
    case 'H':
    case 'f':
        // A row beyond the limits stays there: what is written to it is dropped.
        FRow = std::max(Param(0, 1), 1) - 1;
        FCol = std::clamp(Param(1, 1), 1, FWidth) - 1;
        break;
    case 's':
        FSavedCol = FCol;
        FSavedRow = FRow;
        return;
    case 'u':
        FCol = FSavedCol;
        FRow = FSavedRow;
        break;
    case 'm':
        Sgr();
        return;
    case 'J':
        if (Param(0, 0) != 2) {
            ++R.Skipped;
            return;
        }
        R.Picture.Reset(0, 0, ReadBlank);
        FUsedCols = FUsedRows = 0;
        FCol = FRow = 0;
        break;
    case 'h':
    case 'l':
        return;
    default:
        ++R.Skipped;
        return;
    }
}

std::size_t TAnsiParser::ExtendedColor(std::size_t at, TAnsiColor& color)
{
    const int kind = Param(at + 1, -1);
    if (kind == 5 && at + 2 < FCount && FGiven[at + 2] && FParams[at + 2] <= 255) {
        const int index = FParams[at + 2];
        color = index < 16 ? TAnsiColor{index, 0} : TAnsiColor{-1, AnsiColors::Xterm256ToIrc(index)};
        return 3;
    }
    if (kind == 2 && at + 4 < FCount) {
        unsigned rgb = 0;
        for (std::size_t k = at + 2; k <= at + 4; ++k) {
            if (FParams[k] > 255)
                return 0;
            rgb = rgb << 8 | static_cast<unsigned>(FParams[k]);
        }
        color = TAnsiColor{-1, AnsiColors::RgbToIrc(rgb)};
        return 5;
    }
    return 0;
}

void TAnsiParser::Sgr()
{
    if (FCount == 0) {
        FFont = FBack = TAnsiColor{};
        FBold = FBlink = FReverse = false;
        return;
    }
    for (std::size_t k = 0; k < FCount;) {
        const int p = FParams[k];
        if (p == 38 || p == 48) {
            const std::size_t taken = ExtendedColor(k, p == 38 ? FFont : FBack);
            if (taken == 0) {
                ++R.Skipped; // the rest cannot be told apart from the broken colour
                return;
            }
            k += taken;
            continue;
        }
        if (p == 0) {
            FFont = FBack = TAnsiColor{};
            FBold = FBlink = FReverse = false;
        } else if (p == 1) {
            FBold = true;
        } else if (p == 5 || p == 6) {
            FBlink = true;
        } else if (p == 7) {
            FReverse = true;
        } else if (p == 27) {
            FReverse = false;
        } else if (p == 22) {
            FBold = false;
        } else if (p == 25) {
            FBlink = false;
        } else if (p >= 30 && p <= 37) {
            FFont = TAnsiColor{p - 30, 0};
        } else if (p == 39) {
            FFont = TAnsiColor{};
        } else if (p >= 40 && p <= 47) {
            FBack = TAnsiColor{p - 40, 0};
        } else if (p == 49) {
            FBack = TAnsiColor{};
        } else if (p >= 90 && p <= 97) {
            FFont = TAnsiColor{p - 90 + 8, 0};
        } else if (p >= 100 && p <= 107) {
            FBack = TAnsiColor{p - 100 + 8, 0};
        }
        ++k;
    }
}

} // namespace

TAnsiReadResult ReadAnsi(std::string_view file, TDocumentLimits limits, const TReadProgress& progress)
{
    TAnsiReadResult result;
    std::string_view data = file;
    std::string fontName;
    if (const std::optional<Sauce::TFound> sauce = Sauce::Read(file)) {
        result.HasSauce = true;
        result.Info = sauce->Info;
        fontName = sauce->FontName;
        data = file.substr(0, sauce->DataSize);
    }
    const bool namedIbmFont = fontName.starts_with("IBM");
    result.Utf8 = !namedIbmFont && GuessEncoding(data.substr(0, data.find('\x1A'))) == ETextEncoding::Utf8;
    const int sauceWidth = result.Info.Width;
    const int width = sauceWidth >= 1 && sauceWidth <= TPicture::MaxCols ? sauceWidth : DefaultWidth;
    TAnsiParser parser(result, limits, width, (result.Info.Flags & IceColorFlag) != 0, progress);
    parser.Run(data, result.Utf8);
    // A SAUCE width keeps the canvas the art was drawn on, which its rows
    // wrap at. Its height is only a claim: a record saying 65,535 rows over
    // one row of art would make a picture of 30,000 rows, sent and saved
    // whole, so the picture ends at the last row written.
    const int maxCols = std::clamp(limits.MaxCols, 0, TPicture::MaxCols);
    const int cols = sauceWidth >= 1 ? std::min(width, maxCols) : parser.Cols();
    result.Picture.Resize(std::max(cols, parser.Cols()), parser.Rows());
    return result;
}

bool LooksLikeAnsi(std::string_view head)
{
    if (head.starts_with(Utf8ByteOrderMark))
        head.remove_prefix(Utf8ByteOrderMark.size());
    return head.starts_with("\x1B[");
}
