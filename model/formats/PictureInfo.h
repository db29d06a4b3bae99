#pragma once

#include <cstdint>
#include <string>

// What a picture tells about itself beyond its cells: the fields of an ANSI
// art file's SAUCE record. Texts are UTF-8; an empty one was never given.
struct TPictureInfo {
    std::string Title;  // at most 35 characters in a SAUCE record
    std::string Author; // at most 20
    std::string Group;  // at most 20
    std::string Date;   // CCYYMMDD, as written
    int Width = 0;      // columns the picture was drawn for; 0 when unknown
    int Height = 0;     // rows; 0 when unknown
    std::uint8_t Flags = 0; // SAUCE flags: bit 0 is iCE colour (blink as bright background)

    friend bool operator==(const TPictureInfo&, const TPictureInfo&) = default;
};

// The SAUCE flag of iCE colour.
inline constexpr std::uint8_t IceColorFlag = 0x01;
