/*
 * Holds the client side of an IRC login as a state machine that never touches the network. Begin
 * gives the opening lines; after that each server line goes to Read, which parses it, hands it to
 * ReadNumeric or ReadCommand and appends the answers to the caller's vector. The welcome reply
 * moves the state from Registering to Joining, and CheckJoined moves it on once the names list and
 * the channel modes are both known, in either order. Failed is final. FNick follows the nick the
 * server uses, because our own JOIN, NICK and KICK are recognised by it.
 */
#include "irc/IrcConversation.h"

#include "irc/RelayRoom.h"

#include <algorithm>
#include <charconv>

namespace {

// Three bytes become four digits; one or two left over are padded with '='. The single byte 'A'
// (0x41) becomes n = 0x410000, whose top two groups of six bits are both 16, so the result is
// "QQ==". The casts to unsigned char keep a byte above 127 from being sign-extended over its
// neighbours.
std::string Base64(std::string_view bytes)
{
    static constexpr char Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for an input shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += {Digits[(n >> 18) & 63], Digits[(n >> 12) & 63], Digits[(n >> 6) & 63], Digits[n & 63]};
    }
    if (i + 1 == bytes.size()) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        out += {Digits[(n >> 18) & 63], Digits[(n >> 12) & 63], '=', '='};
    } else if (i + 2 == bytes.size()) {
        const unsigned n = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += {Digits[(n >> 18) & 63], Digits[(n >> 12) & 63], Digits[(n >> 6) & 63], '='};
    }
    return out;
}

// Server text echoed back, without the bytes that would end the line early
// and let the rest pass as a command of its own.
std::string Sendable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c != '\r' && c != '\n' && c != '\0')
            out.push_back(c);
    }
    return out;
}

bool ContainsNoCase(std::string_view text, std::string_view word)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Compares whole words, so "sasl" is found in "multi-prefix sasl" but not in "sasl-extra".
bool HasWord(std::string_view list, std::string_view word)
{
    while (!list.empty()) {
        const std::size_t end = list.find(' ');
        if (list.substr(0, end) == word)
            return true;
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + 1);
    }
    return false;
}

// The three-digit code of a numeric reply, or -1.
int NumericCode(std::string_view command)
{
    int code = -1;
    // The end pointer shows whether all three characters were read: "001" gives 1, while "00A"
    // stops early and gives -1.
    if (command.size() != 3 || std::from_chars(command.data(), command.data() + 3, code).ptr != command.data() + 3)
        return -1;
    return code;
}

} // namespace

// FNick is copied from FLogin.Nick, not from login, which has been moved from by then. This relies
// on FLogin being declared before FNick in the class.
TIrcConversation::TIrcConversation(TIrcLogin login) : FLogin(std::move(login)), FNick(FLogin.Nick)
{
}

std::vector<std::string> TIrcConversation::Begin()
{
    std::vector<std::string> lines;
    // The capability request goes ahead of NICK and USER so that the server holds registration
    // open until CAP END, sent on reply 903. PASS must also come before those two to count.
    if (!FLogin.SaslAccount.empty())
        lines.push_back("CAP REQ :sasl");
    if (!FLogin.ServerPassword.empty())
        lines.push_back("PASS :" + FLogin.ServerPassword);
    lines.push_back("NICK " + FNick);
    const std::string user = FLogin.User.empty() ? FNick : FLogin.User;
    const std::string real = FLogin.RealName.empty() ? FNick : FLogin.RealName;
    // The colon lets the real name contain spaces.
    lines.push_back("USER " + user + " 0 * :" + real);
    return lines;
}

// The first failure is the one kept, so a later call cannot replace the reason. The detail is
// copied because it usually points into a message that lives only as long as the Read call.
void TIrcConversation::Fail(EIrcFailure kind, std::string_view detail)
{
    if (FState == EIrcState::Failed)
        return;
    FState = EIrcState::Failed;
    FFailure = {kind, std::string(detail)};
}

void TIrcConversation::Read(std::string_view line, std::vector<std::string>& out)
{
    const auto message = ParseIrcLine(line);
    // After a failure nothing is answered any more, not even a PING.
    if (!message || FState == EIrcState::Failed)
        return;
    if (const int code = NumericCode(message->Command); code >= 0)
        ReadNumeric(*message, code, out);
    else
        ReadCommand(*message, out);
}

