/*
 * Converts text between UTF-8 and Windows-1252 and decides which of the two some bytes are in.
 * Utf8SequenceLength holds the rules for a well-formed sequence, and the functions that step
 * through, count, split or convert UTF-8 rest on it. TUtf8Check applies the same ranges to a
 * stream cut at any point, keeping its place between calls: Feed for each piece, then Finish, then
 * the verdict that GuessEncoding draws from it.
 */
#include "TextEncoding.h"

#include "InOutError.h"

#include <array>

namespace {

// Bytes 0x80..0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> HighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

char32_t AnsiToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighBlock[byte - 0x80];
    return byte;
}

std::optional<unsigned char> UnicodeToAnsi(char32_t ch)
{
    // U+0080 to U+009F go on to the table search, because most bytes of that block stand for other
    // characters: U+20AC gives 0x80, while U+0080 itself has no byte.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return static_cast<unsigned char>(ch);
    for (std::size_t i = 0; i < HighBlock.size(); ++i) {
        if (HighBlock[i] == ch)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

char* WriteUtf8(char* out, char32_t ch)
{
    // Surrogates and values above U+10FFFF have no UTF-8 form and become U+FFFD, so no character
    // takes more than the four bytes callers make room for.
    if (ch >= 0xD800 && (ch < 0xE000 || ch > 0x10FFFF))
        ch = ReplacementChar;
    // Each byte after the lead carries six bits, the lead the rest: U+20AC becomes E2 82 AC.
    if (ch < 0x80) {
        *out++ = static_cast<char>(ch);
    } else if (ch < 0x800) {
        *out++ = static_cast<char>(0xC0 | (ch >> 6));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (ch >> 12));
        *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (ch >> 18));
        *out++ = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t ch)
{
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(WriteUtf8(bytes, ch) - bytes));
}

std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 are no leads: they could only begin overlong forms of ASCII characters.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong form
        else if (lead == 0xED)
            high = 0x9F; // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // `pos` is below the size here, so the subtraction cannot wrap; a sequence cut off by the end
    // of the text counts as malformed.
    if (text.size() - pos < length)
        return 0;
    // The narrowed range holds for the second byte alone; later ones may be anything from 0x80 to
    // 0xBF.
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

char32_t NextUtf8Char(std::string_view text, std::size_t& pos)
{
    const std::size_t length = Utf8SequenceLength(text, pos);
    // Stepping one byte keeps the callers' loops moving: E2 82 followed by "A" reads as U+FFFD,
    // U+FFFD, "A". At the end of the text this would step past it, so callers test `pos` first.
    if (length == 0) {
        ++pos;
        return ReplacementChar;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    char32_t ch = 0;
    switch (length) {
    case 1: ch = byte(0); break;
    case 2: ch = (char32_t(byte(0) & 0x1F) << 6) | (byte(1) & 0x3F); break;
    case 3:
        ch = (char32_t(byte(0) & 0x0F) << 12) | (char32_t(byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        break;
    default:
        ch = (char32_t(byte(0) & 0x07) << 18) | (char32_t(byte(1) & 0x3F) << 12) |
             (char32_t(byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        break;
    }
    pos += length;
    return ch;
}

std::size_t Utf8CharCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count)
        NextUtf8Char(text, pos);
    return count;
}

std::vector<std::string> SplitUtf8Chars(std::string_view text)
{
    std::vector<std::string> chars;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        NextUtf8Char(text, pos);
        // The bytes are copied as they stand, so the pieces joined give the text back; a malformed
        // byte stays itself here, where FirstUtf8Char would return U+FFFD.
        chars.emplace_back(text.substr(start, pos - start));
    }
    return chars;
}

std::string FirstUtf8Char(std::string_view text)
{
    if (text.empty())
        return std::string();
    const std::size_t length = Utf8SequenceLength(text, 0);
    if (length == 0)
        return "\xEF\xBF\xBD"; // U+FFFD for a byte that starts no character
    return std::string(text.substr(0, length));
}

std::string AnsiToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char byte : bytes)
        AppendUtf8(out, AnsiToUnicode(static_cast<unsigned char>(byte)));
    return out;
}

