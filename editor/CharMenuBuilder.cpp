#include "CharMenuBuilder.h"

#include "Ansi.h"
#include "IniFile.h"
#include "TextEncoding.h"

#include <QAction>
#include <QByteArray>
#include <QMenu>

#include <utility>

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

using TConnect = std::function<void(QAction*)>;

void AddRange(QMenu* menu, char first, char last, const TConnect& connectEntry)
{
    if (!menu)
        return;
    for (char c = first; c <= last; ++c)
        connectEntry(AddEntry(menu, std::string(1, c)));
}

void AddSymbols(QMenu* submenu, const std::vector<std::string>& symbols,
                const TConnect& connectEntry)
{
    for (const std::string& symbol : symbols) {
        if (symbol == "-")
            submenu->addSeparator();
        else if (!symbol.empty())
            connectEntry(AddEntry(submenu, symbol));
    }
}

} // namespace

std::vector<TSymbolGroup> ReadSymbolGroups(const TIniFile& file)
{
    std::vector<TSymbolGroup> groups;
    for (TIniSection& section : file.ReadAllSections(MaxSymbolGroups, MaxSymbolsPerGroup))
        groups.push_back({std::move(section.Name), std::move(section.Keys)});
    return SymbolGroupsAsUtf8(std::move(groups));
}

void AddCharEntries(const TCharMenus& menus, std::vector<TSymbolGroup> groups,
                    const std::function<void(QAction*)>& connectEntry)
{
    AddRange(menus.Upper, 'A', 'Z', connectEntry);
    AddRange(menus.Lower, 'a', 'z', connectEntry);
    AddRange(menus.Digits, '0', '9', connectEntry);
    if (!menus.Symbols)
        return;
    for (TSymbolGroup& group : groups) {
        QMenu* submenu = menus.Symbols->addMenu(MenuCaption(group.Name));
        QObject::connect(
            submenu, &QMenu::aboutToShow, submenu,
            [submenu, symbols = std::move(group.Symbols), connectEntry] {
                AddSymbols(submenu, symbols, connectEntry);
            },
            Qt::SingleShotConnection);
    }
}

std::vector<TSymbolGroup> SymbolGroupsAsUtf8(std::vector<TSymbolGroup> groups)
{
    // The names stand for the file: UTF-8 when they are (with a multi-byte
    // character among them, or a byte-order mark before the first section).
    TUtf8Check check;
    for (const TSymbolGroup& group : groups) {
        check.Feed(group.Name);
        check.Feed("\n");
        for (const std::string& symbol : group.Symbols) {
            check.Feed(symbol);
            check.Feed("\n");
        }
    }
    check.Finish();
    const bool utf8 = GuessEncoding(check) == ETextEncoding::Utf8;
    for (TSymbolGroup& group : groups) {
        if (utf8) {
            if (std::string_view(group.Name).substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
                group.Name.erase(0, Utf8ByteOrderMark.size());
            continue;
        }
        group.Name = AnsiToUtf8(group.Name);
        for (std::string& symbol : group.Symbols)
            symbol = AnsiToUtf8(symbol);
    }
    return groups;
}

QString MenuCaption(const std::string& text)
{
    QString caption = QString::fromStdString(text);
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
