#pragma once

#include "ColorCode.h"
#include "LineBytes.h"
#include "TextEncoding.h"

#include <cstddef>
#include <cstring>
#include <string_view>

// What the line decoders share: a line taken in pieces of any size, where a
// colour code or a UTF-8 sequence cut by the end of one piece goes on in the
// next, and every byte that FastRun leaves is read here one at a time. The
// decoder (Decoder, which makes this class a friend) holds FEncoding and
// gives the rest:
// - FastRun(p, end): the common case at full speed; returns where it stopped;
// - EndCode(): applies FCode once it is complete;
// - ResetColors(), ReverseColors(): bytes 15 and 22;
// - PutUtf8(bytes, length): one well-formed UTF-8 sequence;
// - PutChar(char32_t): one character (U+FFFD for each malformed byte).
template <typename Decoder>
class TPieceFeeder {
public:
    void Feed(std::string_view bytes)
    {
        const char* p = bytes.data();
        const char* const end = p + bytes.size();
        while (p != end) {
            if (FCarryLength > 0) {
                p = TakeCarry(p, end);
                continue;
            }
            if (FInCode) {
                while (p != end && FCode.Add(*p))
                    ++p;
                if (p == end && !FCode.Complete())
                    return; // the code may go on in the next piece
                Self().EndCode(); // the byte at p is looked at afresh below
                continue;
            }
            p = Self().FastRun(p, end);
            if (p != end)
                p = SlowStep(p, end);
        }
    }

protected:
    // Ends the line's pieces: completes a code or a UTF-8 sequence left open.
    void FinishPieces()
    {
        if (FInCode)
            Self().EndCode();
        // A sequence cut by the end of the line: each of its bytes is malformed.
        for (std::size_t i = 0; i < FCarryLength; ++i)
            Self().PutChar(ReplacementChar);
        FCarryLength = 0;
    }
    void StartPieces()
    {
        FInCode = false;
        FCarryLength = 0;
    }

    bool FInCode = false;
    TColorCode FCode;
    char FCarry[4] = {}; // the start of a UTF-8 sequence cut by the end of a piece
    std::size_t FCarryLength = 0;

private:
    Decoder& Self() { return static_cast<Decoder&>(*this); }

    // One byte, or one character, past what FastRun took.
    const char* SlowStep(const char* p, const char* const end)
    {
        using namespace LineBytes;
        const char ch = *p;
        switch (ClassOf(ch)) {
        case Invisible:
            return p + 1;
        case Color:
        case HexColor:
            FInCode = true;
            FCode.Start(ch);
            return p + 1;
        case Reset:
            Self().ResetColors();
            return p + 1;
        case Reverse:
            Self().ReverseColors();
            return p + 1;
        case Plain:
            Self().PutChar(static_cast<unsigned char>(ch));
            return p + 1;
        case High:
            break;
        }
        if (Self().FEncoding == ETextEncoding::Ansi) {
            Self().PutChar(AnsiToUnicode(static_cast<unsigned char>(ch)));
            return p + 1;
        }
        const std::size_t length = Utf8SequenceLength(std::string_view(p, static_cast<std::size_t>(end - p)), 0);
        if (length > 0) {
            Self().PutUtf8(p, length);
            return p + length;
        }
        if (IsCutUtf8(p, end)) {
            FCarryLength = static_cast<std::size_t>(end - p);
            std::memcpy(FCarry, p, FCarryLength);
            return end;
        }
        Self().PutChar(ReplacementChar);
        return p + 1;
    }

    // Completes a UTF-8 sequence begun at the end of the previous piece.
    const char* TakeCarry(const char* p, const char* const end)
    {
        while (p != end) {
            FCarry[FCarryLength++] = *p++;
            const std::string_view sequence(FCarry, FCarryLength);
            if (Utf8SequenceLength(sequence, 0) == FCarryLength) {
                Self().PutUtf8(FCarry, FCarryLength);
                FCarryLength = 0;
                return p;
            }
            if (!LineBytes::IsCutUtf8(FCarry, FCarry + FCarryLength)) {
                // Malformed: the lead byte and the continuation bytes before the
                // byte that broke it are one U+FFFD each; that byte is read afresh.
                for (std::size_t i = 0; i + 1 < FCarryLength; ++i)
                    Self().PutChar(ReplacementChar);
                FCarryLength = 0;
                return p - 1;
            }
        }
        return p; // still cut: the next piece goes on with it
    }
};
