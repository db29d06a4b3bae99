/*
 * Reads and writes the fixed-size record at the end of an art file, converting its texts between
 * CP437 and UTF-8. Read works backwards from the end of the file, past the record, a comment block
 * and the byte 26, to find where the art stops. Write fills a record with spaces and then sets its
 * fields by offset, using the same offsets as Read.
 */
#include "formats/Sauce.h"

#include "formats/Cp437.h"
#include "TextEncoding.h"

#include <algorithm>
#include <cstring>

namespace Sauce {

namespace {

// Offsets in the record.
constexpr std::size_t TitleAt = 7, AuthorAt = 42, GroupAt = 62, DateAt = 82, FileSizeAt = 90;
constexpr std::size_t DataTypeAt = 94, FileTypeAt = 95, Info1At = 96, Info2At = 98;
constexpr std::size_t CommentsAt = 104, FlagsAt = 105, FontAt = 106;
constexpr std::size_t CommentLine = 64;

// Low byte first: 0x90 0x01 is 400. The casts keep bytes from 0x80 up from turning negative.
unsigned Word(std::string_view record, std::size_t at)
{
    return static_cast<unsigned char>(record[at]) | static_cast<unsigned char>(record[at + 1]) << 8;
}

// A space-padded field as UTF-8: ends at a NUL byte, trailing blanks dropped.
std::string Text(std::string_view record, std::size_t at, std::size_t size)
{
    std::string_view field = record.substr(at, size);
    field = field.substr(0, field.find('\0'));
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    std::string text;
    for (const char byte : field)
        AppendUtf8(text, Cp437::Glyph(static_cast<unsigned char>(byte)));
    return text;
}

// Cuts by CP437 bytes, not UTF-8 bytes, so a character is not split. A shorter text leaves the
// rest of the field as it was, which relies on Write having filled it with spaces. Control
// characters become '?'.
void PutText(std::string& record, std::size_t at, std::size_t size, const std::string& text)
{
    std::size_t pos = 0, n = 0;
    while (pos < text.size() && n < size) {
        const char32_t ch = NextUtf8Char(text, pos);
        const std::optional<unsigned char> byte = ch >= 0x20 ? Cp437::ByteOf(ch) : std::nullopt;
        record[at + n++] = static_cast<char>(byte ? *byte : '?');
    }
}

void PutWord(std::string& record, std::size_t at, unsigned value)
{
    record[at] = static_cast<char>(value & 0xFF);
    record[at + 1] = static_cast<char>(value >> 8 & 0xFF);
}

} // namespace

std::optional<TFound> Read(std::string_view file)
{
    if (file.size() < RecordSize)
        return std::nullopt;
    const std::size_t start = file.size() - RecordSize;
    const std::string_view record = file.substr(start);
    if (!record.starts_with("SAUCE"))
        return std::nullopt;
    TFound found;
    TPictureInfo& info = found.Info;
    info.Title = Text(record, TitleAt, 35);
    info.Author = Text(record, AuthorAt, 20);
    info.Group = Text(record, GroupAt, 20);
    const std::string_view date = record.substr(DateAt, 8);
    if (std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }))
        info.Date = std::string(date);
    // Widths and heights mean columns and rows only for character pictures
    // (data type 1); ANSi, ASCII and ANSiMation give them.
    if (record[DataTypeAt] == 1) {
        info.Width = static_cast<int>(Word(record, Info1At));
        info.Height = static_cast<int>(Word(record, Info2At));
        info.Flags = static_cast<std::uint8_t>(record[FlagsAt]);
    }
    found.FontName = Text(record, FontAt, 22);
    std::size_t dataEnd = start;
    // Unsigned, so counts run from 0 to 255.
    const std::size_t comments = static_cast<unsigned char>(record[CommentsAt]);
    // Five bytes for "COMNT" and 64 per line: two lines make 133.
    const std::size_t block = 5 + comments * CommentLine;
    // The size test comes first, as start - block would wrap around for a block larger than the
    // file.
    if (comments > 0 && block <= start && file.substr(start - block, 5) == "COMNT")
        dataEnd = start - block;
    // One byte 26 at most is taken off; a further one before it counts as art.
    if (dataEnd > 0 && file[dataEnd - 1] == 26)
        --dataEnd;
    found.DataSize = dataEnd;
    return found;
}

std::string Write(const TPictureInfo& info, std::size_t dataSize, std::string_view fontName)
{
    std::string record(RecordSize, ' ');
    std::memcpy(record.data(), "SAUCE00", 7);
    PutText(record, TitleAt, 35, info.Title);
    PutText(record, AuthorAt, 20, info.Author);
    PutText(record, GroupAt, 20, info.Group);
    std::string date = info.Date;
    // A missing date becomes eight spaces, which Read drops for not being digits; a longer one is
    // cut.
    date.resize(8, ' ');
    record.replace(DateAt, 8, date);
    // The field has four bytes, so larger sizes stay at its maximum and do not wrap.
    const auto size = static_cast<std::uint32_t>(std::min<std::size_t>(dataSize, 0xFFFFFFFFu));
    for (int i = 0; i < 4; ++i)
        record[FileSizeAt + static_cast<std::size_t>(i)] = static_cast<char>(size >> (8 * i) & 0xFF);
    record[DataTypeAt] = 1; // character
    record[FileTypeAt] = 1; // ANSi
    // Clamped to 16 bits, since PutWord keeps just the low two bytes: 65536 would come out as 0.
    PutWord(record, Info1At, static_cast<unsigned>(std::clamp(info.Width, 0, 0xFFFF)));
    PutWord(record, Info2At, static_cast<unsigned>(std::clamp(info.Height, 0, 0xFFFF)));
    // Zeroed because the spaces from the initial fill would read as the number 0x2020.
    PutWord(record, Info2At + 2, 0);
    PutWord(record, Info2At + 4, 0);
    record[CommentsAt] = 0;
    record[FlagsAt] = static_cast<char>(info.Flags);
    std::string font(fontName.substr(0, 22));
    // Padded with NULs, unlike the space-padded texts above; Text stops at either.
    font.resize(22, '\0');
    record.replace(FontAt, 22, font);
    return '\x1A' + record;
}

} // namespace Sauce
