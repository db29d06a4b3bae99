#include "IniFile.h"

#include "LimitedFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

// Windows hands values through a 2048-byte buffer: the text is cut to leave
// room for the terminating zero.
constexpr std::size_t MaxValueLength = 2047;

// A table, so that the blanks around every line cost one look-up a character.
constexpr std::array<bool, 256> Blanks = [] {
    std::array<bool, 256> blanks{};
    for (const unsigned char c : {' ', '\t', '\v', '\f'})
        blanks[c] = true;
    return blanks;
}();

bool IsBlank(char c)
{
    return Blanks[static_cast<unsigned char>(c)];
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
// system services would; a table, since every name is folded character by
// character.
constexpr std::array<unsigned char, 256> Folded = [] {
    std::array<unsigned char, 256> folded{};
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
            folded[c] = static_cast<unsigned char>(c - 0x20);
        else
            folded[c] = static_cast<unsigned char>(c);
    }
    folded[0x9A] = 0x8A; // š
    folded[0x9C] = 0x8C; // œ
    folded[0x9E] = 0x8E; // ž
    folded[0xFF] = 0x9F; // ÿ
    return folded;
}();

unsigned char FoldCase(unsigned char c)
{
    return Folded[c];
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

// A section header: the first non-blank character is '[' and the line holds
// a ']'; the name is what lies between '[' and the last ']', blanks trimmed.
// Only the start of a line is looked at until it turns out to be a header.
bool SectionHeader(std::string_view line, std::string_view& name)
{
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start]))
        ++start;
    if (start == line.size() || line[start] != '[')
        return false;
    line = Trim(line.substr(start));
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(line.substr(1, close - 1));
    return true;
}

// An entry: a line that is no section header and holds a '=' after a key.
bool Entry(std::string_view line, std::string_view& key, std::string_view& value)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    key = Trim(line.substr(0, equals));
    if (key.empty())
        return false;
    value = Trim(line.substr(equals + 1));
    return true;
}

// Walks the text line by line. Lines end with CR LF, LF or CR. The next CR and
// the next LF are each found with memchr and remembered, so the whole walk
// stays one fast pass however the lines end.
class TLineScanner {
public:
    explicit TLineScanner(std::string_view text) : FText(text) {}

    bool Next(std::string_view& line)
    {
        if (FPos >= FText.size())
            return false;
        const std::size_t end = std::min(NextOf('\r', FNextCr), NextOf('\n', FNextLf));
        line = FText.substr(FPos, end - FPos);
        FPos = end + 1;
        if (end + 1 < FText.size() && FText[end] == '\r' && FText[end + 1] == '\n')
            ++FPos;
        return true;
    }

    // Goes on to the next section header, skipping everything before it: only
    // the '[' characters are looked at, each once.
    bool NextHeader(std::string_view& line, std::string_view& name)
    {
        std::size_t from = FPos;
        while (from < FText.size()) {
            const void* found = std::memchr(FText.data() + from, '[', FText.size() - from);
            if (!found)
                break;
            const std::size_t bracket =
                static_cast<std::size_t>(static_cast<const char*>(found) - FText.data());
            std::size_t start = bracket;
            while (start > 0 && IsBlank(FText[start - 1]))
                --start;
            from = bracket + 1;
            if (start > 0 && FText[start - 1] != '\r' && FText[start - 1] != '\n')
                continue; // a '[' inside a line
            FPos = start;
            if (Next(line) && SectionHeader(line, name))
                return true;
            from = FPos;
        }
        FPos = FText.size();
        return false;
    }

private:
    // The first `c` at or after the current position, or the text's end.
    std::size_t NextOf(char c, std::size_t& cached) const
    {
        if (cached != Unknown && cached >= FPos)
            return cached;
        const void* found = std::memchr(FText.data() + FPos, c, FText.size() - FPos);
        cached = found ? static_cast<std::size_t>(static_cast<const char*>(found) - FText.data())
                       : FText.size();
        return cached;
    }

    static constexpr std::size_t Unknown = static_cast<std::size_t>(-1);
    std::string_view FText;
    std::size_t FPos = 0;
    std::size_t FNextCr = Unknown;
    std::size_t FNextLf = Unknown;
};

// Calls onEntry for each entry of the first section named `section`, until it
// returns false. Entries before the first section header belong to no section
// and cannot be reached.
template <class OnEntry>
void VisitSection(std::string_view text, std::string_view section, OnEntry onEntry)
{
    TLineScanner lines(text);
    std::string_view line, name, key, value;
    do {
        if (!lines.NextHeader(line, name))
            return;
    } while (!SameName(name, section));
    while (lines.Next(line) && !SectionHeader(line, name)) {
        if (Entry(line, key, value) && !onEntry(key, value))
            return;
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
    std::string_view line, name;
    while (lines.NextHeader(line, name)) {
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> TIniText::ReadSection(std::string_view section) const
{
    std::vector<std::string> keys;
    VisitSection(FText, section, [&](std::string_view key, std::string_view) {
        keys.emplace_back(key);
        return true;
    });
    return keys;
}

std::string TIniText::ReadString(std::string_view section, std::string_view key,
                                 const std::string& defaultValue) const
{
    // The first of several entries with the same key wins.
    std::string value = defaultValue;
    VisitSection(FText, section, [&](std::string_view entryKey, std::string_view entryValue) {
        if (!SameName(entryKey, key))
            return true;
        value = CleanValue(entryValue);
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
    std::string_view line, name, key, value;
    // Lines are looked at one by one only while a first section takes keys;
    // otherwise the walk goes from header to header.
    const auto takingKeys = [&] {
        return filling != std::string_view::npos && firsts[filling].Keys.size() < maxKeys;
    };
    for (;;) {
        if (takingKeys()) {
            if (!lines.Next(line))
                break;
            if (!SectionHeader(line, name)) {
                if (Entry(line, key, value))
                    firsts[filling].Keys.push_back(key);
                continue;
            }
        } else if (!lines.NextHeader(line, name)) {
            break;
        }
        if (listed.size() >= maxSections)
            break;
        const auto [at, isFirst] = firstOf.try_emplace(FoldedName(name), firsts.size());
        if (isFirst)
            firsts.emplace_back();
        filling = isFirst ? at->second : std::string_view::npos;
        if (!name.empty())
            listed.emplace_back(name, at->second);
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
