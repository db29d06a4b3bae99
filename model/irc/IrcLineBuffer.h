#pragma once

#include <string>
#include <string_view>
#include <vector>

// Gathers the bytes a server sends into lines ended by LF (a CR before it
// dropped). A line longer than MaxLine is cut there and the rest of it up to
// its end is dropped, so a server that never ends a line cannot make the
// buffer grow without bound.
class TIrcLineBuffer {
public:
    // Servers send at most 512 bytes a line, 8191 more of message tags.
    static constexpr std::size_t MaxLine = 8192 + 512;

    // Adds received bytes; returns the lines they completed, in order.
    std::vector<std::string> Add(std::string_view bytes);

private:
    std::string FPending;
    bool FSkipping = false; // inside the dropped rest of an over-long line
};
