#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One section with its key names, in file order.
struct TIniSection {
    std::string Name;
    std::vector<std::string> Keys;

    friend bool operator==(const TIniSection&, const TIniSection&) = default;
};

// The profile rules over text already in memory: section and key names match
// without regard to case, and a lookup goes to the first section of that name;
// sections and keys are listed in file order; a key is the text before the
// first '=', blanks trimmed; a value loses its surrounding blanks and one pair
// of enclosing single or double quotes; whole numbers are decimal or follow
// "0x", anything else gives the default. Names and values are Windows-1252
// bytes, with no character given a special meaning. Every read is one pass
// over the text.
class TIniText {
public:
    explicit TIniText(std::string_view text) : FText(text) {}

    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(std::string_view section) const; // key names
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;

    // ReadSections() with ReadSection() of each name, in one pass: at most
    // maxSections sections, each with at most its first maxKeys keys.
    std::vector<TIniSection> ReadAllSections(std::size_t maxSections, std::size_t maxKeys) const;

private:
    std::string_view FText;
};

// Read-only INI file with the rules of TIniText. The file is read at every
// call, so edits show at once. Only a regular file of at most MaxFileSize
// bytes is read; anything else (missing, unreadable, a folder, a pipe, a
// device, larger) reads as an empty file and gives the defaults.
class TIniFile {
public:
    static constexpr std::size_t MaxFileSize = 1024 * 1024;

    explicit TIniFile(QString path);

    const QString& FileName() const { return FPath; }

    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const; // key names
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;

    // Every section with its keys from one reading of the file (see TIniText).
    std::vector<TIniSection> ReadAllSections(std::size_t maxSections, std::size_t maxKeys) const;

private:
    std::string ReadText() const;

    QString FPath;
};
