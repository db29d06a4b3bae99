#include "HomePage.h"

#include "Ansi.h"
#include "IniFile.h"
#include "ProgramFolder.h"

namespace {

const char* const DefaultHomePage = "https://tesselvo.example.org";

} // namespace

QString HomePageAddress()
{
    const TIniFile ini(ProgramDataFile(QStringLiteral("Tesselvo.ini")));
    QString address = FromAnsi(ini.ReadString("Generale", "HomePage", DefaultHomePage)).trimmed();
    // Callers add "/..." themselves, so a configured address ending in '/'
    // must not give "//".
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address.isEmpty() ? QString::fromLatin1(DefaultHomePage) : address;
}
