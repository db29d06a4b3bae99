#include "irc/RelayRoom.h"

namespace RelayRoom {

int TextRoom(std::string_view nick, std::string_view user, std::string_view host, std::string_view channel)
{
    // ":" nick "!" user "@" host " PRIVMSG " channel " :" text "\r\n"
    const std::size_t frame = 1 + nick.size() + 1 + user.size() + 1 + host.size() + 9 + channel.size() + 2 + 2;
    return static_cast<int>(frame >= LineLimit ? 0 : LineLimit - frame);
}

int WorstCaseTextRoom(std::string_view nick, std::string_view channel)
{
    return TextRoom(nick, std::string(LongestUser, 'u'), std::string(LongestHost, 'h'), channel);
}

std::vector<int> RowsOver(const std::vector<std::string>& rows, int room)
{
    std::vector<int> over;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<long long>(rows[i].size()) > room)
            over.push_back(static_cast<int>(i + 1));
    }
    return over;
}

std::string Cut(std::string_view row, int room)
{
    if (room < 0)
        room = 0;
    if (static_cast<std::size_t>(room) >= row.size())
        return std::string(row);
    std::size_t end = static_cast<std::size_t>(room);
    // Back off over continuation bytes (10xxxxxx) to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(row[end]) & 0xC0) == 0x80)
        --end;
    return std::string(row.substr(0, end));
}

std::string TextOf(std::string_view row)
{
    std::string text;
    text.reserve(row.size());
    for (const char c : row) {
        if (c != '\r' && c != '\n' && c != '\0')
            text.push_back(c);
    }
    if (text.empty() || text.back() == ' ' || text.back() == '\t')
        text.push_back('\x0F');
    return text;
}

std::string FittedText(std::string_view row, int room)
{
    std::string text = TextOf(row);
    if (static_cast<long long>(text.size()) > room)
        text = TextOf(Cut(text, room - 1));
    return text;
}

} // namespace RelayRoom
