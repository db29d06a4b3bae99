/*
 * Converts between arbitrary bytes and a quoted text that fits on one line. QuoteText copies
 * well-formed UTF-8 whole and escapes what could break the line or its encoding; UnquoteText
 * undoes this in one pass and gives up at the first fault.
 */
#include "QuotedText.h"

#include "TextEncoding.h"

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Lower case is read too, though QuoteText writes upper case; -1 marks a character that is no
// digit.
int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

bool IsControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string QuoteText(std::string_view bytes)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            // Length 0 means no well-formed sequence starts here. That one byte is then escaped,
            // 0xFF as \xFF, and the scan resumes at the next.
            const std::size_t length = Utf8SequenceLength(bytes, i);
            if (length > 0) {
                out.append(bytes.substr(i, length));
                i += length;
                continue;
            }
        }
        ++i;
        if (byte == '\\' || byte == '"') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (IsControl(byte) || byte >= 0x80) {
            out += "\\x";
            out += HexDigits[byte >> 4];
            out += HexDigits[byte & 15];
        } else {
            out += static_cast<char>(byte);
        }
    }
    out += '"';
    return out;
}

std::optional<std::string> UnquoteText(std::string_view quoted)
{
    // The size test keeps a lone quote from counting as both opening and closing.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        return std::nullopt;
    const std::string_view inner = quoted.substr(1, quoted.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const auto byte = static_cast<unsigned char>(inner[i]);
        // A bare quote in here means the text ended early.
        if (byte == '"' || IsControl(byte))
            return std::nullopt;
        if (byte != '\\') {
            out += static_cast<char>(byte);
            continue;
        }
        // A backslash right before the final quote escapes it, so the text was never closed.
        if (++i == inner.size())
            return std::nullopt;
        switch (inner[i]) {
        case '\\':
        case '"':
            out += inner[i];
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x': {
            // i stands on the x and two digits have to follow: with \x4 alone, i is 1 and the size
            // 3, so it fails.
            if (i + 2 >= inner.size())
                return std::nullopt;
            const int high = HexValue(inner[i + 1]);
            const int low = HexValue(inner[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // \x41 gives 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}
