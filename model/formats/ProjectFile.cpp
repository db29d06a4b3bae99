/*
 * Writes a layer stack and its tracing settings as lines of a keyword and values, and reads them
 * back under strict checks. WriteProject emits a fixed sequence of lines and TProjectParser takes
 * them in the same order, so a line added or moved on one side needs the same change on the other.
 * ReadProject drops a byte order mark and checks the bytes as a whole, then hands them to the
 * parser, whose steps pull lines from one shared TLines cursor. The size is read before the layers
 * because their pictures are built to it. Faults found by the parser carry the number of the last
 * line taken.
 */
#include "ProjectFile.h"

#include "PictureDecoder.h"
#include "ProjectRows.h"
#include "QuotedText.h"
#include "TextEncoding.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// ProjectHeader spells out this word and the version below once more for the writer, so the three
// have to change together or written files no longer read back.
constexpr std::string_view HeaderWord = "tesselvo-project";
constexpr int FormatVersion = 1;

// to_chars gives the shortest digits that read back to the same double, with a point whatever the
// locale. It adds no closing NUL, so the string is cut at result.ptr.
std::string NumberText(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

void AppendLine(std::string& out, std::string_view keyword, std::string_view rest)
{
    out += keyword;
    out += ' ';
    out += rest;
    out += '\n';
}

// The file's lines, one at a time, with their numbers (from 1).
class TLines {
public:
    explicit TLines(std::string_view bytes)
        : FBytes(bytes)
    {
    }
    bool AtEnd() const { return FAt >= FBytes.size(); }
    int Number() const { return FNumber; }
    // Call it after AtEnd has said no: past the last line FAt can be size + 1, where substr
    // throws. A last line without LF is still returned, and one CR before the LF is dropped, so
    // CRLF files read the same.
    std::string_view Next()
    {
        ++FNumber;
        const std::size_t end = std::min(FBytes.find('\n', FAt), FBytes.size());
        std::string_view line = FBytes.substr(FAt, end - FAt);
        FAt = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        return line;
    }

private:
    // A view, not a copy: the words cut from it stay valid while the caller's buffer lives.
    std::string_view FBytes;
    std::size_t FAt = 0;
    int FNumber = 0;
};

// Reads the project line by line, every field checked.
class TProjectParser {
public:
    explicit TProjectParser(std::string_view bytes)
        : FLines(bytes)
    {
    }

    TProjectRead Read();

private:
    // Being noreturn, it lets the checks below fall through to code that relies on the value being
    // good.
    [[noreturn]] void Fail(const std::string& what) const { throw EProjectDamaged(FLines.Number(), what); }

    // The next line, which must begin with keyword; its words after it.
    std::vector<std::string_view> Expect(std::string_view keyword, std::size_t words);
    // The next line's keyword and the rest of the line.
    std::pair<std::string_view, std::string_view> NextLine(const char* missing);
    int Whole(std::string_view word, int low, int high, const char* what) const;
    double Real(std::string_view word, double low, double high, const char* what) const;
    bool Bit(std::string_view word, const char* what) const;
    std::uint8_t Colour(std::string_view word) const;
    TCell Cell(std::string_view code, std::string_view font, std::string_view back) const;
    std::string Quoted(std::string_view text, const char* what) const;

    std::shared_ptr<TLayer> ReadLayer(int number);
    void ReadRow(TPicture& cells, int row, std::string_view text);
    void ReadRanges(TPicture& cells, int row, const std::vector<std::string_view>& words, bool transparent);

    TLines FLines;
    // Set from the "size" line; ReadLayer, ReadRow and ReadRanges depend on both.
    int FCols = 0;
    int FRows = 0;
};

// Splits at every single space, so there is at least one word and doubled spaces give empty ones:
// "3  4" becomes "3", "", "4". Callers then reject these by count or in the field checks.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (true) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        if (end == text.size())
            return words;
        at = end + 1;
    }
}