void TIrcConversation::ReadCommand(const TIrcMessage& message, std::vector<std::string>& out)
{
    const std::string& command = message.Command;
    // Worked out before the NICK branch changes FNick, since the prefix of a nick change still
    // carries the old nick.
    const bool fromUs = IrcNamesEqual(PrefixNick(message.Prefix), FNick);
    if (command == "PING") {
        out.push_back("PONG :" + Sendable(message.Last()));
    } else if (command == "ERROR") {
        // Some servers refuse a wrong server password only with ERROR.
        const bool password = FState == EIrcState::Registering &&
                              (ContainsNoCase(message.Last(), "password") || ContainsNoCase(message.Last(), "access denied"));
        // Flood is tested first and wins in any state. "Access denied" gives PasswordRefused while
        // registering, but Closed once the welcome has been read.
        Fail(ContainsNoCase(message.Last(), "flood") ? EIrcFailure::ExcessFlood
             : password                              ? EIrcFailure::PasswordRefused
                                                     : EIrcFailure::Closed,
             message.Last());
    } else if (command == "CAP" && message.Param(1) == "ACK" && HasWord(message.Last(), "sasl")) {
        // This only names the mechanism; the account and password wait for the server's
        // "AUTHENTICATE +".
        out.push_back("AUTHENTICATE PLAIN");
    } else if (command == "CAP" && message.Param(1) == "NAK") {
        // SASL is the only capability Begin asks for, so a NAK is taken as its refusal.
        Fail(EIrcFailure::SaslRefused, "SASL");
    } else if (command == "AUTHENTICATE" && message.Param(0) == "+") {
        // SASL PLAIN takes the identity to act as, the identity to log in with and the password,
        // split by NUL bytes; the account serves as both identities. The NULs are added as
        // characters because a "\0" literal would append nothing.
        const std::string token = FLogin.SaslAccount + '\0' + FLogin.SaslAccount + '\0' + FLogin.SaslPassword;
        const std::string encoded = Base64(token);
        // Sent in pieces of 400; a last piece of exactly 400 is followed by "+".
        for (std::size_t i = 0; i < encoded.size(); i += 400)
            out.push_back("AUTHENTICATE " + encoded.substr(i, 400));
        // The server takes a full piece as a sign that more follows, so it needs this end mark. A
        // token of 300 bytes, for example, encodes to exactly 400. The token has at least its two
        // NULs, so the remainder is never 0 because of an empty string.
        if (encoded.size() % 400 == 0)
            out.push_back("AUTHENTICATE +");
    } else if (command == "NICK" && fromUs) {
        FNick = message.Last();
    } else if (command == "JOIN" && fromUs && IrcNamesEqual(message.Param(0), FLogin.Channel)) {
        // Our own JOIN comes back with the prefix others will see. In "ann!~ann@host" bang is 3
        // and at is 8, so the user is the 4 characters from 4, "~ann", and the host starts at 9.
        // With a prefix of another shape both names stay as they were.
        const std::string_view prefix = message.Prefix;
        const std::size_t bang = prefix.find('!');
        const std::size_t at = prefix.find('@');
        if (bang != std::string_view::npos && at != std::string_view::npos && bang < at) {
            FUser = prefix.substr(bang + 1, at - bang - 1);
            FHost = prefix.substr(at + 1);
        }
        // Asks for the modes, whose reply (324) is one of the two that CheckJoined waits for.
        out.push_back("MODE " + FLogin.Channel);
    } else if (command == "KICK" && IrcNamesEqual(message.Param(0), FLogin.Channel) &&
               IrcNamesEqual(message.Param(1), FNick)) {
        // The reason is optional: with only two parameters Last() would be our own nick, so the
        // detail is left empty.
        Fail(EIrcFailure::Kicked, message.Params.size() > 2 ? message.Last() : std::string_view{});
    }
}

