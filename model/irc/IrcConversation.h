#pragma once

#include "irc/IrcMessage.h"

#include <string>
#include <string_view>
#include <vector>

// Who connects and where to.
struct TIrcLogin {
    std::string Nick;
    std::string User;           // user name; the nick when empty
    std::string RealName;
    std::string Channel;        // "#art"
    std::string ChannelKey;     // empty when the channel has none
    std::string ServerPassword; // PASS; empty for none
    std::string SaslAccount;    // SASL PLAIN when not empty
    std::string SaslPassword;
};

enum class EIrcState { Registering, Joining, Ready, Failed };

// Why a connection cannot go on.
enum class EIrcFailure {
    None,
    NickRefused,     // the server does not accept the nick
    NickInUse,       // the nick and the nick with "_" are taken
    PasswordRefused, // the server password
    SaslRefused,     // the account or its password, or no SASL on the server
    Banned,          // from the channel
    InviteOnly,
    BadKey,
    ChannelFull,
    Moderated,       // +m, and we may not speak
    CannotJoin,      // any other refusal to join (the server's text says why)
    CannotSend,      // a row was refused
    Kicked,
    ExcessFlood,     // closed for sending too fast
    Closed,          // closed by the server for another reason (ERROR)
};

struct TIrcFailureInfo {
    EIrcFailure Kind = EIrcFailure::None;
    std::string Detail; // the server's own words, when it gave any
};

// The client side of one connection, without the network: it says what to
// send at the start, reads the server's lines one at a time and answers them
// (registration, SASL PLAIN, a taken nick tried again as nick_, PING, the
// join and the channel's modes), and keeps what the rows' room depends on:
// our nick, user and host as the server relays them.
class TIrcConversation {
public:
    explicit TIrcConversation(TIrcLogin login);

    // The lines to send once connected (without CR LF).
    std::vector<std::string> Begin();
    // Reads one line from the server; lines to send in answer are appended to out.
    void Read(std::string_view line, std::vector<std::string>& out);

    EIrcState State() const { return FState; }
    const TIrcFailureInfo& Failure() const { return FFailure; }
    const std::string& Nick() const { return FNick; }
    const std::string& Channel() const { return FLogin.Channel; }
    // Bytes of text a row may have to reach the channel whole: from our
    // user and host names once the server told them, the longest they
    // could be before.
    int TextRoom() const;

    // The line that sends text (already made sendable) to the channel.
    std::string Privmsg(std::string_view text) const;
    static std::string Quit();

private:
    void Fail(EIrcFailure kind, std::string_view detail);
    void ReadNumeric(const TIrcMessage& message, int code, std::vector<std::string>& out);
    void ReadCommand(const TIrcMessage& message, std::vector<std::string>& out);
    void CheckJoined();

    TIrcLogin FLogin;
    EIrcState FState = EIrcState::Registering;
    TIrcFailureInfo FFailure;
    std::string FNick;
    std::string FUser;
    std::string FHost;
    bool FTriedOtherNick = false;
    bool FNamesDone = false;
    bool FModesKnown = false;
    bool FModerated = false;
    bool FMayTalk = false; // voiced or better on the channel
};
