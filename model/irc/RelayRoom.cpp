#include "irc/RelayRoom.h"

#include "ColorCode.h"

namespace RelayRoom {

namespace {

// Bytes that IRC clients never show: they change how the characters after
// them look (bold, italic, underline, strike-through, monospace, reverse,
// reset).
bool IsFormatting(unsigned char byte)
{
    return byte == 2 || byte == 15 || byte == 17 || byte == 22 || byte == 29 || byte == 30 || byte == 31;
}

// The bytes of the colour code whose mark (byte 3 or 4) is at row[at]: the
// mark and the numbers a client reads after it.
std::size_t CodeLength(std::string_view row, std::size_t at)
{
    TColorCode code;
    code.Start(row[at]);
    for (std::size_t next = at + 1; next < row.size() && !code.Complete() && code.Add(row[next]); ++next) {
    }
    code.Finish();
    return 1 + code.Consumed();
}

} // namespace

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
    const auto limit = static_cast<std::size_t>(room);
    if (limit >= row.size())
        return std::string(row);
    // The row ends after the last character that fits whole. A code cut
    // short would read as other colours or as characters (the comma of
    // "^C4,"), and codes after the last character colour nothing.
    std::size_t end = 0;
    for (std::size_t at = 0; at < row.size();) {
        const auto byte = static_cast<unsigned char>(row[at]);
        const bool code = byte == TColorCode::ColorMark || byte == TColorCode::HexColorMark;
        const bool shows = !code && !IsFormatting(byte);
        std::size_t next = code ? at + CodeLength(row, at) : at + 1;
        // A character of UTF-8 takes its continuation bytes (10xxxxxx).
        while (shows && next < row.size() && (static_cast<unsigned char>(row[next]) & 0xC0) == 0x80)
            ++next;
        if (next > limit)
            break;
        if (shows)
            end = next;
        at = next;
    }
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
