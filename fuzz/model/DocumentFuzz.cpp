// Fuzzes the document reader: the line framing (in small and large chunks),
// DecodeLine in both encodings and ReadDocument with small limits. Beyond
// "no crash, no hang, no bad access" it checks each against a plain
// reference: the framing against a whole-buffer splitter, DecodeLine against
// a straightforward reading of the rules, pieces and pre-sized maps against
// the whole line, ReadDocument against DecodeLine of each whole line cut to
// the limits, and the writer against the reader.

#include "ColorMap.h"
#include "ExtendedColors.h"
#include "GridAccess.h"
#include "TextEncoding.h"
#include "DocumentFile.h"
#include "LineDecoder.h"
#include "LineReader.h"

#include <algorithm>
#include <climits>
#include <map>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// One row of cells for the writer.
struct TTableCells : TGridAccess {
    std::map<int, std::string> Cells;
    std::string Cell(int col, int row) const override
    {
        const auto it = Cells.find(col);
        return row == 1 && it != Cells.end() ? it->second : std::string();
    }
    void SetCell(int col, int row, const std::string& text) override
    {
        if (row == 1)
            Cells[col] = text;
    }
    TGridRect Selection() const override { return {}; }
};

// The framing rules applied to the whole buffer at once.
std::vector<std::string> ReferenceLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n && bytes[i] != 26) {
        std::string line;
        bool skipping = false;
        bool endOfFile = false;
        for (; i < n; ++i) {
            const char ch = bytes[i];
            if (ch == 10) {
                ++i;
                break;
            }
            if (skipping) {
                if (ch == 26) {
                    endOfFile = true;
                    break;
                }
                continue;
            }
            if (ch == 26)
                skipping = true;
            else if (ch != 13)
                line += ch;
        }
        lines.push_back(line);
        if (endOfFile)
            break;
    }
    return lines;
}

// The reading rules applied to a whole line at once, written as plainly as
// possible: at most two digits per number, a comma only before a digit,
// formatting bytes never cells, one cell per character.
struct TReference {
    std::string Plain;
    TIRCColorMap Colors{0, 0};
};

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

bool IsHex(char ch)
{
    return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

unsigned Number(const std::string& line, std::size_t& i, std::size_t maxDigits, unsigned base)
{
    unsigned value = 0;
    for (std::size_t n = 0; n < maxDigits && i < line.size() &&
                            (base == 10 ? IsDigit(line[i]) : IsHex(line[i]));
         ++n, ++i)
        value = value * base + static_cast<unsigned>(std::stoi(std::string(1, line[i]), nullptr, 16));
    return value;
}

std::size_t Run(const std::string& line, std::size_t i, bool hex)
{
    std::size_t n = 0;
    while (i + n < line.size() && (hex ? IsHex(line[i + n]) : IsDigit(line[i + n])))
        ++n;
    return n;
}

TReference ReferenceDecode(const std::string& line, ETextEncoding encoding)
{
    TReference ref;
    TIRCColorMap& map = ref.Colors;
    unsigned char font = 1;
    unsigned char back = 0;
    int col = 1;
    // Sets the colours in force and the cell of the next character, as a code does.
    const auto setBoth = [&](unsigned char f, unsigned char b) {
        font = f;
        back = b;
        map.SetPair(col, 1, static_cast<unsigned char>(f * 16 + b));
    };
    std::size_t i = 0;
    while (i < line.size()) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == 2 || byte == 17 || byte == 29 || byte == 30 || byte == 31) {
            ++i;
        } else if (byte == 15) {
            ++i;
            setBoth(1, 0);
        } else if (byte == 22) {
            ++i;
            setBoth(back, font);
        } else if (byte == 3) {
            ++i;
            const bool hasFont = Run(line, i, false) > 0;
            const unsigned f = Number(line, i, 2, 10);
            const bool hasBack = i + 1 < line.size() && line[i] == ',' && IsDigit(line[i + 1]);
            unsigned b = 0;
            if (hasBack) {
                ++i;
                b = Number(line, i, 2, 10);
            }
            const auto fontIndex = IRCNumberToIndex(f, true);
            const auto backIndex = IRCNumberToIndex(b, false);
            if (hasFont && hasBack) {
                setBoth(fontIndex, backIndex);
            } else if (hasFont) {
                font = fontIndex;
                map.SetPair(col, 1, static_cast<unsigned char>(font * 16 + (map.GetPair(col, 1) & 15)));
            } else if (hasBack) {
                back = backIndex;
                map.SetPair(col, 1, static_cast<unsigned char>((map.GetPair(col, 1) & 0xF0) + back));
            } else {
                setBoth(1, 0);
            }
        } else if (byte == 4) {
            ++i;
            if (Run(line, i, true) < 6) {
                setBoth(1, 0);
                continue;
            }
            const unsigned f = Number(line, i, 6, 16);
            if (i < line.size() && line[i] == ',' && Run(line, i + 1, true) >= 6) {
                ++i;
                const unsigned b = Number(line, i, 6, 16);
                setBoth(NearestPaletteIndex(f), NearestPaletteIndex(b));
            } else {
                font = NearestPaletteIndex(f);
                map.SetPair(col, 1, static_cast<unsigned char>(font * 16 + (map.GetPair(col, 1) & 15)));
            }
        } else {
            if (encoding == ETextEncoding::Ansi) {
                AppendUtf8(ref.Plain, AnsiToUnicode(byte));
                ++i;
            } else {
                AppendUtf8(ref.Plain, NextUtf8Char(line, i));
            }
            map.SetPair(col, 1, static_cast<unsigned char>(font * 16 + back));
            ++col;
        }
    }
    return ref;
}

