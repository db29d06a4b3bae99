// Feeds arbitrary bytes to the INI reader as a file and reads it every way the
// program does: every section with its keys at once (the character menu), and
// strings and whole numbers (tips, home page, update descriptor). Each reading
// is one pass over the text, so the lookups here are few and chosen from what
// the text holds.
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t MaxSections = 500;
constexpr std::size_t MaxKeys = 500;

const QString& FuzzFile()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    if (!dir.isValid())
        std::abort();
    return path;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(FuzzFile());
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const TIniFile ini(FuzzFile());
    const std::vector<TIniSection> sections = ini.ReadAllSections(MaxSections, MaxKeys);
    Check(sections.size() <= MaxSections);

    // The file as read is the text in memory (it is far below the size limit).
    const TIniText text(std::string_view(reinterpret_cast<const char*>(data), size));
    for (std::size_t s = 0; s < sections.size() && s < 2; ++s) {
        const TIniSection& section = sections[s];
        Check(!section.Name.empty() && section.Keys.size() <= MaxKeys);
        // All at once gives what one section at a time gives.
        const std::vector<std::string> keys = text.ReadSection(section.Name);
        Check(keys.size() >= section.Keys.size());
        Check(std::equal(section.Keys.begin(), section.Keys.end(), keys.begin()));
        for (std::size_t k = 0; k < section.Keys.size() && k < 2; ++k) {
            const std::string value = text.ReadString(section.Name, section.Keys[k], "default");
            Check(value.size() <= 2047); // values never exceed the system services' buffer
            text.ReadInteger(section.Name, section.Keys[k], 0);
        }
    }
    // Lookups of names that may or may not be there, through the file.
    ini.ReadInteger("Generale", "HintNumber", 0);
    ini.ReadString("Hint", "S1", "");
    return 0;
}
