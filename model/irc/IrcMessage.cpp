/*
 * Splits a server line into prefix, command and parameters by taking words off the front of a
 * shrinking view, then copies them into a TIrcMessage that no longer depends on the input. Also
 * holds the comparison of nicks and channel names, which must go through FoldCase because servers
 * treat some punctuation as letter case.
 */
#include "irc/IrcMessage.h"

#include <algorithm>

namespace {

std::string_view SkipSpaces(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

// The word up to the next space, removed from text.
std::string_view TakeWord(std::string_view& text)
{
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    // Skipping the whole run of spaces keeps double blanks from producing empty parameters, and
    // leaves rest empty when only blanks remain.
    text = end == std::string_view::npos ? std::string_view{} : SkipSpaces(text.substr(end));
    return word;
}

// With this mapping "Ann[1]" and "ann{1}" are the same nick.
char FoldCase(char c)
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    switch (c) {
    case '[': return '{';
    case ']': return '}';
    case '\\': return '|';
    case '~': return '^';
    default: return c;
    }
}

} // namespace

// The view points into Params, so it is valid only while the message lives unchanged.
std::string_view TIrcMessage::Param(std::size_t index) const
{
    return index < Params.size() ? std::string_view(Params[index]) : std::string_view{};
}

std::string_view TIrcMessage::Last() const
{
    return Params.empty() ? std::string_view{} : std::string_view(Params.back());
}

std::optional<TIrcMessage> ParseIrcLine(std::string_view line)
{
    // A stray CR or LF left at the end belongs to no parameter.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    std::string_view rest = SkipSpaces(line);
    // Tags come before the prefix, so they have to be removed first for the ':' test below to see
    // it.
    if (!rest.empty() && rest.front() == '@')
        TakeWord(rest);
    TIrcMessage message;
    if (!rest.empty() && rest.front() == ':') {
        rest.remove_prefix(1);
        message.Prefix = TakeWord(rest);
    }
    const std::string_view command = TakeWord(rest);
    if (command.empty())
        return std::nullopt;
    message.Command.assign(command);
    // Upper case lets callers compare with literals such as "PING" whatever case the server used.
    std::transform(message.Command.begin(), message.Command.end(), message.Command.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    while (!rest.empty()) {
        // A leading colon makes the rest one parameter, spaces included, and it may be empty. "353
        // ann = #art :@op +ann" gives "ann", "=", "#art" and "@op +ann".
        if (rest.front() == ':') {
            message.Params.emplace_back(rest.substr(1));
            break;
        }
        message.Params.emplace_back(TakeWord(rest));
    }
    return message;
}

std::string_view PrefixNick(std::string_view prefix)
{
    return prefix.substr(0, prefix.find('!'));
}

bool IrcNamesEqual(std::string_view a, std::string_view b)
{
    // The sizes must be compared first: std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}
