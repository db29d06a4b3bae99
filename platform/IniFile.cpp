#include "IniFile.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

namespace {

// Windows hands values through a 2048-byte buffer: the text is cut to leave
// room for the terminating zero.
constexpr std::size_t MaxValueLength = 2047;

struct TEntry {
    std::string_view Key;
    std::string_view Value;
};

struct TSection {
    std::string_view Name;
    std::vector<TEntry> Entries;
};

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

// The whole file, or nothing when it cannot be read. Read afresh at every call
// so that edits show at once.
QByteArray ReadWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Splits the text into sections. Lines end with CR LF, LF or CR. Keys before
// the first section header belong to no section and cannot be reached.
std::vector<TSection> Parse(std::string_view text)
{
    std::vector<TSection> sections;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++pos;

        if (!line.empty() && line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                sections.push_back({Trim(line.substr(1, close - 1)), {}});
                continue;
            }
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || sections.empty())
            continue;
        const std::string_view key = Trim(line.substr(0, equals));
        if (!key.empty())
            sections.back().Entries.push_back({key, Trim(line.substr(equals + 1))});
    }
    return sections;
}

// Lookups go to the first section of that name, as the system services do.
const TSection* FindSection(const std::vector<TSection>& sections, std::string_view name)
{
    for (const TSection& section : sections) {
        if (SameName(section.Name, name))
            return &section;
    }
    return nullptr;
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

TIniFile::TIniFile(QString path)
    : FPath(std::move(path))
{
}

std::vector<std::string> TIniFile::ReadSections() const
{
    const QByteArray bytes = ReadWholeFile(FPath);
    std::vector<std::string> names;
    for (const TSection& section : Parse(std::string_view(bytes.constData(), bytes.size()))) {
        if (!section.Name.empty())
            names.emplace_back(section.Name);
    }
    return names;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const
{
    const QByteArray bytes = ReadWholeFile(FPath);
    const std::vector<TSection> sections = Parse(std::string_view(bytes.constData(), bytes.size()));
    std::vector<std::string> keys;
    if (const TSection* found = FindSection(sections, section)) {
        for (const TEntry& entry : found->Entries)
            keys.emplace_back(entry.Key);
    }
    return keys;
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const
{
    const QByteArray bytes = ReadWholeFile(FPath);
    const std::vector<TSection> sections = Parse(std::string_view(bytes.constData(), bytes.size()));
    if (const TSection* found = FindSection(sections, section)) {
        // The first of several entries with the same key wins.
        for (const TEntry& entry : found->Entries) {
            if (SameName(entry.Key, key))
                return CleanValue(entry.Value);
        }
    }
    return defaultValue;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const
{
    const std::string text = ReadString(section, key, std::string());
    const std::string_view view(text);
    int result = 0;
    if (view.size() > 2 && view[0] == '0' && (view[1] == 'x' || view[1] == 'X'))
        return ParseHex(view.substr(2), result) ? result : defaultValue;
    return ParseDecimal(view, result) ? result : defaultValue;
}
