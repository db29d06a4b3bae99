#pragma once

#include "formats/PictureInfo.h"

#include <optional>
#include <string>
#include <string_view>

// The SAUCE record that ends an ANSI art file: 128 bytes starting with
// "SAUCE00" (title, author, group, date, file size, data and file type, the
// picture's width and height, flags, font name), optionally preceded by a
// comment block ("COMNT" and 64-byte lines), and by the end-of-file byte 26
// that ends the art for DOS viewers.
namespace Sauce {

inline constexpr std::size_t RecordSize = 128;

struct TFound {
    TPictureInfo Info;
    std::string FontName;   // "IBM VGA" and the like, empty when not given
    std::size_t DataSize = 0; // the art's bytes before the comments, the byte 26 and the record
};

// The record at the end of the file, or nullopt when there is none. A
// record with damaged fields gives what can be read: texts end at a NUL
// byte, a date of other than eight digits is dropped, a comment block that
// does not fit is ignored, widths and heights only count for character
// pictures.
std::optional<TFound> Read(std::string_view file);

// The record for an ANSI picture (data and file type 1, "ANSi") whose art
// has dataSize bytes: the byte 26, then the 128 bytes. Texts are written in
// CP437 (a character without a byte there becomes '?') and cut to their
// fields.
std::string Write(const TPictureInfo& info, std::size_t dataSize, std::string_view fontName = "IBM VGA");

} // namespace Sauce
