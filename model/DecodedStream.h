#pragma once

#include "FileEncoding.h"

#include <istream>
#include <streambuf>
#include <string>

// A document stream in any of the file encodings, as the reader takes it:
// UTF-16 (either byte order) and CP437 are turned into UTF-8 on the fly, piece
// by piece, so memory stays bounded whatever the file's size; UTF-8 and
// Windows-1252 pass through untouched. A UTF-16 byte-order mark at the start
// is dropped; unpaired surrogates and a final odd byte become U+FFFD.
class TDecodedStream : private std::streambuf {
public:
    TDecodedStream(std::istream& source, EFileEncoding encoding);
    TDecodedStream(const TDecodedStream&) = delete;
    TDecodedStream& operator=(const TDecodedStream&) = delete;

    std::istream& Stream() { return IsTranscoded(FEncoding) ? FStream : FSource; }
    // The encoding the reader is to be told.
    ETextEncoding ReadAs() const { return ReadAsEncoding(FEncoding); }

private:
    int_type underflow() override;
    void DecodeUtf16(std::string_view bytes, bool last);
    void PutUtf16Unit(char16_t unit);

    std::istream& FSource;
    EFileEncoding FEncoding;
    std::istream FStream;
    std::string FIn;        // the latest piece read from the source
    std::string FOut;       // its UTF-8 form, handed to the reader
    bool FStarted = false;  // past the place of a byte-order mark
    bool FEnded = false;
    int FOddByte = -1;      // a UTF-16 byte waiting for its partner
    char16_t FHighSurrogate = 0; // waiting for its low surrogate
};
