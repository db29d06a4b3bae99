#include "CharMenuBuilder.h"

#include "Ansi.h"
#include "IniFile.h"

#include <QAction>
#include <QByteArray>
#include <QMenu>

namespace {

// Marks the actions that pick a character, so other actions are told apart.
constexpr char SymbolProperty[] = "tesselvoSymbol";

QAction* AddEntry(QMenu* menu, const std::string& symbol)
{
    QAction* action = menu->addAction(MenuCaption(symbol));
    action->setProperty(SymbolProperty,
                        QByteArray(symbol.data(), static_cast<qsizetype>(symbol.size())));
    return action;
}

void AddRange(QMenu* menu, char first, char last, std::vector<QAction*>& entries)
{
    if (!menu)
        return;
    for (char c = first; c <= last; ++c)
        entries.push_back(AddEntry(menu, std::string(1, c)));
}

} // namespace

std::vector<TSymbolGroup> ReadSymbolGroups(const TIniFile& file)
{
    std::vector<TSymbolGroup> groups;
    for (const std::string& section : file.ReadSections())
        groups.push_back({section, file.ReadSection(section)});
    return groups;
}

std::vector<QAction*> AddCharEntries(const TCharMenus& menus,
                                     const std::vector<TSymbolGroup>& groups)
{
    std::vector<QAction*> entries;
    AddRange(menus.Upper, 'A', 'Z', entries);
    AddRange(menus.Lower, 'a', 'z', entries);
    AddRange(menus.Digits, '0', '9', entries);
    if (!menus.Symbols)
        return entries;
    for (const TSymbolGroup& group : groups) {
        QMenu* submenu = menus.Symbols->addMenu(MenuCaption(group.Name));
        for (const std::string& symbol : group.Symbols) {
            if (symbol == "-")
                submenu->addSeparator();
            else if (!symbol.empty())
                entries.push_back(AddEntry(submenu, symbol));
        }
    }
    return entries;
}

QString MenuCaption(const std::string& bytes)
{
    QString caption = FromAnsi(bytes);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

std::string CharEntrySymbol(const QAction* action)
{
    if (!action)
        return {};
    const QByteArray symbol = action->property(SymbolProperty).toByteArray();
    return symbol.toStdString();
}
