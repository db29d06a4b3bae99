#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a server relays of a PRIVMSG: ":nick!user@host PRIVMSG #channel :text"
// and CR LF, 512 bytes at most; a longer line is cut by the server. The room
// left for the text depends on who sends and where.
namespace RelayRoom {

inline constexpr int LineLimit = 512;
// The longest user name and host name a server gives when the real ones are
// not known yet (a '~' and 9 letters of user name, a host name of 63 bytes).
inline constexpr int LongestUser = 10;
inline constexpr int LongestHost = 63;

// Bytes of text that reach the channel whole.
int TextRoom(std::string_view nick, std::string_view user, std::string_view host, std::string_view channel);
// The same for a sender whose user and host names are not known yet.
int WorstCaseTextRoom(std::string_view nick, std::string_view channel);

// Numbers (from 1) of the rows longer than room bytes.
std::vector<int> RowsOver(const std::vector<std::string>& rows, int room);

// The row cut to room bytes after its last character that fits whole
// (UTF-8), so no character arrives broken, and without the colour codes and
// formatting bytes that would follow it: a row never ends in a code.
std::string Cut(std::string_view row, int room);

// The text a row is sent as: bytes the protocol cannot carry (CR, LF, NUL)
// left out. Servers trim blanks at the end of a line (ngIRCd does), which
// would lose a row's last coloured spaces and turn an empty row into a
// PRIVMSG without text, which is refused: such a row gets a reset (byte 15)
// at its end, which clients show as nothing; an empty row is that byte alone.
std::string TextOf(std::string_view row);

// TextOf the row, cut first when it would not fit room bytes.
std::string FittedText(std::string_view row, int room);

} // namespace RelayRoom
