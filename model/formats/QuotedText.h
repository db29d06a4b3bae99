#pragma once

#include <optional>
#include <string>
#include <string_view>

// Any bytes as one line of plain ASCII-safe UTF-8 between double quotes:
// backslash, quote, control bytes and bytes that are not part of a
// well-formed UTF-8 sequence are escaped (\\ \" \n \r \t \xHH), everything
// else is kept as it is.
std::string QuoteText(std::string_view bytes);
// The bytes of a quoted text that spans the whole of `quoted`; nullopt when
// it is not one (no quotes, an unknown escape, a raw control byte, bytes
// after the closing quote).
std::optional<std::string> UnquoteText(std::string_view quoted);
