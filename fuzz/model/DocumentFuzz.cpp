// Fuzzes the document reader: the line framing (in small and large chunks),
// the colour map's DecodeLine and the picture decoder in both encodings, and
// ReadDocument into a picture with small and the largest limits. Beyond
// "no crash, no hang, no bad access" it checks each against a plain
// reference: the framing against a whole-buffer splitter, each decoder
// against a straightforward reading of the rules, pieces and pre-sized maps
// against the whole line, the two decoders against each other, ReadDocument
// against the picture decoder on each whole line cut to the limits, and the
// writers against the reader (same cells, and the same bytes when a file
// the writer wrote is saved again). The same bytes are read as ANSI art too:
// within the limits, and the picture read, written as ANSI and read again,
// gives the same cells. Every input is also read as a project (alone, and
// after a valid beginning, so that the layer lines are reached): a project
// that reads writes back, reads back with the same layers and cells, and
// writes the same bytes again.

#include "ColorMap.h"
#include "ExtendedColors.h"
#include "TextEncoding.h"
#include "DocumentFile.h"
#include "LineReader.h"
#include "Palettes.h"
#include "Picture.h"
#include "PictureDecoder.h"
#include "RowWriter.h"
#include "formats/AnsiReader.h"
#include "formats/AnsiWriter.h"
#include "formats/ProjectFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Stops on a broken rule and says which one, so a finding can be read.
void Check(bool ok, int line = __builtin_LINE())
{
    if (!ok) {
        std::fprintf(stderr, "rule broken at DocumentFuzz.cpp:%d\n", line);
        std::abort();
    }
}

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
            // A Ctrl-Z with more text after it on its line is a character;
            // before a line end, a CR, another Ctrl-Z or the file's end it
            // ends the line's text.
            const bool textFollows = i + 1 < n && bytes[i + 1] != 10 && bytes[i + 1] != 13 && bytes[i + 1] != 26;
            if (ch == 26 && !textFollows)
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
// same pair in every cell the reference wrote (without reverse and hex codes,
// which the colour map reads from the picture's 99 colours).
void CheckReference(const std::string& line, const TDecoded& whole, ETextEncoding encoding)
{
    const TReference ref = ReferenceDecode(line, encoding);
    Check(whole.Plain == ref.Plain);
    Check(whole.Colors.ColCount() == ref.Colors.ColCount());
    if (line.find_first_of("\x04\x16") != std::string::npos)
        return;
    for (int c = 1; c <= ref.Colors.ColCount(); ++c)
        Check(whole.Colors.GetPair(c, 1) == ref.Colors.GetPair(c, 1));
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

// The new path: lines into cells of 99 colours and the default.

// The reading rules for cells applied to a whole line at once, written as
// plainly as possible: numbers kept (99 the default), codes make no cell.
std::vector<TCell> ReferenceCells(const std::string& line, ETextEncoding encoding)
{
    std::vector<TCell> cells;
    std::uint8_t font = DefaultColor;
    std::uint8_t back = DefaultColor;
    const auto number = [](unsigned n) { return static_cast<std::uint8_t>(n < 99 ? n : DefaultColor); };
    std::size_t i = 0;
    while (i < line.size()) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte == 2 || byte == 17 || byte == 29 || byte == 30 || byte == 31) {
            ++i;
        } else if (byte == 15) {
            ++i;
            font = back = DefaultColor;
        } else if (byte == 22) {
            ++i;
            std::swap(font, back);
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
            if (!hasFont && !hasBack) {
                font = back = DefaultColor;
            } else {
                if (hasFont)
                    font = number(f);
                if (hasBack)
                    back = number(b);
            }
        } else if (byte == 4) {
            ++i;
            if (Run(line, i, true) < 6) {
                font = back = DefaultColor;
                continue;
            }
            font = NearestColorNumber(Number(line, i, 6, 16));
            if (i < line.size() && line[i] == ',' && Run(line, i + 1, true) >= 6) {
                ++i;
                back = NearestColorNumber(Number(line, i, 6, 16));
            }
        } else {
            char32_t ch;
            if (encoding == ETextEncoding::Ansi) {
                ch = AnsiToUnicode(byte);
                ++i;
            } else {
                ch = NextUtf8Char(line, i);
            }
            // A NUL byte is a character of its own; Char 0 is the empty cell.
            cells.push_back(TCell{ch == 0 ? NulChar : ch, font, back});
        }
    }
    return cells;
}

