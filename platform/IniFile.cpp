#include "IniFile.h"

#include "LimitedFile.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Windows hands values through a 2048-byte buffer: the text is cut to leave
// room for the terminating zero.
constexpr std::size_t MaxValueLength = 2047;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Case folding of the Windows-1252 letters, so "Città" finds "CITTÀ" as the
// system services would.
unsigned char FoldCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return c;
    }
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string FoldedName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    return folded;
}

// One line of the file: a section header, an entry, or anything else.
struct TLine {
    enum class TKind { Other, Section, Entry };
    TKind Kind = TKind::Other;
    std::string_view Name; // the section's name or the entry's key
    std::string_view Value;
};

TLine Classify(std::string_view line)
{
    line = Trim(line);
    if (!line.empty() && line.front() == '[') {
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos)
            return {TLine::TKind::Section, Trim(line.substr(1, close - 1)), {}};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return {};
    const std::string_view key = Trim(line.substr(0, equals));
    if (key.empty())
        return {};
    return {TLine::TKind::Entry, key, Trim(line.substr(equals + 1))};
}

// Walks the text line by line. Lines end with CR LF, LF or CR.
class TLineScanner {
public:
    explicit TLineScanner(std::string_view text) : FText(text) {}

    bool Next(TLine& line)
    {
        if (FPos >= FText.size())
            return false;
        std::size_t end = FPos;
        while (end < FText.size() && FText[end] != '\r' && FText[end] != '\n')
            ++end;
        line = Classify(FText.substr(FPos, end - FPos));
        FPos = end + 1;
        if (end + 1 < FText.size() && FText[end] == '\r' && FText[end + 1] == '\n')
            ++FPos;
        return true;
    }

private:
    std::string_view FText;
    std::size_t FPos = 0;
};

// Calls onEntry for each entry of the first section named `section`, until it
// returns false. Entries before the first section header belong to no section
// and cannot be reached.
template <class OnEntry>
void VisitSection(std::string_view text, std::string_view section, OnEntry onEntry)
{
    TLineScanner lines(text);
    TLine line;
    bool inside = false;
    while (lines.Next(line)) {
        if (line.Kind == TLine::TKind::Section) {
            if (inside)
                return;
            inside = SameName(line.Name, section);
        } else if (line.Kind == TLine::TKind::Entry && inside) {
            if (!onEntry(line))
                return;
        }
    }
}

// One pair of matching quotes around the value goes; then the value is cut to
// the length the system services return.
std::string CleanValue(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, MaxValueLength));
}

bool HexDigit(char c, unsigned& digit)
{
    if (c >= '0' && c <= '9')
        digit = static_cast<unsigned>(c - '0');
    else if (c >= 'a' && c <= 'f')
        digit = static_cast<unsigned>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
        digit = static_cast<unsigned>(c - 'A' + 10);
    else
        return false;
    return true;
}

// "0x" followed by up to eight hex digits; the 32 bits are taken as a signed
// number, so 0xFFFFFFFF reads as -1.
bool ParseHex(std::string_view digits, int& result)
{
    if (digits.empty() || digits.size() > 8)
        return false;
    std::uint32_t value = 0;
    for (char c : digits) {
        unsigned digit = 0;
        if (!HexDigit(c, digit))
            return false;
        value = value * 16 + digit;
    }
    result = static_cast<int>(static_cast<std::int32_t>(value));
    return true;
}

// An optional sign and decimal digits, within the 32-bit range.
bool ParseDecimal(std::string_view text, int& result)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
        if (value > limit)
            return false;
    }
    result = static_cast<int>(negative ? -value : value);
    return true;
}

} // namespace

std::vector<std::string> TIniText::ReadSections() const
{
    std::vector<std::string> names;
    TLineScanner lines(FText);
    TLine line;
    while (lines.Next(line)) {
        if (line.Kind == TLine::TKind::Section && !line.Name.empty())
            names.emplace_back(line.Name);
    }
    return names;
}

std::vector<std::string> TIniText::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    VisitSection(FText, section, [&](const TLine& line) {
        keys.emplace_back(line.Name);
        return true;
    });
    return keys;
}

std::string TIniText::ReadString(std::string_view section, std::string_view key,
                                 const std::string& defaultValue) const
{
    // The first of several entries with the same key wins.
    std::string value = defaultValue;
    VisitSection(FText, section, [&](const TLine& line) {
        if (!SameName(line.Name, key))
            return true;
        value = CleanValue(line.Value);
        return false;
    });
    return value;
}

int TIniText::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::string text = ReadString(section, key, std::string());
    const std::string_view view(text);
    int result = 0;
    if (view.size() > 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X'))
        return ParseHex(view.substr(2), result) ? result : defaultValue;
    return ParseDecimal(view, result) ? result : defaultValue;
}

std::vector<TIniSection> TIniText::ReadAllSections(std::size_t maxSections,
                                                   std::size_t maxKeys) const
{
    // The first section of each name, found through its folded name, holds the
    // keys that every section of that name lists.
    struct TFirst {
        std::vector<std::string_view> Keys;
    };
    std::vector<TFirst> firsts;
    std::unordered_map<std::string, std::size_t> firstOf;
    std::vector<std::pair<std::string_view, std::size_t>> listed;
    std::size_t filling = std::string_view::npos; // the first section being read, if any

    TLineScanner lines(FText);
    TLine line;
    while (lines.Next(line)) {
        if (line.Kind == TLine::TKind::Section) {
            if (listed.size() >= maxSections)
                break;
            const auto [at, isFirst] = firstOf.try_emplace(FoldedName(line.Name), firsts.size());
            if (isFirst)
                firsts.emplace_back();
            filling = isFirst ? at->second : std::string_view::npos;
            if (!line.Name.empty())
                listed.emplace_back(line.Name, at->second);
        } else if (line.Kind == TLine::TKind::Entry && filling != std::string_view::npos) {
            std::vector<std::string_view>& keys = firsts[filling].Keys;
            if (keys.size() < maxKeys)
                keys.push_back(line.Name);
        }
    }

    std::vector<TIniSection> sections;
    sections.reserve(listed.size());
    for (const auto& [name, first] : listed) {
        const std::vector<std::string_view>& keys = firsts[first].Keys;
        sections.push_back({std::string(name), {keys.begin(), keys.end()}});
    }
    return sections;
}

TIniFile::TIniFile(QString path)
    : FPath(std::move(path))
{
}

std::string TIniFile::ReadText() const
{
    std::string bytes;
    ReadLimitedFile(FPath, MaxFileSize, bytes); // a file that cannot be read reads as empty
    return bytes;
}

std::vector<std::string> TIniFile::ReadSections() const
{
    return TIniText(ReadText()).ReadSections();
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    return TIniText(ReadText()).ReadSection(section);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    return TIniText(ReadText()).ReadString(section, key, defaultValue);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const
{
    return TIniText(ReadText()).ReadInteger(section, key, defaultValue);
}

std::vector<TIniSection> TIniFile::ReadAllSections(std::size_t maxSections,
                                                   std::size_t maxKeys) const
{
    return TIniText(ReadText()).ReadAllSections(maxSections, maxKeys);
}
