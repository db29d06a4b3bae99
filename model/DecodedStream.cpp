/*
 * Turns a UTF-16 or CP437 source into UTF-8 while it is being read. When the reader runs out,
 * underflow reads a piece, decodes it into FOut and hands that buffer over. UTF-16 goes through
 * DecodeUtf16, which joins bytes into units, and PutUtf16Unit, which joins units into characters;
 * half-finished ones wait in members for the next piece.
 */
#include "DecodedStream.h"

namespace {

constexpr std::size_t PieceSize = 16 * 1024;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace

TDecodedStream::TDecodedStream(std::istream& source, EFileEncoding encoding)
    : FSource(source), FEncoding(encoding), FStream(this)
{
}

void TDecodedStream::PutUtf16Unit(char16_t unit)
{
    if (FHighSurrogate != 0) {
        const char16_t high = FHighSurrogate;
        FHighSurrogate = 0;
        if (IsLowSurrogate(unit)) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            AppendUtf8(FOut, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        // The unit that broke the pair is still handled below; it may itself start a new pair.
        AppendUtf8(FOut, ReplacementChar);
    }
    if (!FStarted) {
        FStarted = true;
        if (unit == 0xFEFF)
            return; // the byte-order mark is no character of the picture
    }
    if (IsHighSurrogate(unit))
        FHighSurrogate = unit;
    else if (IsLowSurrogate(unit))
        AppendUtf8(FOut, ReplacementChar);
    else
        AppendUtf8(FOut, unit);
}

void TDecodedStream::DecodeUtf16(std::string_view bytes, bool last)
{
    const bool littleEndian = FEncoding == EFileEncoding::Utf16Le;
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (FOddByte < 0) {
            FOddByte = byte;
            continue;
        }
        const auto first = static_cast<unsigned>(FOddByte);
        FOddByte = -1;
        PutUtf16Unit(static_cast<char16_t>(littleEndian ? first | (byte << 8) : (first << 8) | byte));
    }
    if (last) {
        if (FHighSurrogate != 0 || FOddByte >= 0)
            AppendUtf8(FOut, ReplacementChar);
        FHighSurrogate = 0;
        FOddByte = -1;
    }
}

TDecodedStream::int_type TDecodedStream::underflow()
{
    FOut.clear();
    // A piece may decode to nothing, such as a lone byte-order mark, and an empty FOut would mean
    // end of file.
    while (FOut.empty() && !FEnded) {
        FIn.resize(PieceSize);
        FSource.read(FIn.data(), static_cast<std::streamsize>(FIn.size()));
        FIn.resize(static_cast<std::size_t>(FSource.gcount()));
        // Set by an empty read, so DecodeUtf16 gets one last call that flushes leftovers.
        FEnded = FIn.empty();
        if (FEncoding == EFileEncoding::Cp437) {
            for (const char ch : FIn)
                AppendUtf8(FOut, Cp437ToUnicode(static_cast<unsigned char>(ch)));
        } else {
            DecodeUtf16(FIn, FEnded);
        }
    }
    if (FOut.empty())
        return traits_type::eof();
    setg(FOut.data(), FOut.data(), FOut.data() + FOut.size());
    return traits_type::to_int_type(FOut[0]);
}
