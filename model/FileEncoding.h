#pragma once

#include "TextEncoding.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <string_view>

// The encodings a document file may come in. Only UTF-8 and Windows-1252
// are ever written; the others are read by turning them into UTF-8 first.
enum class EFileEncoding { Ansi, Utf8, Utf16Le, Utf16Be, Cp437 };

// "ANSI", "UTF-8", "UTF-16 LE", "UTF-16 BE", "CP437".
std::string_view FileEncodingName(EFileEncoding encoding);

// The document encoding a file in this encoding is read as: UTF-16 and
// CP437 arrive as UTF-8 text.
ETextEncoding ReadAsEncoding(EFileEncoding encoding);

// Whether the file's bytes are turned into UTF-8 before they are read.
inline bool IsTranscoded(EFileEncoding encoding)
{
    return encoding == EFileEncoding::Utf16Le || encoding == EFileEncoding::Utf16Be ||
           encoding == EFileEncoding::Cp437;
}

// A UTF-16 byte-order mark at the start of the bytes, in either order;
// otherwise the UTF-8 or Windows-1252 guess of GuessEncoding. CP437 cannot be
// told from Windows-1252 by its bytes and is never guessed.
EFileEncoding DetectFileEncoding(std::string_view head, const TUtf8Check& check);
// One pass over the stream (which is left at its end). The progress, when
// given, is told the bytes read after each piece; its false throws
// EReadCancelled.
EFileEncoding DetectFileEncoding(std::istream& in,
                                 const std::function<bool(std::uint64_t bytesRead)>& progress = {});
EFileEncoding DetectFileEncoding(std::string_view bytes);

// Whether the first bytes of a file can be a document: not the start of a
// known binary format (images, archives, programs) and not more than a few
// control bytes besides those of IRC formatting and line framing (UTF-16
// without a byte-order mark fails too).
bool LooksLikeText(std::string_view head);

// The character of a byte of DOS code page 437. Bytes below 0x80 are ASCII,
// control bytes included: IRC codes and line ends keep their meaning.
char32_t Cp437ToUnicode(unsigned char byte);
