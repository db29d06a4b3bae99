/*
 * Decides from a file's bytes whether it is text and in which encoding, and holds the CP437 table.
 * Detection looks first for a UTF-16 byte-order mark in the first two bytes, then falls back on
 * what TUtf8Check gathered. The stream and whole-text overloads both feed such a check, finish it
 * and pass it with the head to the overload taking a check, which makes the choice. CP437 is never
 * detected, so a caller has to name it.
 */
#include "FileEncoding.h"

#include "DocumentFile.h"
#include "InOutError.h"

#include <array>

namespace {

// Bytes 0x80..0xFF of code page 437.
constexpr std::array<char16_t, 128> Cp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr std::size_t ProbeSize = 64 * 1024;

} // namespace

bool LooksLikeText(std::string_view head)
{
    constexpr std::string_view signatures[] = {
        "\x89PNG", "\xFF\xD8\xFF", "GIF87a", "GIF89a", "PK\x03\x04", "%PDF-", "\x7F" "ELF", "\x1F\x8B",
    };
    for (std::string_view signature : signatures)
        if (head.starts_with(signature))
            return false;
    // Control bytes that text holds: tab, line ends, Ctrl-Z and the IRC
    // formatting bytes. A NUL here and there is a cell; compressed or coded
    // data holds about one odd control byte in 14.
    constexpr std::string_view textControls = "\t\n\r\x1A\x02\x03\x04\x0F\x11\x16\x1D\x1E\x1F";
    std::size_t odd = 0;
    for (char ch : head) {
        const auto byte = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up are not counted, as they are letters in the 8-bit encodings and parts
        // of characters in UTF-8.
        if ((byte < 0x20 || byte == 0x7F) && textControls.find(ch) == std::string_view::npos)
            ++odd;
    }
    // Up to 3 odd bytes pass at any length; beyond that at most one in 20, so 4 need a head of 80
    // bytes or more.
    return odd < 4 || odd * 20 <= head.size();
}

std::string_view FileEncodingName(EFileEncoding encoding)
{
    switch (encoding) {
    case EFileEncoding::Ansi: return "ANSI";
    case EFileEncoding::Utf8: return "UTF-8";
    case EFileEncoding::Utf16Le: return "UTF-16 LE";
    case EFileEncoding::Utf16Be: return "UTF-16 BE";
    case EFileEncoding::Cp437: return "CP437";
    }
    return "ANSI";
}

ETextEncoding ReadAsEncoding(EFileEncoding encoding)
{
    // UTF-16 and CP437 answer Utf8 because TDecodedStream turns them into it before the reader
    // sees them.
    return encoding == EFileEncoding::Ansi ? ETextEncoding::Ansi : ETextEncoding::Utf8;
}

EFileEncoding DetectFileEncoding(std::string_view head, const TUtf8Check& check)
{
    // FF and FE never occur in valid UTF-8, so the marks must be tested before the check's guess.
    if (head.starts_with("\xFF\xFE"))
        return EFileEncoding::Utf16Le;
    if (head.starts_with("\xFE\xFF"))
        return EFileEncoding::Utf16Be;
    return GuessEncoding(check) == ETextEncoding::Utf8 ? EFileEncoding::Utf8 : EFileEncoding::Ansi;
}

// The stream is left wherever probing stopped, possibly with its end and fail bits set; clear and
// rewind it before reading the document.
EFileEncoding DetectFileEncoding(std::istream& in, const std::function<bool(std::uint64_t)>& progress)
{
    std::uint64_t bytes = 0;
    // The same single pass as the UTF-8 guess; only the first two bytes are kept aside.
    TUtf8Check check;
    std::string head;
    std::string buffer(ProbeSize, '\0');
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0)
            break;
        const std::string_view piece(buffer.data(), got);
        bytes += got;
        if (progress && !progress(bytes))
            throw EReadCancelled{};
        // A read may deliver a single byte, so the head is gathered across pieces.
        if (head.size() < 2)
            head += piece.substr(0, 2 - head.size());
        if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"))
            break; // the byte-order mark decides
        check.Feed(piece);
        // Once invalid past its first bytes, the text can only be Windows-1252.
        if (!check.Valid() && check.Seen() >= 3 && !check.StartsWithByteOrderMark())
            break;
    }
    // Only bad() is tested, since plainly reaching the end sets the fail bit too.
    if (in.bad())
        throw EInOutError("Errore di I/O: il file non si può leggere");
    check.Finish();
    return DetectFileEncoding(head, check);
}

EFileEncoding DetectFileEncoding(std::string_view bytes)
{
    TUtf8Check check;
    check.Feed(bytes);
    check.Finish();
    return DetectFileEncoding(bytes.substr(0, 2), check);
}

char32_t Cp437ToUnicode(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    // Byte 0xDB is entry 91, U+2588.
    return Cp437High[byte - 0x80];
}
