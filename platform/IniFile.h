#pragma once

#include <QString>

#include <string>
#include <vector>

// Read-only INI reader with the Windows profile rules: section and key names
// match without regard to case; sections and keys are listed in file order; a
// key is the text before the first '=', blanks trimmed; a value loses its
// surrounding blanks and one pair of enclosing single or double quotes; whole
// numbers are decimal or follow "0x", anything else gives the default. The file
// is read at every call, so edits show at once. Names and values are
// Windows-1252 bytes, with no character given a special meaning.
class TIniFile {
public:
    explicit TIniFile(QString path);

    const QString& FileName() const { return FPath; }

    std::vector<std::string> ReadSections() const;
    std::vector<std::string> ReadSection(const std::string& section) const; // key names
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;

private:
    QString FPath;
};
