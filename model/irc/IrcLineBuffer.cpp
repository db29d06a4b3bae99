/*
 * Turns received chunks, which may break anywhere, into whole lines. An unfinished line waits in
 * FPending for the next Add, and FSkipping carries over too, so an over-long line is dropped
 * correctly across calls. Empty lines are returned as well.
 */
#include "irc/IrcLineBuffer.h"

std::vector<std::string> TIrcLineBuffer::Add(std::string_view bytes)
{
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, end);
        if (!FSkipping) {
            // Cannot wrap below zero, because FPending never grows past MaxLine. A piece that
            // exactly fills the room is kept whole; skipping starts with the next byte.
            const std::size_t room = MaxLine - FPending.size();
            FPending.append(piece.substr(0, room));
            if (piece.size() > room)
                FSkipping = true;
        }
        if (end == std::string_view::npos)
            break;
        // An over-long line arrives cut to MaxLine: a reply is shortened, never lost.
        if (!FPending.empty() && FPending.back() == '\r')
            FPending.pop_back();
        lines.push_back(std::move(FPending));
        // A moved-from string has unspecified contents, so it is emptied explicitly before the
        // next line.
        FPending.clear();
        FSkipping = false;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}
