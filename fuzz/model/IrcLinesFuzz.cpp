// Feeds arbitrary bytes, as a server would send them, through the reading of
// server lines: the line buffer (in pieces whose sizes come from the input),
// the line parser, and the client's side of the conversation with the
// answers it would send. Checks what the sender relies on: lines are bounded
// and never hold a line end, parsed commands are never empty, and an answer
// never holds CR, LF or NUL (which would smuggle a command to the server).
#include "irc/IrcConversation.h"
#include "irc/IrcLineBuffer.h"
#include "irc/IrcMessage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    TIrcLogin login;
    login.Nick = "bob";
    login.Channel = "#art";
    login.SaslAccount = "acc";
    login.SaslPassword = "pw";
    TIrcConversation conversation(login);
    conversation.Begin();
    TIrcLineBuffer buffer;
    while (!bytes.empty()) {
        const std::string_view chunk = bytes.substr(0, piece);
        bytes.remove_prefix(chunk.size());
        for (const std::string& line : buffer.Add(chunk)) {
            Check(line.size() <= TIrcLineBuffer::MaxLine);
            Check(line.find('\n') == std::string::npos);
            if (const auto message = ParseIrcLine(line))
                Check(!message->Command.empty());
            std::vector<std::string> answers;
            conversation.Read(line, answers);
            for (const std::string& answer : answers)
                Check(answer.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
            Check(conversation.TextRoom() >= 0 && conversation.TextRoom() <= 512);
        }
    }
    return 0;
}
