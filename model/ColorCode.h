#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The number list of one colour code, taken in byte by byte. It gives the
// items SplitList would give and converts them as the colour map needs them
// (the first always, the second only when there are exactly two), keeping
// only the first bytes of each piece for an error message: a code of any
// length costs constant memory and no allocation.
class TColorCode {
public:
    enum class EKind { None, Font, FontAndBack };

    void Reset()
    {
        FPiece.Clear();
        FCommas = 0;
        FKind = EKind::None;
        FSecondFailed = false;
    }

    // ',' ends a piece; any other byte joins it. Throws EConvertError when a
    // comma ends a first piece that does not convert.
    void Add(char ch)
    {
        if (ch == ',')
            EndPiece();
        else
            FPiece.Add(ch);
    }
    void Add(std::string_view text)
    {
        for (char ch : text)
            Add(ch);
    }

    // No byte was added: the code changes nothing.
    bool Empty() const { return FCommas == 0 && FPiece.Length == 0; }

    // Ends the code. Throws EConvertError when the first item does not convert.
    // When the second item does not convert, Kind() is Font and SecondFailed()
    // is true: the caller sets the font, then calls ThrowSecond().
    void Finish();

    EKind Kind() const { return FKind; }
    unsigned char Font() const { return FFont; }
    unsigned char Back() const { return FBack; }
    bool SecondFailed() const { return FSecondFailed; }
    [[noreturn]] void ThrowSecond() const;

private:
    static constexpr std::size_t Shown = 64; // EConvertError::MaxShownLength

    struct TPiece {
        std::uint64_t Value = 0; // saturates just above the 32-bit range
        std::size_t Length = 0;
        bool NonDigit = false;
        char Text[Shown] = {}; // the first bytes of the piece, for the error message

        void Clear()
        {
            Value = 0;
            Length = 0;
            NonDigit = false;
        }

        void Add(char ch)
        {
            if (Length < Shown)
                Text[Length] = ch;
            ++Length;
            if (ch >= '0' && ch <= '9') {
                if (Value <= 0x7FFFFFFF)
                    Value = Value * 10 + static_cast<unsigned>(ch - '0');
            } else {
                NonDigit = true;
            }
        }
        bool Converts() const { return Length > 0 && !NonDigit && Value <= 0x7FFFFFFF; }
        [[noreturn]] void Throw() const;
    };

    void EndPiece();

    TPiece FPiece;        // the piece being read
    TPiece FSecond;       // the second item, once a comma has ended it
    int FCommas = 0;      // commas seen, counted up to 3
    unsigned char FFont = 0;
    unsigned char FBack = 0;
    EKind FKind = EKind::None;
    bool FSecondFailed = false;
};