// Splits at the first space and leaves the rest untouched, as quoted texts and row texts have
// spaces of their own. A line without a space is all keyword. The argument completes the Italian
// message "il file finisce prima ...".
std::pair<std::string_view, std::string_view> TProjectParser::NextLine(const char* missing)
{
    if (FLines.AtEnd())
        throw EProjectDamaged(FLines.Number(), std::string("il file finisce prima ") + missing);
    const std::string_view line = FLines.Next();
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos)
        return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

std::vector<std::string_view> TProjectParser::Expect(std::string_view keyword, std::size_t words)
{
    const std::string what = "«" + std::string(keyword) + "»";
    const auto [word, rest] = NextLine(("di " + what).c_str());
    if (word != keyword)
        Fail("attesa la riga " + what);
    std::vector<std::string_view> found = Words(rest);
    // A bare keyword still counts as one word, an empty one, so for single values it passes here
    // and is refused by Whole, Real or Bit.
    if (found.size() != words)
        Fail("la riga " + what + " non ha " + std::to_string(words) + (words == 1 ? " valore" : " valori"));
    return found;
}

// The whole word has to be the number: from_chars stops at the first foreign character, so "12x"
// is caught by comparing result.ptr with the end. Leading blanks and "+" are refused, and a number
// too large for int comes back as an error code.
int TProjectParser::Whole(std::string_view word, int low, int high, const char* what) const
{
    int value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() || value < low ||
        value > high)
        Fail(std::string(what) + " non valido (da " + std::to_string(low) + " a " + std::to_string(high) + ")");
    return value;
}

double TProjectParser::Real(std::string_view word, double low, double high, const char* what) const
{
    double value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "inf" and "nan", hence isfinite. The range test is negated as a
    // whole so that a NaN would fail it too.
    if (word.empty() || result.ec != std::errc() || result.ptr != word.data() + word.size() ||
        !std::isfinite(value) || !(value >= low && value <= high))
        Fail(std::string(what) + " non valido");
    return value;
}

bool TProjectParser::Bit(std::string_view word, const char* what) const
{
    if (word != "0" && word != "1")
        Fail(std::string(what) + " non valido (0 o 1)");
    return word == "1";
}

std::uint8_t TProjectParser::Colour(std::string_view word) const
{
    return static_cast<std::uint8_t>(Whole(word, 0, DefaultColor, "colore"));
}

// Takes the three words that CellWords writes, such as "U+0041 4 1": a prefix, four to six hex
// digits, then two colours.
TCell TProjectParser::Cell(std::string_view code, std::string_view font, std::string_view back) const
{
    unsigned value = 0;
    // substr throws when it starts past the end, so the start is held to the code's length; "U"
    // leaves no digits and fails the length test.
    const std::string_view hex = code.substr(std::min<std::size_t>(2, code.size()));
    const auto result = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (code.substr(0, 2) != "U+" || hex.size() < 4 || hex.size() > 6 || result.ec != std::errc() ||
        result.ptr != hex.data() + hex.size() || value > NulChar)
        Fail("carattere non valido (da U+0000 a U+110000)");
    return TCell{static_cast<char32_t>(value), Colour(font), Colour(back)};
}

std::string TProjectParser::Quoted(std::string_view text, const char* what) const
{
    const std::optional<std::string> bytes = UnquoteText(text);
    if (!bytes)
        Fail(std::string(what) + " non valido (un testo tra virgolette)");
    return *bytes;
}

