#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Cell texts and plain characters are UTF-8 inside the program; files and
// other outside text are either UTF-8 or Windows-1252 ("ANSI") and are
// converted where they enter or leave.
enum class ETextEncoding { Ansi, Utf8 };

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char32_t ReplacementChar = 0xFFFD;

// The character of a Windows-1252 byte. The five bytes the code page leaves
// undefined keep the C1 control of the same number, so every byte round-trips.
char32_t AnsiToUnicode(unsigned char byte);
// The Windows-1252 byte of a character, or nullopt when the code page has none.
std::optional<unsigned char> UnicodeToAnsi(char32_t ch);

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t ch);
// Writes the UTF-8 form of one character to out (room for 4 bytes); returns its end.
char* WriteUtf8(char* out, char32_t ch);

// The length of the UTF-8 sequence that starts at text[pos] when it is a
// complete, well-formed one (shortest form, no surrogate, at most U+10FFFF);
// 0 otherwise.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t pos);

// The character at text[pos] and the position after it. A byte that does not
// start a well-formed sequence counts as one character, U+FFFD.
char32_t NextUtf8Char(std::string_view text, std::size_t& pos);
// How many characters NextUtf8Char finds in text.
std::size_t Utf8CharCount(std::string_view text);
// Each character of text with its bytes, in order (as NextUtf8Char steps).
std::vector<std::string> SplitUtf8Chars(std::string_view text);
// The first character of text (with its bytes), or an empty string.
std::string FirstUtf8Char(std::string_view text);

// Windows-1252 bytes as UTF-8.
std::string AnsiToUtf8(std::string_view bytes);
// UTF-8 as Windows-1252 bytes; nullopt when a character has no byte there.
std::optional<std::string> Utf8ToAnsi(std::string_view text);

// Checks a byte stream, fed in pieces of any size, for being UTF-8.
class TUtf8Check {
public:
    void Feed(std::string_view bytes);
    // Ends the stream; an unfinished sequence at the end makes it invalid.
    void Finish();

    bool Valid() const { return FValid; }
    bool HasMultiByte() const { return FMultiByte; }
    bool StartsWithByteOrderMark() const { return FByteOrderMark; }
    std::size_t Seen() const { return FSeen; }

private:
    bool FValid = true;
    bool FMultiByte = false;
    bool FByteOrderMark = false;
    std::size_t FSeen = 0;   // bytes fed, counted up to 3
    char FHead[3] = {};      // the first three bytes
    unsigned FNeed = 0;      // continuation bytes still expected
    unsigned char FLow = 0x80, FHigh = 0xBF; // range of the next continuation byte
};

// Text read as UTF-8 when it starts with a byte-order mark, or is valid UTF-8
// holding at least one multi-byte sequence; as Windows-1252 otherwise.
ETextEncoding GuessEncoding(const TUtf8Check& check);
// One pass over the stream (which is left at its end).
ETextEncoding GuessEncoding(std::istream& in);
ETextEncoding GuessEncoding(std::string_view text);

// A whole text file's bytes as UTF-8: decoded as GuessEncoding says, without
// a leading byte-order mark.
std::string TextAsUtf8(std::string text);
