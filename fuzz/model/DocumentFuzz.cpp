// Fuzzes the document reader: the line framing (in small and large chunks),
// DecodeLine, ApplyColorCode and ReadDocument with small limits. Beyond
// "no crash, no hang, no bad access" it checks each against a plain
// reference: the framing against a whole-buffer splitter, ApplyColorCode
// against SplitList with a strict conversion, and ReadDocument against
// DecodeLine of each whole line cut to the limits.

#include "ColorMap.h"
#include "ConvertError.h"
#include "DocumentFile.h"
#include "LineDecoder.h"
#include "LineReader.h"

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

std::optional<int> StrictToInt(const std::string& piece)
{
    if (piece.empty() || piece.size() > 64)
        return std::nullopt; // the fuzzer's pieces are short; longer ones are not compared
    long long value = 0;
    for (char ch : piece) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
        if (value > 2147483647)
            return std::nullopt;
    }
    return static_cast<int>(value);
}

// ApplyColorCode as SplitList and a strict conversion give it.
void ReferenceApply(TIRCColorMap& map, int c, int r, const std::string& code, std::string& error)
{
    const auto items = TMap::SplitList(code);
    if (items.empty())
        return;
    const auto font = StrictToInt(items[0]);
    if (!font) {
        error = EConvertError::MessageFor(items[0]);
        return;
    }
    map.SetFontColor(c, r, static_cast<unsigned char>(*font));
    if (items.size() != 2)
        return;
    const auto back = StrictToInt(items[1]);
    if (!back) {
        error = EConvertError::MessageFor(items[1]);
        return;
    }
    map.SetBackColor(c, r, static_cast<unsigned char>(*back));
}

void CheckApplyColorCode(const std::string& code, unsigned char startPair)
{
    if (code.size() > 64)
        return;
    TIRCColorMap expected(3, 3);
    TIRCColorMap actual(3, 3);
    expected.SetPair(2, 2, startPair);
    actual.SetPair(2, 2, startPair);
    std::string expectedError;
    ReferenceApply(expected, 2, 2, code, expectedError);
    std::string actualError;
    try {
        actual.ApplyColorCode(2, 2, code);
    } catch (const EConvertError& e) {
        actualError = e.what();
    }
    // what() is a C string: a piece holding a zero byte shows up to it.
    Check(actualError == expectedError.c_str());
    Check(actual.GetPair(2, 2) == expected.GetPair(2, 2));
    Check(actual.CurFontColor() == expected.CurFontColor());
    Check(actual.CurBackColor() == expected.CurBackColor());
}

struct TDecoded {
    std::string Plain;
    std::string Error;
    TIRCColorMap Colors{0, 0};
};

TDecoded DecodeAlone(const std::string& line)
{
    TDecoded d;
    try {
        d.Plain = d.Colors.DecodeLine(line, 1);
    } catch (const EConvertError& e) {
        d.Error = e.what();
    }
    return d;
}

// Decoding a line fed in pieces of `size` bytes gives what DecodeLine gives.
void CheckPieces(const std::string& line, const TDecoded& whole, std::size_t size)
{
    TIRCColorMap colors(0, 0);
    std::string plain;
    std::string error;
    try {
        TLineDecoder decoder(colors, 1, plain);
        for (std::size_t at = 0; at < line.size(); at += size)
            decoder.Feed(std::string_view(line).substr(at, size));
        decoder.Finish();
    } catch (const EConvertError& e) {
        error = e.what();
    }
    Check(error == whole.Error);
    if (error.empty())
        Check(plain == whole.Plain);
    Check(colors.ColCount() == whole.Colors.ColCount());
    for (int c = 1; c <= colors.ColCount(); ++c)
        Check(colors.GetPair(c, 1) == whole.Colors.GetPair(c, 1));
    Check(colors.CurFontColor() == whole.Colors.CurFontColor());
    Check(colors.CurBackColor() == whole.Colors.CurBackColor());
}

void CheckReadDocument(const std::string& bytes, const std::vector<std::string>& lines,
                       TDocumentLimits limits)
{
    TIRCColorMap colors(0, 0);
    std::vector<std::string> rows;
    std::string error;
    TReadResult result;
    std::istringstream in(bytes);
    try {
        result = ReadDocument(in, colors, [&](int r, const std::string& plain) {
            Check(r == static_cast<int>(rows.size()) + 1);
            rows.push_back(plain);
        }, limits);
    } catch (const EConvertError& e) {
        error = e.what();
    }
    Check(colors.ColCount() <= limits.MaxCols);
    Check(colors.RowCount() <= limits.MaxRows);

    bool truncated = static_cast<int>(lines.size()) > limits.MaxRows;
    const std::size_t kept = std::min(lines.size(), static_cast<std::size_t>(limits.MaxRows));
    for (std::size_t i = 0; i < kept; ++i) {
        const int r = static_cast<int>(i) + 1;
        const TDecoded whole = DecodeAlone(lines[i]);
        for (int c = 1; c <= limits.MaxCols; ++c)
            Check(colors.GetPair(c, r) == whole.Colors.GetPair(c, 1));
        if (!whole.Error.empty()) {
            // The failing line stops the read and never reaches onRow.
            Check(error == whole.Error);
            Check(rows.size() == i);
            return;
        }
        Check(rows.size() > i);
        Check(rows[i] == whole.Plain.substr(0, static_cast<std::size_t>(limits.MaxCols)));
        if (whole.Plain.size() > static_cast<std::size_t>(limits.MaxCols))
            truncated = true;
        if (i + 1 == kept) {
            Check(colors.CurFontColor() == whole.Colors.CurFontColor());
            Check(colors.CurBackColor() == whole.Colors.CurBackColor());
        }
    }
    Check(error.empty());
    Check(rows.size() == kept);
    Check(result.Lines == static_cast<int>(kept));
    Check(result.Truncated == truncated);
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

    CheckApplyColorCode(bytes.substr(0, 64), startPair);

    for (std::size_t i = 0; i < expected.size() && i < 4; ++i)
        CheckPieces(expected[i], DecodeAlone(expected[i]), 1 + (control >> 3) % 5);

    const int maxCols = 1 + (control >> 4) % 8;
    const int maxRows = 1 + (control >> 1) % 8;
    CheckReadDocument(bytes, expected, {maxCols, maxRows});
    CheckReadDocument(bytes, expected, {100, 100});
    return 0;
}