TProjectRead TProjectParser::Read()
{
    const auto [magic, version] = NextLine("dell'intestazione");
    if (magic != HeaderWord)
        Fail("non è un progetto di Tesselvo (manca l'intestazione)");
    // Two steps for two messages: 0 or "x" is no version number at all, while 2 is a valid number
    // of a format this reader does not know.
    if (Whole(version, 1, 1000, "numero di versione") != FormatVersion)
        Fail("versione del formato sconosciuta");

    auto words = Expect("size", 2);
    FCols = Whole(words[0], 0, TPicture::MaxCols, "numero di colonne");
    FRows = Whole(words[1], 0, TPicture::MaxRows, "numero di righe");
    words = Expect("blank", 3);
    const TCell blank = Cell(words[0], words[1], words[2]);
    if (IsTransparent(blank))
        Fail("lo sfondo del disegno non può essere trasparente");
    // Counted from 0. The number of layers is not known yet, so this checks against the largest
    // stack, and the check against the real count follows the "layers" line.
    const int active = Whole(Expect("active", 1)[0], 0, TLayerStack::MaxLayers - 1, "livello attivo");

    TTracingSettings tracing;
    // Each Expect consumes a line, so the order of these statements is the order of the lines in
    // the file.
    tracing.Present = Bit(Expect("tracing-present", 1)[0], "tracing-present");
    tracing.Visible = Bit(Expect("tracing-visible", 1)[0], "tracing-visible");
    tracing.Opacity = Whole(Expect("tracing-opacity", 1)[0], 0, 100, "tracing-opacity");
    tracing.Scale = Real(Expect("tracing-scale", 1)[0], 1e-6, 1e6, "tracing-scale");
    words = Expect("tracing-offset", 2);
    tracing.OffsetX = Real(words[0], -1e9, 1e9, "tracing-offset");
    tracing.OffsetY = Real(words[1], -1e9, 1e9, "tracing-offset");
    {
        // Read with NextLine, not Expect, because a path may contain spaces that would be split
        // into several words.
        const auto [word, rest] = NextLine("di «tracing-path»");
        if (word != "tracing-path")
            Fail("attesa la riga «tracing-path»");
        tracing.Path = Quoted(rest, "tracing-path");
    }

    const int count = Whole(Expect("layers", 1)[0], 1, TLayerStack::MaxLayers, "numero di livelli");
    // With a count of 2 the active layer may be 0 or 1.
    if (active >= count)
        Fail("il livello attivo non esiste");
    std::vector<std::shared_ptr<TLayer>> layers;
    for (int i = 1; i <= count; ++i)
        layers.push_back(ReadLayer(i));
    // Blank lines at the end of the file are tolerated; anything else there is a fault.
    while (!FLines.AtEnd())
        if (!FLines.Next().empty())
            Fail("righe in più dopo l'ultimo livello");
    return TProjectRead{TLayerStack(FCols, FRows, blank, std::move(layers), active), std::move(tracing)};
}

