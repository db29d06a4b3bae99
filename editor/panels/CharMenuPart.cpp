/*
 * Builds a nested popup menu of characters in the constructor and turns a click on an entry into
 * the current character. The submenus have to exist before BuildCharMenus hands them over to be
 * filled.
 */
#include "CharMenuPart.h"

#include "CharMenuBuilder.h"
#include "CommandGuard.h"
#include "IniFile.h"
#include "ProgramFolder.h"
#include "drawtools/CurrentChar.h"
#include "window/EditorContext.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

TCharMenuPart::TCharMenuPart(TEditorContext& context)
    : QObject(&context.Window)
    , FContext(context)
{
    FPMCaratteri = new QMenu(&context.Window);
    FAlfabetico1 = FPMCaratteri->addMenu(QStringLiteral("Alfabetico"));
    FPMCarAlfMa = FAlfabetico1->addMenu(QStringLiteral("Maiuscolo"));
    FPMCarAlfMi = FAlfabetico1->addMenu(QStringLiteral("Minuscolo"));
    FPMCarNum = FPMCaratteri->addMenu(QStringLiteral("Numerico"));
    FPmCarSim = FPMCaratteri->addMenu(QStringLiteral("Simboli"));
    BuildCharMenus();
}

void TCharMenuPart::BuildCharMenus()
{
    const TIniFile charsIn(ProgramDataFile(QStringLiteral("chars.in")));
    AddCharEntries({FPMCarAlfMa, FPMCarAlfMi, FPMCarNum, FPmCarSim}, ReadSymbolGroups(charsIn),
                   [this](QAction* entry) {
                       // The entry is captured by value because the slot runs at later clicks,
                       // long after this callback has returned.
                       connect(entry, &QAction::triggered, this,
                               [this, entry] { RunGuarded([&] { CharItemClick(entry); }); });
                   });
}

void TCharMenuPart::CharItemClick(QAction* sender)
{
    // An entry that yields no symbol changes nothing, so the current character stays as it was.
    const std::string symbol = CharEntrySymbol(sender);
    if (!symbol.empty())
        FContext.Char.Set(symbol);
}