// Replies start with the nick they are addressed to, so the channel is Param(1) in 366 and 324,
// and Param(2) in 353, where a symbol such as "=" stands before it.
void TIrcConversation::ReadNumeric(const TIrcMessage& message, int code, std::vector<std::string>& out)
{
    const std::string_view text = message.Last();
    switch (code) {
    case 1: // welcome: registered under the nick in the first parameter
        // The server may have registered a different nick from the one asked for, such as a
        // shortened one.
        if (!message.Param(0).empty())
            FNick = message.Param(0);
        // The state test keeps a repeated welcome from sending a second JOIN.
        if (FState == EIrcState::Registering) {
            FState = EIrcState::Joining;
            out.push_back("JOIN " + FLogin.Channel + (FLogin.ChannelKey.empty() ? "" : " " + FLogin.ChannelKey));
        }
        break;
    case 432: // erroneous nick
        Fail(EIrcFailure::NickRefused, text);
        break;
    case 433: // nick in use
    case 436:
    case 437:
        // Once registered, a nick clash changes nothing here; the nick we hold stays.
        if (FState != EIrcState::Registering)
            break;
        // One retry only: "ann" refused leads to "ann_", and a second refusal ends the attempt.
        if (FTriedOtherNick) {
            Fail(EIrcFailure::NickInUse, text);
            break;
        }
        FTriedOtherNick = true;
        FNick = FLogin.Nick + "_";
        out.push_back("NICK " + FNick);
        break;
    case 464: // password mismatch
    case 465: // banned from the server
        Fail(EIrcFailure::PasswordRefused, text);
        break;
    case 903: // SASL done
        // Ends the negotiation so that the server can finish registration and send the welcome.
        out.push_back("CAP END");
        break;
    case 902:
    case 904:
    case 905:
    case 906:
    case 908:
        Fail(EIrcFailure::SaslRefused, text);
        break;
    case 471:
        Fail(EIrcFailure::ChannelFull, text);
        break;
    case 473:
        Fail(EIrcFailure::InviteOnly, text);
        break;
    case 474:
        Fail(EIrcFailure::Banned, text);
        break;
    case 475:
        Fail(EIrcFailure::BadKey, text);
        break;
    case 403: // no such channel
    case 405: // too many channels
    case 476: // bad channel mask
    case 477: // registered nicks only
    case 489: // secure connections only
        // Outside the join these replies are ignored and do not end the connection.
        if (FState == EIrcState::Joining)
            Fail(EIrcFailure::CannotJoin, text);
        break;
    case 404: // cannot send to channel
        // The modes read from reply 324 decide which reason is given.
        Fail(FModerated ? EIrcFailure::Moderated : EIrcFailure::CannotSend, text);
        break;
    case 353: // names: "= #chan :@op +voiced nick"
        if (IrcNamesEqual(message.Param(2), FLogin.Channel)) {
            // The list may be spread over several replies, so FMayTalk changes only when our own
            // name turns up. For "ann", the entry "+ann" has start 1 and prefixes "+", which sets
            // it to true; a bare "ann" has no prefix and sets it to false.
            std::string_view names = text;
            while (!names.empty()) {
                const std::size_t end = names.find(' ');
                std::string_view name = names.substr(0, end);
                const std::size_t start = name.find_first_not_of("~&@%+");
                const std::string_view prefixes = name.substr(0, std::min(start, name.size()));
                // An entry that is empty or made of prefixes alone has no start and is skipped.
                if (start != std::string_view::npos && IrcNamesEqual(name.substr(start), FNick))
                    FMayTalk = !prefixes.empty();
                names = end == std::string_view::npos ? std::string_view{} : names.substr(end + 1);
            }
        }
        break;
    case 366: // end of names
        if (IrcNamesEqual(message.Param(1), FLogin.Channel)) {
            FNamesDone = true;
            CheckJoined();
        }
        break;
    case 324: // channel modes
        if (IrcNamesEqual(message.Param(1), FLogin.Channel)) {
            FModesKnown = true;
            // Only the mode letters are searched. In "+kn lemon" the key is a parameter of its
            // own, so its 'm' does not count.
            FModerated = message.Param(2).find('m') != std::string_view::npos;
            CheckJoined();
        }
        break;
    default:
        break;
    }
}

// Called after each of the two replies; the one that arrives last decides. Judging earlier would
// use the starting values of FModerated and FMayTalk. The state test makes later names or modes
// replies harmless to a state already reached.
void TIrcConversation::CheckJoined()
{
    if (FState != EIrcState::Joining || !FNamesDone || !FModesKnown)
        return;
    if (FModerated && !FMayTalk)
        Fail(EIrcFailure::Moderated, "+m");
    else
        FState = EIrcState::Ready;
}

int TIrcConversation::TextRoom() const
{
    // Counting a missing name as zero bytes would promise more room than the relayed line has, so
    // the estimate is used unless both are known.
    if (FUser.empty() || FHost.empty())
        return RelayRoom::WorstCaseTextRoom(FNick, FLogin.Channel);
    return RelayRoom::TextRoom(FNick, FUser, FHost, FLogin.Channel);
}

// Checks neither state nor length: text longer than TextRoom() may be cut on its way to the
// channel.
std::string TIrcConversation::Privmsg(std::string_view text) const
{
    return "PRIVMSG " + FLogin.Channel + " :" + std::string(text);
}

std::string TIrcConversation::Quit()
{
    return "QUIT :Tesselvo";
}
