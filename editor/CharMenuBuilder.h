#pragma once

#include <QString>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class TIniFile;

// One group of symbols of the character menu: a section of "chars.in" and its
// key names, in file order.
struct TSymbolGroup {
    std::string Name;
    std::vector<std::string> Symbols;

    friend bool operator==(const TSymbolGroup&, const TSymbolGroup&) = default;
};

// A menu longer than a screen is of no use: the groups are the first sections
// of the file and each keeps its first keys.
constexpr std::size_t MaxSymbolGroups = 500;
constexpr std::size_t MaxSymbolsPerGroup = 500;

// Every section and its keys, from one reading of the file, within the limits
// above; a missing or unreadable file gives no groups.
std::vector<TSymbolGroup> ReadSymbolGroups(const TIniFile& file);
// Group names and symbols as UTF-8, whether the file was UTF-8 or Windows-1252.
std::vector<TSymbolGroup> SymbolGroupsAsUtf8(std::vector<TSymbolGroup> groups);

// The menus that receive the generated entries.
struct TCharMenus {
    QMenu* Upper = nullptr;   // "A" to "Z"
    QMenu* Lower = nullptr;   // "a" to "z"
    QMenu* Digits = nullptr;  // "0" to "9"
    QMenu* Symbols = nullptr; // one submenu per group
};

// Adds the letters, the digits and one submenu per symbol group. A group's
// entries are made when its submenu is first about to show, so that start-up
// does not pay for menus nobody opens. A key "-" becomes a separator. Every
// entry that picks a character is handed to connectEntry as it is made.
void AddCharEntries(const TCharMenus& menus, std::vector<TSymbolGroup> groups,
                    const std::function<void(QAction*)>& connectEntry);

// Menu text that shows `bytes` as they are: '&' marks no accelerator.
QString MenuCaption(const std::string& text);

// The symbol an entry stands for (its letter, digit or key name, as
// Windows-1252 bytes); empty for any other action.
std::string CharEntrySymbol(const QAction* action);
