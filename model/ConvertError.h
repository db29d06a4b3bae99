#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// The failure of a decimal text that is empty or does not fit a 32-bit signed
// integer. The message names the offending piece; a piece longer than
// MaxShownLength bytes is shown by its first MaxShownLength bytes and "...",
// so the message stays readable in a message box.
class EConvertError : public std::runtime_error {
public:
    static constexpr std::size_t MaxShownLength = 64;

    // piece: the text as far as it is shown; cut: whether the piece went on beyond it.
    explicit EConvertError(std::string_view piece, bool cut = false);

    static std::string MessageFor(std::string_view piece, bool cut = false);
};