struct TDecoded {
    std::string Plain;
    TIRCColorMap Colors{0, 0};
};

TDecoded DecodeAlone(const std::string& line, ETextEncoding encoding)
{
    TDecoded d;
    d.Plain = d.Colors.DecodeLine(line, 1, encoding);
    return d;
}

// The decoder gives what the plain reference gives: the same text, and the
// same pair in every cell the reference wrote.
void CheckReference(const std::string& line, const TDecoded& whole, ETextEncoding encoding)
{
    const TReference ref = ReferenceDecode(line, encoding);
    Check(whole.Plain == ref.Plain);
    Check(whole.Colors.ColCount() == ref.Colors.ColCount());
    for (int c = 1; c <= ref.Colors.ColCount(); ++c)
        Check(whole.Colors.GetPair(c, 1) == ref.Colors.GetPair(c, 1));
}

// Decoding a line fed in pieces of `size` bytes gives what DecodeLine gives.
void CheckPieces(const std::string& line, const TDecoded& whole, std::size_t size,
                 ETextEncoding encoding)
{
    TIRCColorMap colors(0, 0);
    std::string plain;
    TLineDecoder decoder(colors, 1, plain, INT_MAX, encoding);
    for (std::size_t at = 0; at < line.size(); at += size)
        decoder.Feed(std::string_view(line).substr(at, size));
    decoder.Finish();
    Check(plain == whole.Plain);
    Check(colors.ColCount() == whole.Colors.ColCount());
    for (int c = 1; c <= colors.ColCount(); ++c)
        Check(colors.GetPair(c, 1) == whole.Colors.GetPair(c, 1));
    Check(colors.CurFontColor() == whole.Colors.CurFontColor());
    Check(colors.CurBackColor() == whole.Colors.CurBackColor());
}

// A map that has the cells already (the fast path) gives what a map that
// grows cell by cell gives.
void CheckWideMap(const std::string& line, const TDecoded& whole, ETextEncoding encoding)
{
    TIRCColorMap colors(64, 2);
    const std::string plain = colors.DecodeLine(line, 2, encoding);
    Check(plain == whole.Plain);
    Check(colors.ColCount() == std::max(64, whole.Colors.ColCount()));
    for (int c = 1; c <= colors.ColCount(); ++c)
        Check(colors.GetPair(c, 2) == whole.Colors.GetPair(c, 1));
    Check(colors.CurFontColor() == whole.Colors.CurFontColor());
    Check(colors.CurBackColor() == whole.Colors.CurBackColor());
}

// The first characters of a UTF-8 text.
std::string FirstChars(const std::string& text, int count)
{
    std::size_t pos = 0;
    for (int n = 0; n < count && pos < text.size(); ++n)
        NextUtf8Char(text, pos);
    return text.substr(0, pos);
}