std::optional<std::string> Utf8ToAnsi(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            out.push_back(text[pos++]);
            continue;
        }
        const std::size_t start = pos;
        const char32_t ch = NextUtf8Char(text, pos);
        const auto byte = UnicodeToAnsi(ch);
        // One character without a byte fails the whole text, and so does a malformed byte, since
        // it reads as U+FFFD, which the code page lacks.
        if (!byte || (ch == ReplacementChar && Utf8SequenceLength(text, start) == 0))
            return std::nullopt;
        out.push_back(static_cast<char>(*byte));
    }
    return out;
}

void TUtf8Check::Feed(std::string_view bytes)
{
    // The head is gathered before the validity test, so a byte-order mark is found even when it
    // arrives one byte at a time.
    for (std::size_t i = 0; i < bytes.size() && FSeen < 3; ++i)
        FHead[FSeen++] = bytes[i];
    if (FSeen == 3 && std::string_view(FHead, 3) == Utf8ByteOrderMark)
        FByteOrderMark = true;
    // Invalid is final: later pieces can only complete the head.
    if (!FValid)
        return;
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // FNeed, FLow and FHigh carry an open sequence over to the next piece. For E0 A0 80 the
        // lead sets two bytes to come and a low bound of A0; A0 passes and opens the range to
        // 80..BF again, so 80 passes too. That reset also lets a two-byte lead set only FNeed.
        if (FNeed > 0) {
            if (byte < FLow || byte > FHigh) {
                FValid = false;
                return;
            }
            FLow = 0x80;
            FHigh = 0xBF;
            --FNeed;
            continue;
        }
        if (byte < 0x80)
            continue;
        FMultiByte = true;
        if (byte >= 0xC2 && byte <= 0xDF) {
            FNeed = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            FNeed = 2;
            FLow = byte == 0xE0 ? 0xA0 : 0x80;
            FHigh = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            FNeed = 3;
            FLow = byte == 0xF0 ? 0x90 : 0x80;
            FHigh = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            FValid = false;
            return;
        }
    }
}

void TUtf8Check::Finish()
{
    if (FNeed > 0)
        FValid = false;
}

ETextEncoding GuessEncoding(const TUtf8Check& check)
{
    // The mark decides even when later bytes are malformed. Plain ASCII counts as Windows-1252,
    // which loses nothing, as its bytes read the same either way.
    if (check.StartsWithByteOrderMark() || (check.Valid() && check.HasMultiByte()))
        return ETextEncoding::Utf8;
    return ETextEncoding::Ansi;
}

ETextEncoding GuessEncoding(std::istream& in)
{
    TUtf8Check check;
    std::array<char, 64 * 1024> buffer{};
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        // The last read usually comes up short and sets the stream's fail bit, yet its bytes still
        // count, so they are fed before the loop tests the stream. For the same reason only bad()
        // is taken as an error below.
        check.Feed(std::string_view(buffer.data(), got));
        // Once invalid past its first bytes, the text can only be Windows-1252.
        if (!check.Valid() && check.Seen() >= 3 && !check.StartsWithByteOrderMark())
            break;
    }
    if (in.bad())
        throw EInOutError("Errore di I/O: il file non si può leggere");
    check.Finish();
    return GuessEncoding(check);
}

std::string TextAsUtf8(std::string text)
{
    if (GuessEncoding(text) == ETextEncoding::Ansi)
        return AnsiToUtf8(text);
    // A marked text gets here even with malformed bytes further on; those are left as they are.
    if (std::string_view(text).substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark)
        text.erase(0, Utf8ByteOrderMark.size());
    return text;
}

ETextEncoding GuessEncoding(std::string_view text)
{
    TUtf8Check check;
    check.Feed(text);
    check.Finish();
    return GuessEncoding(check);
}
