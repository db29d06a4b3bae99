#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line a server sends, split as the protocol lays it out:
// [@tags ][:prefix ]COMMAND [params...] [:trailing]. Tags are skipped.
struct TIrcMessage {
    std::string Prefix;  // "nick!user@host" or a server name; empty when none
    std::string Command; // upper case as sent ("PRIVMSG", "001")
    std::vector<std::string> Params; // the trailing parameter last

    // The parameter at index, or empty when there are fewer.
    std::string_view Param(std::size_t index) const;
    // The last parameter (the human-readable text of most replies).
    std::string_view Last() const;
};

// Splits one line (without its CR LF). Returns nullopt for a line that holds
// no command. Never reads past the view; no length limit is assumed.
std::optional<TIrcMessage> ParseIrcLine(std::string_view line);

// The nick of a prefix "nick!user@host" (the whole prefix when it has no '!').
std::string_view PrefixNick(std::string_view prefix);

// Compares nicks and channel names as servers do by default (rfc1459
// case mapping: ASCII letters and []\~ against {}|^).
bool IrcNamesEqual(std::string_view a, std::string_view b);
