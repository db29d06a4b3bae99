/*
 * Turns symbol groups into menu entries and lets a chosen entry tell its character.
 * ReadSymbolGroups takes sections and keys from the file and brings them to UTF-8; AddCharEntries
 * then builds the actions and hands them back for connecting. Each action carries its symbol in a
 * dynamic property, which CharEntrySymbol reads later, so the caption is free to differ from the
 * symbol.
 */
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
    // The symbol is kept apart from the caption because MenuCaption doubles "&": the entry for "&"
    // has the caption "&&" but still yields "&".
    action->setProperty(SymbolProperty,
                        QByteArray(symbol.data(), static_cast<qsizetype>(symbol.size())));
    return action;
}

void AddRange(QMenu* menu, char first, char last, std::vector<QAction*>& entries)
{
    // A menu the caller left null is skipped, and its characters are missing from the entries
    // returned.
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
    return SymbolGroupsAsUtf8(std::move(groups));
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

std::vector<TSymbolGroup> SymbolGroupsAsUtf8(std::vector<TSymbolGroup> groups)
{
    // The names stand for the file: UTF-8 when they are (with a multi-byte
    // character among them, or a byte-order mark before the first section).
    TUtf8Check check;
    for (const TSymbolGroup& group : groups) {
        check.Feed(group.Name);
        // The line feed keeps neighbouring names apart. Without it, a name ending in byte C3
        // followed by one starting with A9 would look like a valid two-byte UTF-8 character.
        check.Feed("\n");
        for (const std::string& symbol : group.Symbols) {
            check.Feed(symbol);
            check.Feed("\n");
        }
    }
    check.Finish();
    // One verdict holds for all the groups, so either every name is converted or none is.
    const bool utf8 = GuessEncoding(check) == ETextEncoding::Utf8;
    for (TSymbolGroup& group : groups) {
        if (utf8) {
            // A byte-order mark at the start of the file ends up glued to a section name and would
            // show in the submenu's title.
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
    // An action without the property gives an invalid variant, hence an empty string. Otherwise
    // the bytes are just those AddEntry stored, UTF-8 when the groups came through
    // SymbolGroupsAsUtf8.
    const QByteArray symbol = action->property(SymbolProperty).toByteArray();
    return symbol.toStdString();
}