std::vector<TCell> DecodeCells(const std::string& line, ETextEncoding encoding, std::size_t piece,
                               int maxCols = INT_MAX)
{
    TPictureDecoder decoder(maxCols, encoding);
    decoder.Start();
    for (std::size_t at = 0; at < line.size(); at += piece)
        decoder.Feed(std::string_view(line).substr(at, piece));
    decoder.Finish();
    return decoder.Cells();
}

// The picture decoder gives the reference's cells, whole and in pieces, and
// the same characters as the colour map's decoder; without reverse and hex
// codes (which the 16 colours read differently), the same colours too once
// numbers become the 16.
void CheckCells(const std::string& line, const TDecoded& old, const std::vector<TCell>& whole,
                std::size_t piece, ETextEncoding encoding)
{
    Check(whole == ReferenceCells(line, encoding));
    Check(DecodeCells(line, encoding, piece) == whole);
    const int maxCols = static_cast<int>(piece % 4);
    const std::vector<TCell> cut = DecodeCells(line, encoding, piece, maxCols);
    Check(cut.size() == std::min(whole.size(), static_cast<std::size_t>(maxCols)));
    Check(std::equal(cut.begin(), cut.end(), whole.begin()));

    std::string plain;
    for (const TCell& cell : whole)
        AppendUtf8(plain, cell.Char == NulChar ? U'\0' : cell.Char);
    Check(plain == old.Plain);
    if (line.find_first_of("\x04\x16") != std::string::npos)
        return;
    // The map is a view on a picture: it holds the first MaxCols cells.
    for (std::size_t c = 0; c < whole.size() && c < static_cast<std::size_t>(TPicture::MaxCols); ++c) {
        const unsigned pair = IRCNumberToIndex(whole[c].Font, true) * 16u + IRCNumberToIndex(whole[c].Back, false);
        Check(old.Colors.GetPair(static_cast<int>(c) + 1, 1) == pair);
    }
}

// Whether a cell read back after a write is the one written: an empty cell
// (a NUL byte read as a character is one) comes back as a space, or not at
// all at the end of its row in the default colours.
bool SameWritten(const TCell& back, const TCell& cell)
{
    return back == cell || (cell.Char == 0 && back == TCell{U' ', cell.Font, cell.Back});
}

// Cells written by the row writer read back as the same cells, in the
// encoding the document writer would choose.
void CheckRowRoundTrip(const std::vector<TCell>& cells, ETextEncoding preferred)
{
    // A cell never holds a line end or a byte the reader takes for a code.
    for (const TCell& cell : cells)
        if (cell.Char == '\r' || cell.Char == '\n' || cell.Char == 26)
            return;
    bool fits = true;
    for (const TCell& cell : cells)
        if (cell.Char >= 0x80 && !UnicodeToAnsi(cell.Char))
            fits = false;
    const ETextEncoding encoding = preferred == ETextEncoding::Ansi && fits ? ETextEncoding::Ansi
                                                                             : ETextEncoding::Utf8;
    const std::string bytes = EncodeRow(cells, encoding);
    const std::vector<TCell> back = DecodeCells(bytes, encoding, bytes.size() + 1);
    Check(back.size() <= cells.size());
    for (std::size_t c = 0; c < cells.size(); ++c)
        Check(SameWritten(c < back.size() ? back[c] : ReadBlank, cells[c]));
}

