// The character menu of TBChar: letters, digits and the symbol groups of "chars.in".
#include "Main.h"

#include "CharMenuBuilder.h"
#include "CommandGuard.h"
#include "IniFile.h"
#include "ProgramFolder.h"

#include <QAction>

void TFrmMain::BuildCharMenus()
{
    const TIniFile charsIn(ProgramDataFile(QStringLiteral("chars.in")));
    // One reading of the file for the whole menu.
    AddCharEntries({PMCarAlfMa, PMCarAlfMi, PMCarNum, PmCarSim}, ReadSymbolGroups(charsIn),
                   [this](QAction* entry) {
                       connect(entry, &QAction::triggered, this,
                               [this, entry] { RunGuarded([&] { CharItemClick(entry); }); });
                   });
}

// The entry's own symbol becomes the current character, whatever its caption
// shows.
void TFrmMain::CharItemClick(QAction* sender)
{
    const std::string symbol = CharEntrySymbol(sender);
    if (!symbol.empty())
        SetCurrentChar(symbol);
}
