#pragma once

#include <QString>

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

// Every section and its keys; a missing or unreadable file gives no groups.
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

// Adds the letters, the digits and the symbol groups. A key "-" becomes a
// separator. Returns every entry that picks a character, in menu order, for
// the caller to connect.
std::vector<QAction*> AddCharEntries(const TCharMenus& menus,
                                     const std::vector<TSymbolGroup>& groups);

// Menu text that shows `bytes` as they are: '&' marks no accelerator.
QString MenuCaption(const std::string& text);

// The symbol an entry stands for (its letter, digit or key name, as
// Windows-1252 bytes); empty for any other action.
std::string CharEntrySymbol(const QAction* action);