// Reads one layer up to and including its "end" line. The number counts from 1 and serves the
// messages alone.
std::shared_ptr<TLayer> TProjectParser::ReadLayer(int number)
{
    const std::string what = "del livello " + std::to_string(number);
    auto layer = std::make_shared<TLayer>();
    {
        const auto [word, rest] = NextLine(what.c_str());
        if (word != "layer")
            Fail("attesa la riga «layer» del livello " + std::to_string(number));
        layer->Name = Quoted(rest, "nome del livello");
    }
    layer->Visible = Bit(Expect("visible", 1)[0], "visible");
    layer->Locked = Bit(Expect("locked", 1)[0], "locked");
    const auto [word, rest] = NextLine("di «fill»");
    if (word != "fill")
        Fail("attesa la riga «fill»");
    TCell fill = TransparentCell;
    if (rest != "transparent") {
        const std::vector<std::string_view> words = Words(rest);
        if (words.size() != 3)
            Fail("la riga «fill» non ha «transparent» o una cella");
        fill = Cell(words[0], words[1], words[2]);
    }
    // The picture starts out full of the fill cell, so the lines that follow need to name just the
    // cells that differ from it.
    layer->Cells = TPicture(FCols, FRows, fill);

    // Row lines come in order: a row's text, its transparent and empty
    // columns, then its cells, column by column.
    std::tuple<int, int, int> last{0, 0, 0};
    // A layer ends at its "end" line and nowhere else: if the file stops earlier, NextLine throws.
    while (true) {
        const auto [keyword, args] = NextLine(("della fine del livello " + std::to_string(number)).c_str());
        if (keyword == "end") {
            if (!args.empty())
                Fail("la riga «end» non ha valori");
            return layer;
        }
        // The numbers give the order of the lines within a row. The row text comes first because
        // it overwrites cells; after a "transparent" or "empty" line it would undo their work.
        int kind = 0;
        if (keyword == "row")
            kind = 1;
        else if (keyword == "transparent")
            kind = 2;
        else if (keyword == "empty")
            kind = 3;
        else if (keyword == "cell")
            kind = 4;
        else
            Fail("riga sconosciuta in un livello");
        const std::size_t space = args.find(' ');
        const std::string_view rowWord = args.substr(0, space);
        const std::string_view rest = space == std::string_view::npos ? std::string_view() : args.substr(space + 1);
        // A "row" line may come without text and then changes nothing; the other kinds need
        // values.
        if (space == std::string_view::npos && kind != 1)
            Fail("la riga non ha valori");
        const int row = Whole(rowWord, 1, TPicture::MaxRows, "numero di riga");
        if (row > FRows)
            Fail("riga oltre l'altezza del disegno");
        std::vector<std::string_view> words;
        int col = 0;
        if (kind == 4) {
            words = Words(rest);
            if (words.size() != 4)
                Fail("la riga «cell» non ha colonna, carattere e due colori");
            col = Whole(words[0], 1, TPicture::MaxCols, "numero di colonna");
            if (col > FCols)
                Fail("colonna oltre la larghezza del disegno");
        }
        // Keys have to rise strictly. "row 3" gives (3, 1, 0) and "cell 3 7" gives (3, 4, 7); a
        // second "row 3" is then smaller and refused. Column 0 for the first three kinds limits
        // each to one line per row, while "cell" lines rise by column.
        const std::tuple<int, int, int> key{row, kind, col};
        if (key <= last)
            Fail("riga fuori ordine o ripetuta");
        last = key;
        if (kind == 1)
            ReadRow(layer->Cells, row, rest);
        else if (kind == 4)
            layer->Cells.Set(col, row, Cell(words[1], words[2], words[3]));
        else
            ReadRanges(layer->Cells, row, Words(rest), kind == 2);
    }
}

// Decodes the text with a fresh decoder, so colours do not run on from the row before. Cells
// beyond the end of the text keep the layer's fill.
void TProjectParser::ReadRow(TPicture& cells, int row, std::string_view text)
{
    TPictureDecoder decoder(FCols, ETextEncoding::Utf8);
    decoder.Start();
    decoder.Feed(text);
    decoder.Finish();
    // Text wider than the picture is a fault here, not something to cut off quietly.
    if (decoder.Dropped())
        Fail("riga più larga del disegno");
    const std::vector<TCell>& read = decoder.Cells();
    if (read.empty())
        return;
    TCell* out = cells.RowForWrite(row, static_cast<int>(read.size()));
    std::copy(read.begin(), read.end(), out);
}

// Takes words such as "3-5 9", columns inclusive, and changes the cells already in the row.
void TProjectParser::ReadRanges(TPicture& cells, int row, const std::vector<std::string_view>& words,
                                bool transparent)
{
    int after = 0;
    for (const std::string_view word : words) {
        const std::size_t dash = word.find('-');
        const int left = Whole(word.substr(0, dash), 1, TPicture::MaxCols, "colonna");
        const int right =
            dash == std::string_view::npos ? left : Whole(word.substr(dash + 1), 1, TPicture::MaxCols, "colonna");
        if (right > FCols)
            Fail("colonna oltre la larghezza del disegno");
        // Ranges have to rise without overlap: after "3-5" a word "5" fails and "6" passes. Since
        // left is not above right here, the check of right against the width covers both ends.
        if (left <= after || right < left)
            Fail("colonne fuori ordine");
        after = right;
        for (int col = left; col <= right; ++col) {
            TCell cell = cells.At(col, row);
            // A transparent cell is replaced whole, while an empty one loses its character alone
            // and keeps the colours the "row" text gave it.
            if (transparent)
                cell = TransparentCell;
            else
                cell.Char = 0;
            cells.Set(col, row, cell);
        }
    }
}

} // namespace

