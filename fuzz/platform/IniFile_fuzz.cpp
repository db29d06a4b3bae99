// Feeds arbitrary bytes to the INI reader as a file and reads it every way the
// program does: section and key lists, strings and whole numbers.
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const QString& FuzzFile()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    if (!dir.isValid())
        std::abort();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile file(FuzzFile());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const TIniFile ini(FuzzFile());
    for (const std::string& section : ini.ReadSections()) {
        for (const std::string& key : ini.ReadSection(section)) {
            const std::string value = ini.ReadString(section, key, "default");
            if (value.size() > 2047)
                std::abort(); // values never exceed the system services' buffer
            ini.ReadInteger(section, key, 0);
        }
    }
    // Lookups of names that may or may not be there.
    ini.ReadString("Generale", "HintNumber", "");
    ini.ReadInteger("Generale", "HintNumber", 0);
    ini.ReadString("Hint", "S1", "");
    return 0;
}
