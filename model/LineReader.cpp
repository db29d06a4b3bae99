#include "LineReader.h"

#include "InOutError.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char LF = 10;
constexpr char CR = 13;
constexpr char CtrlZ = 26;

} // namespace

TLineReader::TLineReader(std::istream& in, std::size_t chunkSize)
    : FIn(in), FBuffer(std::max<std::size_t>(chunkSize, 2)) // room for a Ctrl-Z and the byte after it
{
    // A stream that failed before the first read (a file that did not open)
    // must not pass for an empty document.
    if (FIn.fail())
        throw EInOutError("Errore di I/O: il file non si può leggere");
}

bool TLineReader::Fill()
{
    if (FPos < FEnd)
        return true;
    if (FEndOfStream)
        return false;
    FIn.read(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
    const std::streamsize got = FIn.gcount();
    if (FIn.bad())
        throw EInOutError("Errore di I/O: il file non si può leggere");
    FPos = 0;
    FEnd = got > 0 ? static_cast<std::size_t>(got) : 0;
    FNextLF = FNextCR = FNextCtrlZ = Unknown;
    if (FEnd < FBuffer.size())
        FEndOfStream = true; // a short read: end of file (or a failed stream)
    return FEnd > 0;
}

std::size_t TLineReader::NextOf(char byte, std::size_t& cached) const
{
    // Each search starts where the last one ended, so a buffer is searched
    // once for each byte whatever its lines are like.
    if (cached == Unknown || cached < FPos) {
        const void* found = std::memchr(FBuffer.data() + FPos, byte, FEnd - FPos);
        cached = found ? static_cast<std::size_t>(static_cast<const char*>(found) - FBuffer.data()) : FEnd;
    }
    return cached;
}

bool TLineReader::NextLine()
{
    std::string_view ignored;
    while (FState == EState::InText && NextPiece(ignored)) {
    }
    if (FState == EState::Finished)
        return false;
    if (!Fill() || FBuffer[FPos] == CtrlZ) {
        FState = EState::Finished;
        return false;
    }
    FState = EState::InText;
    return true;
}

bool TLineReader::NextPiece(std::string_view& piece)
{
    while (FState == EState::InText) {
        if (!Fill()) {
            FState = EState::Finished;
            return false;
        }
        const char* const begin = FBuffer.data() + FPos;
        const char* const p =
            FBuffer.data() + std::min({NextOf(LF, FNextLF), NextOf(CR, FNextCR), NextOf(CtrlZ, FNextCtrlZ)});
        if (p != begin) {
            piece = std::string_view(begin, static_cast<std::size_t>(p - begin));
            FPos += piece.size();
            return true;
        }
        if (*p == CtrlZ && TextFollows()) {
            // Inside a line, with more text after it: a character of its own.
            piece = std::string_view(FBuffer.data() + FPos, 1);
            ++FPos;
            return true;
        }
        // TextFollows may have moved the buffer: read the byte afresh.
        const char stop = FBuffer[FPos];
        ++FPos;
        if (stop == LF)
            FState = EState::BetweenLines;
        else if (stop == CtrlZ)
            SkipRestOfLine();
        // A CR is simply dropped: before LF it belongs to the line end.
    }
    return false;
}

bool TLineReader::TextFollows()
{
    if (FPos + 1 == FEnd && !FEndOfStream) {
        // The byte after is in the next chunk: keep the unread byte and read on.
        FBuffer[0] = FBuffer[FPos];
        FIn.read(FBuffer.data() + 1, static_cast<std::streamsize>(FBuffer.size() - 1));
        const std::streamsize got = FIn.gcount();
        if (FIn.bad())
            throw EInOutError("Errore di I/O: il file non si può leggere");
        FPos = 0;
        FEnd = 1 + (got > 0 ? static_cast<std::size_t>(got) : 0);
        FNextLF = FNextCR = FNextCtrlZ = Unknown;
        if (FEnd < FBuffer.size())
            FEndOfStream = true;
    }
    if (FPos + 1 >= FEnd)
        return false;
    const char next = FBuffer[FPos + 1];
    return next != LF && next != CR && next != CtrlZ;
}

void TLineReader::SkipRestOfLine()
{
    while (Fill()) {
        const char* const begin = FBuffer.data() + FPos;
        const char* const end = FBuffer.data() + FEnd;
        const char* p = begin;
        while (p != end && *p != LF && *p != CtrlZ)
            ++p;
        FPos += static_cast<std::size_t>(p - begin);
        if (p == end)
            continue;
        ++FPos;
        FState = *p == LF ? EState::BetweenLines : EState::Finished;
        return;
    }
    FState = EState::Finished;
}

bool TLineReader::ReadLine(std::string& line)
{
    line.clear();
    if (!NextLine())
        return false;
    std::string_view piece;
    while (NextPiece(piece))
        line += piece;
    return true;
}
