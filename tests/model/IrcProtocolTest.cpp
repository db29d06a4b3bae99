// The plain parts of sending to IRC: reading server lines, the room a row
// has, the pace, and the client's side of registering and joining.
#include "irc/IrcConversation.h"
#include "irc/IrcLineBuffer.h"
#include "irc/IrcMessage.h"
#include "irc/RelayRoom.h"
#include "irc/SendPace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(IrcMessageTest, SplitsPrefixCommandAndParameters)
{
    // Expected parts of one line: the prefix without its colon, empty if there is none, the
    // command in capitals, and the parameters.
    struct TCase {
        const char* Line;
        const char* Prefix;
        const char* Command;
        std::vector<std::string> Params;
    };
    // Tags before the prefix are dropped and runs of spaces count as one. A parameter that starts
    // with a colon takes the rest of the line, later colons included, and may be empty as in
    // "ERROR :".
    const TCase cases[] = {
        {":irc.x 001 bob :Welcome bob!~bob@h", "irc.x", "001", {"bob", "Welcome bob!~bob@h"}},
        {"PING :abc def", "", "PING", {"abc def"}},
        {"@time=1;x=y :n!u@h PRIVMSG #a :hi :there", "n!u@h", "PRIVMSG", {"#a", "hi :there"}},
        {":s 353 me = #art :@op +v me", "s", "353", {"me", "=", "#art", "@op +v me"}},
        {"privmsg  #a   b\r", "", "PRIVMSG", {"#a", "b"}},
        {":n!u@h JOIN #art", "n!u@h", "JOIN", {"#art"}},
        {"ERROR :", "", "ERROR", {""}},
    };
    for (const TCase& c : cases) {
        const auto message = ParseIrcLine(c.Line);
        // Stops here on a failed parse, since the checks below dereference the result.
        ASSERT_TRUE(message) << c.Line;
        EXPECT_EQ(message->Prefix, c.Prefix) << c.Line;
        EXPECT_EQ(message->Command, c.Command) << c.Line;
        EXPECT_EQ(message->Params, c.Params) << c.Line;
    }
    // A line without a command gives no message, even when it has tags or a prefix.
    for (const char* empty : {"", "   ", ":prefix-only", "@tags-only", "@t :p"})
        EXPECT_FALSE(ParseIrcLine(empty)) << empty;
}

TEST(IrcMessageTest, NicksCompareWithTheServersCaseMapping)
{
    // In this mapping the brackets [ ] are the capitals of the braces { }, so both spellings name
    // the same nick.
    EXPECT_TRUE(IrcNamesEqual("Bob[1]", "bob{1}"));
    EXPECT_TRUE(IrcNamesEqual("#Art", "#art"));
    EXPECT_FALSE(IrcNamesEqual("bob", "bob_"));
    EXPECT_EQ(PrefixNick("bob!~b@host"), "bob");
    // A prefix without '!' is a server name and comes back whole.
    EXPECT_EQ(PrefixNick("irc.server"), "irc.server");
}

TEST(IrcLineBufferTest, CompletesLinesAcrossPiecesAndBoundsLongOnes)
{
    // One buffer serves the whole test, because what is left of an unfinished line must carry over
    // to the next call: "NOTICE" waits until " x" and the line end arrive.
    TIrcLineBuffer buffer;
    EXPECT_TRUE(buffer.Add("PING :a").empty());
    EXPECT_EQ(buffer.Add("b\r\n:x 001 n :w\nNOTICE"), (std::vector<std::string>{"PING :ab", ":x 001 n :w"}));
    EXPECT_EQ(buffer.Add(" x\r\n"), (std::vector<std::string>{"NOTICE x"}));

    // Three times the limit with no line end: nothing is returned yet.
    const std::string endless(3 * TIrcLineBuffer::MaxLine, 'z');
    EXPECT_TRUE(buffer.Add(endless).empty());
    const auto lines = buffer.Add("tail\r\nPING :c\r\n");
    ASSERT_EQ(lines.size(), 2u);
    // Only the first MaxLine bytes are kept. The rest, "tail" included, is dropped up to the line
    // end, and the next line comes through unharmed.
    EXPECT_EQ(lines[0], std::string(TIrcLineBuffer::MaxLine, 'z'));
    EXPECT_EQ(lines[1], "PING :c");
}