// ReadDocument into a picture gives each whole line's cells cut to the
// limits, and the true counts of the whole file; the picture written and read
// again gives the same cells.
void CheckReadPicture(const std::string& bytes, const std::vector<std::string>& lines,
                      TDocumentLimits limits, ETextEncoding encoding)
{
    TPicture picture;
    picture.Set(3, 3, TCell{'q', 4, 1}); // forgotten by the read
    std::istringstream in(bytes);
    const TReadResult result = ReadDocument(in, picture, limits, encoding);
    Check(picture.Cols() <= limits.MaxCols && picture.Rows() <= limits.MaxRows);

    bool truncated = static_cast<int>(lines.size()) > limits.MaxRows;
    const std::size_t kept = std::min(lines.size(), static_cast<std::size_t>(limits.MaxRows));
    long long longest = 0;
    int keptLongest = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        if (i == 0 && encoding == ETextEncoding::Utf8 &&
            line.compare(0, Utf8ByteOrderMark.size(), Utf8ByteOrderMark) == 0)
            line.erase(0, Utf8ByteOrderMark.size());
        const std::vector<TCell> cells = DecodeCells(line, encoding, line.size() + 1);
        longest = std::max(longest, static_cast<long long>(cells.size()));
        if (i >= kept)
            continue;
        const int r = static_cast<int>(i) + 1;
        const int width = std::min(static_cast<int>(cells.size()), limits.MaxCols);
        keptLongest = std::max(keptLongest, width);
        if (static_cast<int>(cells.size()) > limits.MaxCols)
            truncated = true;
        for (int c = 1; c <= limits.MaxCols + 1; ++c)
            Check(picture.At(c, r) == (c <= width ? cells[static_cast<std::size_t>(c - 1)] : ReadBlank));
    }
    if (kept < 3)
        Check(picture.At(3, 3) == ReadBlank);
    Check(result.Lines == static_cast<int>(kept));
    Check(picture.Rows() == result.Lines);
    Check(result.Longest == keptLongest);
    Check(picture.Cols() == keptLongest);
    Check(result.Truncated == truncated);
    Check(result.TotalLines == static_cast<long long>(lines.size()));
    Check(result.TotalLongest == longest);

    // Saved and opened again: the same cells. A cell holding a line end
    // cannot come from a line, so every picture read here can be written.
    std::ostringstream out;
    const ETextEncoding written = WriteDocument(out, picture, encoding);
    TPicture back;
    std::istringstream again(out.str());
    const TReadResult reread = ReadDocument(again, back, {}, written);
    Check(!reread.Truncated);
    Check(back.Rows() == picture.Rows());
    for (int r = 1; r <= picture.Rows(); ++r)
        for (int c = 1; c <= picture.Cols() + 1; ++c)
            Check(SameWritten(back.At(c, r), picture.At(c, r)));
    // And the file the writer wrote is saved again byte for byte.
    std::ostringstream twice;
    WriteDocument(twice, back, written);
    Check(twice.str() == out.str());
}

// Whether a cell read back from written ANSI art is the one written: an
// empty cell comes back as a space, and a blank in the default colours at a
// row's end (which is not written) as nothing.
bool SameWrittenAnsi(const TCell& back, const TCell& cell, bool colours)
{
    const bool defaultBlank = (cell.Char == 0 || cell.Char == U' ') && cell.Font == DefaultColor &&
                              cell.Back == DefaultColor;
    if (defaultBlank && back == ReadBlank)
        return true;
    if (!colours)
        return back.Char == cell.Char || (cell.Char == 0 && back.Char == U' ');
    return back == cell || (cell.Char == 0 && back == TCell{U' ', cell.Font, cell.Back});
}

void CheckAnsi(const std::string& bytes, unsigned char control)
{
    const TDocumentLimits small{1 + (control >> 4) % 8, 1 + (control >> 1) % 8};
    const TAnsiReadResult cut = ReadAnsi(bytes, small);
    Check(cut.Picture.Cols() <= small.MaxCols && cut.Picture.Rows() <= small.MaxRows);
    Check(cut.Skipped >= 0);

    const TAnsiReadResult read = ReadAnsi(bytes);
    const TPicture& picture = read.Picture;
    Check(picture.Cols() <= TPicture::MaxCols && picture.Rows() <= TPicture::MaxRows);
    // The cells the small limits kept are the same cells.
    for (int r = 1; r <= cut.Picture.Rows(); ++r)
        for (int c = 1; c <= cut.Picture.Cols(); ++c)
            Check(cut.Picture.At(c, r) == picture.At(c, r) || cut.Picture.At(c, r) == ReadBlank);
    if (static_cast<long long>(picture.Cols()) * picture.Rows() > 100000)
        return; // written and read again only while it stays quick
    const TAnsiWriteResult written = WriteAnsi(picture, read.Info);
    const TAnsiReadResult again = ReadAnsi(written.Bytes);
    Check(again.Skipped == 0);
    Check(again.Utf8 == written.Utf8);
    Check(again.Picture.Cols() == picture.Cols() || picture.Cols() == 0);
    Check(again.Picture.Rows() == picture.Rows());
    for (int r = 1; r <= picture.Rows(); ++r)
        for (int c = 1; c <= picture.Cols(); ++c)
            Check(SameWrittenAnsi(again.Picture.At(c, r), picture.At(c, r), !written.Colors256));
}