void CheckReadDocument(const std::string& bytes, const std::vector<std::string>& lines,
                       TDocumentLimits limits, ETextEncoding encoding)
{
    TIRCColorMap colors(0, 0);
    std::vector<std::string> rows;
    std::istringstream in(bytes);
    const TReadResult result = ReadDocument(in, colors, [&](int r, const std::string& plain) {
        Check(r == static_cast<int>(rows.size()) + 1);
        rows.push_back(plain);
    }, limits, encoding);
    Check(colors.ColCount() <= limits.MaxCols);
    Check(colors.RowCount() <= limits.MaxRows);

    bool truncated = static_cast<int>(lines.size()) > limits.MaxRows;
    const std::size_t kept = std::min(lines.size(), static_cast<std::size_t>(limits.MaxRows));
    long long longest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (i == 0 && encoding == ETextEncoding::Utf8 &&
            line.compare(0, Utf8ByteOrderMark.size(), Utf8ByteOrderMark) == 0)
            line.erase(0, Utf8ByteOrderMark.size());
        const TDecoded whole = DecodeAlone(line, encoding);
        const auto length = static_cast<long long>(Utf8CharCount(whole.Plain));
        longest = std::max(longest, length);
        if (i >= kept)
            continue;
        const int r = static_cast<int>(i) + 1;
        for (int c = 1; c <= limits.MaxCols; ++c)
            Check(colors.GetPair(c, r) == whole.Colors.GetPair(c, 1));
        Check(rows.size() > i);
        Check(rows[i] == FirstChars(whole.Plain, limits.MaxCols));
        if (length > limits.MaxCols)
            truncated = true;
    }
    Check(rows.size() == kept);
    Check(result.Lines == static_cast<int>(kept));
    Check(result.Truncated == truncated);
    Check(result.TotalLines == static_cast<long long>(lines.size()));
    Check(result.TotalLongest == longest);
}

// What the decoder read, written and read again, gives the same cells.
void CheckRoundTrip(const TDecoded& whole, ETextEncoding encoding)
{
    TTableCells grid;
    int col = 0;
    for (std::size_t pos = 0; pos < whole.Plain.size();) {
        const std::size_t start = pos;
        NextUtf8Char(whole.Plain, pos);
        grid.Cells[++col] = whole.Plain.substr(start, pos - start);
    }
    std::ostringstream out;
    const ETextEncoding written = WriteDocument(out, grid, col, 1, whole.Colors, encoding);
    TIRCColorMap back(0, 0);
    std::string plain;
    std::istringstream in(out.str());
    ReadDocument(in, back, [&](int, const std::string& p) { plain = p; }, {col + 1, 2}, written);
    Check(plain == whole.Plain);
    for (int c = 1; c <= col; ++c)
        Check(back.GetPair(c, 1) == whole.Colors.GetPair(c, 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const unsigned char control = data[0];
    const unsigned char startPair = data[1];
    const std::string bytes(reinterpret_cast<const char*>(data) + 2, size - 2);

    const std::vector<std::string> expected = ReferenceLines(bytes);
    for (std::size_t chunk : {std::size_t(1) + control % 7, TLineReader::DefaultChunkSize}) {
        std::istringstream in(bytes);
        TLineReader reader(in, chunk);
        std::vector<std::string> lines;
        for (std::string line; reader.ReadLine(line);)
            lines.push_back(line);
        Check(lines == expected);
    }

    (void)startPair;
    for (const ETextEncoding encoding : {ETextEncoding::Ansi, ETextEncoding::Utf8}) {
        for (std::size_t i = 0; i < expected.size() && i < 4; ++i) {
            const TDecoded whole = DecodeAlone(expected[i], encoding);
            CheckReference(expected[i], whole, encoding);
            CheckPieces(expected[i], whole, 1 + (control >> 3) % 5, encoding);
            CheckWideMap(expected[i], whole, encoding);
            // Only lines the program could hold: a cell never holds a line end.
            if (whole.Plain.find_first_of("\r\n\x1a") == std::string::npos)
                CheckRoundTrip(whole, encoding);
        }
        const int maxCols = 1 + (control >> 4) % 8;
        const int maxRows = 1 + (control >> 1) % 8;
        CheckReadDocument(bytes, expected, {maxCols, maxRows}, encoding);
        CheckReadDocument(bytes, expected, {100, 100}, encoding);
    }
    return 0;
}