TEST(RelayRoomTest, RoomIsWhatTheRelayedLineLeaves)
{
    // ":bob!~bob@127.0.0.1 PRIVMSG #art :" is 34 bytes, CR LF 2 more.
    EXPECT_EQ(RelayRoom::TextRoom("bob", "~bob", "127.0.0.1", "#art"), 512 - 34 - 2);
    // Before the server has shown the client's own user and host, the room is reckoned with 10 and
    // 63 characters for them, so the real room may turn out larger.
    EXPECT_EQ(RelayRoom::WorstCaseTextRoom("bob", "#art"),
              RelayRoom::TextRoom("bob", std::string(10, 'u'), std::string(63, 'h'), "#art"));
    // A prefix longer than the whole line leaves no room, and the result stops at 0 instead of
    // going negative.
    EXPECT_EQ(RelayRoom::TextRoom(std::string(600, 'n'), "u", "h", "#a"), 0);
}

TEST(RelayRoomTest, RowsOverTheRoomAreNumberedFromOne)
{
    // The lengths are 3, 6, 0, 4 and 5 bytes. A row exactly as long as the room fits, so with room
    // 4 only rows 2 and 5 are over.
    const std::vector<std::string> rows{"abc", "abcdef", "", "abcd", "abcde"};
    EXPECT_EQ(RelayRoom::RowsOver(rows, 4), (std::vector<int>{2, 5}));
    EXPECT_TRUE(RelayRoom::RowsOver(rows, 6).empty());
}

