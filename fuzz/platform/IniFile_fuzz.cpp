// Feeds arbitrary bytes to the INI reader as a file and reads it every way the
// program does: every section with its keys at once (the character menu), and
// strings and whole numbers (tips, home page, update descriptor). Each reading
// is one pass over the text, so the lookups here are few and chosen from what
// the text holds. Values are checked against the services' 2047-character
// buffer by the unit tests; here a string is read on the way to a number.
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t MaxSections = 500;
constexpr std::size_t MaxKeys = 500;

// In memory where the system offers it (tmpfs), so that writing the file for
// every input costs little beside reading it.
QString FuzzFolderTemplate()
{
    const QString memory = QStringLiteral("/dev/shm");
    const QString base = QDir(memory).exists() ? memory : QDir::tempPath();
    return base + QStringLiteral("/tesselvo-fuzz-XXXXXX");
}

const QString& FuzzFile()
{
    static QTemporaryDir dir(FuzzFolderTemplate());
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

// Every input allocates and frees buffers of its own size; the C library
// would give that memory back to the system and fault it in again each time,
// which costs more than the reading itself.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    return 0;
}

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
    if (!sections.empty()) {
        const TIniSection& section = sections.back();
        Check(!section.Name.empty() && section.Keys.size() <= MaxKeys);
        // All at once gives what one section at a time gives.
        const std::vector<std::string> keys = text.ReadSection(section.Name);
        Check(keys.size() >= section.Keys.size());
        Check(std::equal(section.Keys.begin(), section.Keys.end(), keys.begin()));
        // A value as a whole number (read as a string first).
        if (!keys.empty())
            text.ReadInteger(section.Name, keys.back(), 0);
    }
    return 0;
}
