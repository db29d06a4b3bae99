#pragma once

#include "ColorCode.h"
#include "LineBytes.h"

#include <cstddef>
#include <string_view>

// What the line decoders share: a line taken in pieces of any size, where a
// colour code or a UTF-8 sequence cut by the end of one piece goes on in the
// next. The decoder (Decoder, which makes this class a friend) reads the bytes:
// - FastRun(p, end): the common case at full speed; returns where it stopped;
// - SlowStep(p, end): one byte or character; it starts a code (FInCode,
//   FCode.Start) or keeps a cut sequence (FCarry, FCarryLength);
// - EndCode(): applies FCode once it is complete;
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
                p = Self().SlowStep(p, end);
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