// Whether two layers hold the same cells wherever either stores any.
bool SameLayerCells(const TPicture& a, const TPicture& b)
{
    if (a.Blank() != b.Blank() || a.Cols() != b.Cols() || a.Rows() != b.Rows())
        return false;
    const int rows = std::min(std::max(a.StoredRows(), b.StoredRows()), a.Rows());
    for (int r = 1; r <= rows; ++r) {
        const int cols = std::min(static_cast<int>(std::max(a.StoredRow(r).size(), b.StoredRow(r).size())), a.Cols());
        for (int c = 1; c <= cols; ++c)
            if (a.At(c, r) != b.At(c, r))
                return false;
    }
    return true;
}

bool NoTransparentCell(const TPicture& picture)
{
    for (int r = 1; r <= picture.StoredRows(); ++r)
        for (const TCell& cell : picture.StoredRow(r))
            if (IsTransparent(cell))
                return false;
    return !IsTransparent(picture.Blank());
}

void CheckProject(const std::string& bytes)
{
    std::optional<TProjectRead> read;
    try {
        read.emplace(ReadProject(bytes));
    } catch (const EProjectDamaged&) {
        return;
    }
    const TLayerStack& stack = read->Stack;
    Check(stack.Count() >= 1 && stack.Count() <= TLayerStack::MaxLayers);
    Check(NoTransparentCell(stack.Composite()));
    if (stack.Count() == 1 && stack.Layer(0).Visible)
        Check(&stack.Composite() == &stack.Layer(0).Cells);
    const std::string written = WriteProject(stack, read->Tracing);
    Check(LooksLikeProject(written));
    const TProjectRead again = ReadProject(written);
    Check(again.Tracing == read->Tracing);
    Check(again.Stack.Count() == stack.Count() && again.Stack.Active() == stack.Active());
    Check(again.Stack.Blank() == stack.Blank());
    for (int i = 0; i < stack.Count(); ++i) {
        const TLayer& a = again.Stack.Layer(i);
        const TLayer& b = stack.Layer(i);
        Check(a.Name == b.Name && a.Visible == b.Visible && a.Locked == b.Locked);
        Check(SameLayerCells(a.Cells, b.Cells));
    }
    Check(WriteProject(again.Stack, again.Tracing) == written);
}

// Valid beginnings of a project, up to a layer's first row line: of its
// only layer, and of the upper one of two.
const std::string ProjectSettings = "tesselvo-project 1\nsize 9 5\nblank U+0000 1 0\nactive 0\n"
                                    "tracing-present 1\ntracing-visible 1\ntracing-opacity 50\n"
                                    "tracing-scale 1\ntracing-offset 0 0\ntracing-path \"\"\n";
const std::string OneLayerStart = ProjectSettings + "layers 1\nlayer \"a\"\nvisible 1\nlocked 0\nfill transparent\n";
const std::string TwoLayersStart = ProjectSettings +
                                   "layers 2\nlayer \"a\"\nvisible 1\nlocked 0\nfill U+0000 1 0\n"
                                   "row 1 \x03" "4,1ab\nend\nlayer \"b\"\nvisible 1\nlocked 0\nfill transparent\n";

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
    CheckProject(bytes);
    CheckProject(OneLayerStart + bytes);
    CheckProject(TwoLayersStart + bytes);
    CheckProject(std::string(ProjectHeader) + "\n" + bytes);
    CheckAnsi(bytes, control);
    for (const ETextEncoding encoding : {ETextEncoding::Ansi, ETextEncoding::Utf8}) {
        for (std::size_t i = 0; i < expected.size() && i < 4; ++i) {
            const TDecoded whole = DecodeAlone(expected[i], encoding);
            CheckReference(expected[i], whole, encoding);
            CheckWideMap(expected[i], whole, encoding);
            const std::vector<TCell> cells = DecodeCells(expected[i], encoding, expected[i].size() + 1);
            CheckCells(expected[i], whole, cells, 1 + (control >> 3) % 5, encoding);
            CheckRowRoundTrip(cells, encoding);
        }
        const int maxCols = 1 + (control >> 4) % 8;
        const int maxRows = 1 + (control >> 1) % 8;
        CheckReadPicture(bytes, expected, {maxCols, maxRows}, encoding);
        CheckReadPicture(bytes, expected, {}, encoding);
    }
    return 0;
}