EProjectDamaged::EProjectDamaged(int line, const std::string& what)
    : std::runtime_error("Il progetto è danneggiato: " + (line > 0 ? "riga " + std::to_string(line) + ": " : "") +
                         what + ".")
    , FLine(line)
{
}

// Writes the lines in the order TProjectParser::Read expects. The layer count precedes the layers,
// and every layer closes with "end", as its number of row lines varies.
std::string WriteProject(const TLayerStack& stack, const TTracingSettings& tracing)
{
    std::string out(ProjectHeader);
    out += '\n';
    AppendLine(out, "size", std::to_string(stack.Cols()) + ' ' + std::to_string(stack.Rows()));
    AppendLine(out, "blank", CellWords(stack.Blank()));
    AppendLine(out, "active", std::to_string(stack.Active()));
    AppendLine(out, "tracing-present", Flag(tracing.Present));
    AppendLine(out, "tracing-visible", Flag(tracing.Visible));
    AppendLine(out, "tracing-opacity", std::to_string(tracing.Opacity));
    AppendLine(out, "tracing-scale", NumberText(tracing.Scale));
    AppendLine(out, "tracing-offset", NumberText(tracing.OffsetX) + ' ' + NumberText(tracing.OffsetY));
    AppendLine(out, "tracing-path", QuoteText(tracing.Path));
    AppendLine(out, "layers", std::to_string(stack.Count()));
    for (int i = 0; i < stack.Count(); ++i) {
        const TLayer& layer = stack.Layer(i);
        AppendLine(out, "layer", QuoteText(layer.Name));
        AppendLine(out, "visible", Flag(layer.Visible));
        AppendLine(out, "locked", Flag(layer.Locked));
        // The picture's own blank becomes the fill, which matters because AppendLayerRows leaves
        // out trailing cells equal to it.
        const TCell fill = layer.Cells.Blank();
        AppendLine(out, "fill", IsTransparent(fill) ? std::string("transparent") : CellWords(fill));
        AppendLayerRows(layer.Cells, out);
        out += "end\n";
    }
    return out;
}

TProjectRead ReadProject(std::string_view bytes)
{
    if (bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
        bytes.remove_prefix(Utf8ByteOrderMark.size());
    // Tested before the encoding, so a file of another kind is reported as not being a project and
    // not as bad UTF-8.
    if (!LooksLikeProject(bytes))
        throw EProjectDamaged(1, "non è un progetto di Tesselvo (manca l'intestazione)");
    // Every byte is checked first: text in UTF-8, no NUL anywhere.
    TUtf8Check check;
    check.Feed(bytes);
    check.Finish();
    if (!check.Valid())
        throw EProjectDamaged(0, "il testo non è UTF-8 valido");
    // NUL is valid UTF-8, so the check above lets it through.
    if (bytes.find('\0') != std::string_view::npos)
        throw EProjectDamaged(0, "il file contiene byte nulli");
    return TProjectParser(bytes).Read();
}

// Wants the space after the word, so at least 17 bytes after any byte order mark; with fewer the
// answer is no. The version is not looked at, which lets a file of an unknown version reach the
// parser and get its own message.
bool LooksLikeProject(std::string_view firstBytes)
{
    if (firstBytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
        firstBytes.remove_prefix(Utf8ByteOrderMark.size());
    return firstBytes.size() > HeaderWord.size() && firstBytes.substr(0, HeaderWord.size()) == HeaderWord &&
           firstBytes[HeaderWord.size()] == ' ';
}