TEST(RelayRoomTest, CutsAtTheStartOfACharacter)
{
    // The literal is split after \x03 because a hex escape takes in all the hex digits that
    // follow, and the 4 would become part of it.
    const std::string halfBlocks = "\x03" "4\xE2\x96\x80\xE2\x96\x84"; // ^C4 then two 3-byte characters
    struct TCase {
        int Room;
        std::string Expected;
    };
    // The row is 2 + 3 + 3 = 8 bytes. Room 7 would split the second character, so the cut goes
    // back to byte 5.
    const TCase cases[] = {
        {100, halfBlocks},
        {8, halfBlocks.substr(0, 8)},
        {7, halfBlocks.substr(0, 5)},
        {5, halfBlocks.substr(0, 5)},
        {4, ""}, // only the colour code would fit: it colours nothing
        {0, ""},
        {-3, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RelayRoom::Cut(halfBlocks, c.Room), c.Expected) << c.Room;
}

// A row cut to the room ends with its last character that fits: a colour
// code after it would colour nothing, and one cut short would read as
// other colours or characters.
TEST(RelayRoomTest, ACutRowNeverEndsInAColourCode)
{
    struct TCase {
        const char* Name;
        std::string Row;
        int Room;
        std::string Expected;
    };
    // A row that is too long is cut one byte below the room, which leaves a byte for a closing
    // \x0F. "a", \x03, "4bcdef" is 8 bytes: room 6 keeps 5 of them, up to "c". Codes left at the
    // end are then removed, and \x0F is added if the text now ends in a blank or is empty.
    const TCase cases[] = {
        {"CodeWholeBeforeTheCut", "ab\x03" "4,1cd", 7, "ab"},
        {"CodeCutInItsBackground", "ab\x03" "12,13cd", 7, "ab"},
        {"CodeCutAtItsComma", "ab\x03" "12,13cd", 6, "ab"},
        {"CodeAndFencesBeforeADigit", "x\x03" "4\x02\x02" "5y", 6, "x"},
        {"HexColour", "a\x04" "FF0000b", 8, "a"},
        {"FormattingBytes", "ab\x02\x1D\x1F" "cd", 6, "ab"},
        {"BlankBeforeTheCode", "a \x03" "4,1b", 6, "a \x0F"},
        {"OnlyACodeFits", "\x03" "4\xE2\x96\x80", 4, "\x0F"},
        {"CodeBetweenCharactersKept", "a\x03" "4bcdef", 6, "a\x03" "4bc"},
        {"CodeThatFitsWithItsCharacter", "a\x03" "4,1bcd", 7, "a\x03" "4,1b"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(RelayRoom::FittedText(c.Row, c.Room), c.Expected) << c.Name;
}

TEST(RelayRoomTest, TextOfARowIsSendable)
{
    EXPECT_EQ(RelayRoom::TextOf(""), "\x0F");
    // The length 7 is given so that the zero byte and the "d" after it are part of the string.
    // Carriage return, line feed and zero are all removed, since they cannot travel inside a
    // message.
    EXPECT_EQ(RelayRoom::TextOf(std::string("a\rb\nc\0d", 7)), "abcd");
    EXPECT_EQ(RelayRoom::TextOf("\r\n"), "\x0F");
    // Only a blank at the end gets the closing \x0F; blanks at the start stay as they are.
    EXPECT_EQ(RelayRoom::TextOf("  \x03" "1,2 "), "  \x03" "1,2 \x0F");
    EXPECT_EQ(RelayRoom::TextOf(" x"), " x");
    EXPECT_EQ(RelayRoom::FittedText("abcdef ", 10), "abcdef \x0F");
    // The text with its \x0F would need 8 bytes, so at room 7 the final blank is cut off, and no
    // \x0F is needed any more.
    EXPECT_EQ(RelayRoom::FittedText("abcdef ", 7), "abcdef");
    EXPECT_EQ(RelayRoom::FittedText("abcde f", 6), "abcde");
}

TEST(SendPaceTest, ABurstThenOneRowAnInterval)
{
    // Three rows go at once, then one each 500 ms: row 3, counted from 0, leaves at 500 and row 5
    // at 1500.
    const TSendPace pace{3, 500};
    const long long expected[] = {0, 0, 0, 500, 1000, 1500};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pace.SendTimeMs(i), expected[i]) << i;
    // A pace of zeros means no waiting, even for a late row.
    EXPECT_EQ((TSendPace{0, 0}).SendTimeMs(99), 0);
}

// Feeds server lines and collects what the client answers.
struct TTalk {
    TIrcConversation Conversation;
    // Starts with the answers from Begin and grows with each Hear, so it holds the whole talk in
    // order.
    std::vector<std::string> Sent;

    explicit TTalk(TIrcLogin login) : Conversation(std::move(login)) { Sent = Conversation.Begin(); }
    // Returns only the answers to these lines. Read adds to the list it is given, so the answers
    // to several lines come back joined in order.
    std::vector<std::string> Hear(std::initializer_list<const char*> lines)
    {
        std::vector<std::string> answers;
        for (const char* line : lines)
            Conversation.Read(line, answers);
        Sent.insert(Sent.end(), answers.begin(), answers.end());
        return answers;
    }
};

// The plainest login, with no passwords and no channel key; tests that need those set them on the
// copy.
TIrcLogin Bob()
{
    TIrcLogin login;
    login.Nick = "bob";
    login.Channel = "#art";
    return login;
}

TEST(IrcConversationTest, RegistersJoinsAndLearnsItsHostmask)
{
    TTalk talk(Bob());
    EXPECT_EQ(talk.Sent, (std::vector<std::string>{"NICK bob", "USER bob 0 * :bob"}));
    EXPECT_EQ(talk.Hear({"PING :tok"}), (std::vector<std::string>{"PONG :tok"}));
    // A CR inside a line must not end the answer early and smuggle a command.
    EXPECT_EQ(talk.Hear({"PING :a\rQUIT"}), (std::vector<std::string>{"PONG :aQUIT"}));
    // The channel is joined only after the 001 welcome, which ends the registration.
    EXPECT_EQ(talk.Hear({":s 001 bob :Welcome"}), (std::vector<std::string>{"JOIN #art"}));
    EXPECT_EQ(talk.Conversation.State(), EIrcState::Joining);
    // The client has not yet seen its own prefix, so it must count on the worst case.
    EXPECT_EQ(talk.Conversation.TextRoom(), RelayRoom::WorstCaseTextRoom("bob", "#art"));
    // The server's echo of the client's own JOIN carries its user and host, from which the exact
    // room follows. The client then asks for the channel's modes.
    EXPECT_EQ(talk.Hear({":bob!~bob@127.0.0.1 JOIN :#art"}), (std::vector<std::string>{"MODE #art"}));
    talk.Hear({":s 353 bob = #art :bob other", ":s 366 bob #art :End"});
    // The end of the names is not enough: the modes in 324 must come too, since they tell whether
    // the channel is moderated.
    EXPECT_EQ(talk.Conversation.State(), EIrcState::Joining);
    talk.Hear({":s 324 bob #art +nt"});
    EXPECT_EQ(talk.Conversation.State(), EIrcState::Ready);
    EXPECT_EQ(talk.Conversation.TextRoom(), RelayRoom::TextRoom("bob", "~bob", "127.0.0.1", "#art"));
    EXPECT_EQ(talk.Conversation.Privmsg("x y"), "PRIVMSG #art :x y");
}

TEST(IrcConversationTest, ATakenNickIsTriedOnceWithAnUnderscore)
{
    TTalk talk(Bob());
    // The new nick is used from here on, and the server lines below are addressed to it.
    EXPECT_EQ(talk.Hear({":s 433 * bob :Nickname already in use"}), (std::vector<std::string>{"NICK bob_"}));
    talk.Hear({":s 001 bob_ :Welcome"});
    EXPECT_EQ(talk.Conversation.Nick(), "bob_");
    talk.Hear({":bob_!~b@h JOIN #art", ":s 366 bob_ #art :End", ":s 324 bob_ #art +"});
    EXPECT_EQ(talk.Conversation.State(), EIrcState::Ready);

    TTalk twice(Bob());
    // The second 433 refuses "bob_" as well; the client then gives up instead of adding another
    // underscore.
    twice.Hear({":s 433 * bob :in use", ":s 433 * bob_ :in use"});
    EXPECT_EQ(twice.Conversation.Failure().Kind, EIrcFailure::NickInUse);
}

TEST(IrcConversationTest, EachRefusalNamesItsCause)
{
    struct TCase {
        std::vector<const char*> Lines;
        EIrcFailure Kind;
        // Mostly the last parameter of the server's line; for a moderated channel it is "+m",
        // taken from the modes.
        const char* Detail;
    };
    // Refusals before 001 concern the registration, and most of those after it the channel. ERROR
    // lines share one command, so their text decides: "Excess Flood" and "Bad password" have kinds
    // of their own, and other text counts as Closed. In the +mn case "bob" stands in the names
    // without a sign, so he may not speak.
    const TCase cases[] = {
        {{":s 432 * b@d :Erroneous nickname"}, EIrcFailure::NickRefused, "Erroneous nickname"},
        {{":s 464 * :Password incorrect"}, EIrcFailure::PasswordRefused, "Password incorrect"},
        {{":s 001 bob :W", ":s 474 bob #art :Cannot join channel (+b)"}, EIrcFailure::Banned, "Cannot join channel (+b)"},
        {{":s 001 bob :W", ":s 473 bob #art :Cannot join (+i)"}, EIrcFailure::InviteOnly, "Cannot join (+i)"},
        {{":s 001 bob :W", ":s 475 bob #art :Bad key (+k)"}, EIrcFailure::BadKey, "Bad key (+k)"},
        {{":s 001 bob :W", ":s 471 bob #art :Full (+l)"}, EIrcFailure::ChannelFull, "Full (+l)"},
        {{":s 001 bob :W", ":s 403 bob #art :No such channel"}, EIrcFailure::CannotJoin, "No such channel"},
        {{":s 001 bob :W", ":bob!u@h JOIN #art", ":s 353 bob = #art :bob @op", ":s 366 bob #art :E",
          ":s 324 bob #art +mn"},
         EIrcFailure::Moderated, "+m"},
        {{":s 001 bob :W", ":op!u@h KICK #art bob :go away"}, EIrcFailure::Kicked, "go away"},
        {{"ERROR :Closing Link: bob[h] (Excess Flood)"}, EIrcFailure::ExcessFlood, "Closing Link: bob[h] (Excess Flood)"},
        {{"ERROR :Closing connection"}, EIrcFailure::Closed, "Closing connection"},
        {{"ERROR :Access denied: Bad password?"}, EIrcFailure::PasswordRefused, "Access denied: Bad password?"},
        {{":s 001 bob :W", ":s 404 bob #art :Cannot send to channel"}, EIrcFailure::CannotSend, "Cannot send to channel"},
    };
    for (const TCase& c : cases) {
        // A new conversation for each case, because a failed one would carry its state into the
        // next.
        TTalk talk(Bob());
        for (const char* line : c.Lines)
            talk.Hear({line});
        EXPECT_EQ(talk.Conversation.State(), EIrcState::Failed) << c.Lines.back();
        EXPECT_EQ(talk.Conversation.Failure().Kind, c.Kind) << c.Lines.back();
        EXPECT_EQ(talk.Conversation.Failure().Detail, c.Detail) << c.Lines.back();
    }
}

TEST(IrcConversationTest, AVoicedNickMaySpeakOnAModeratedChannel)
{
    TTalk talk(Bob());
    // The same exchange as the moderated case above, but "+bob" in the names marks the voice, so
    // +m does not stop him.
    talk.Hear({":s 001 bob :W", ":bob!u@h JOIN #art", ":s 353 bob = #art :+bob @op", ":s 366 bob #art :E",
               ":s 324 bob #art +m"});
    EXPECT_EQ(talk.Conversation.State(), EIrcState::Ready);
}

TEST(IrcConversationTest, PasswordsAndSaslPlain)
{
    TIrcLogin login = Bob();
    login.ServerPassword = "secret";
    login.SaslAccount = "acc";
    login.SaslPassword = "pw";
    login.ChannelKey = "k";
    TTalk talk(login);
    // The capability request goes first: it holds the registration open until CAP END, which
    // leaves time for the SASL exchange.
    EXPECT_EQ(talk.Sent, (std::vector<std::string>{"CAP REQ :sasl", "PASS :secret", "NICK bob", "USER bob 0 * :bob"}));
    EXPECT_EQ(talk.Hear({":s CAP * ACK :sasl"}), (std::vector<std::string>{"AUTHENTICATE PLAIN"}));
    // base64 of "acc\0acc\0pw"
    EXPECT_EQ(talk.Hear({"AUTHENTICATE +"}), (std::vector<std::string>{"AUTHENTICATE YWNjAGFjYwBwdw=="}));
    // CAP END waits for 903, the success of the login; only then can the server finish the
    // registration with 001.
    EXPECT_EQ(talk.Hear({":s 903 bob :SASL authentication successful"}), (std::vector<std::string>{"CAP END"}));
    // The channel key follows the channel name in the JOIN.
    EXPECT_EQ(talk.Hear({":s 001 bob :W"}), (std::vector<std::string>{"JOIN #art k"}));

    TTalk refused(login);
    // A server that refuses the capability ends the attempt; the client does not go on without the
    // account it was given.
    refused.Hear({":s CAP * NAK :sasl"});
    EXPECT_EQ(refused.Conversation.Failure().Kind, EIrcFailure::SaslRefused);
}

} // namespace
