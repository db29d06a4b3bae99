#pragma once

#include <cstddef>
#include <string_view>

// One colour code, read as IRC clients read it, collected byte by byte after
// its mark byte:
// - after byte 3, a font number of one or two digits, then a comma and a
//   background number of one or two digits; the comma belongs to the code only
//   when a digit follows it, so ",N" alone sets only the background and a bare
//   byte 3 resets the colours;
// - after byte 4, six hex digits (RRGGBB) for the font, then optionally a comma
//   and six more for the background; without six hex digits it resets.
// Font() and Back() give palette indices: numbers 16..98 and hex colours
// become the nearest of the 16 palette colours, 99 the default colour;
// FontNumber() and BackNumber() keep the numbers themselves. Nothing a code holds is ever an error.
class TColorCode {
public:
    static constexpr char ColorMark = 3;
    static constexpr char HexColorMark = 4;

    enum class EKind { Reset, Font, Back, FontAndBack };

    // Starts a code after its mark byte (ColorMark or HexColorMark).
    void Start(char mark);
    // Takes ch when the bytes collected so far and ch can still begin a code;
    // returns false, taking nothing, otherwise.
    bool Add(char ch);
    // No further byte can extend the code.
    bool Complete() const;
    // Decides the code from the collected bytes.
    void Finish();

    EKind Kind() const { return FKind; }
    unsigned char Font() const { return FFontIndex; }
    unsigned char Back() const { return FBackIndex; }
    // The colour numbers as written (0..98), DefaultColor for 99 and a
    // reset; a hex colour gives the nearest of the 99.
    unsigned char FontNumber() const { return FFontNumber; }
    unsigned char BackNumber() const { return FBackNumber; }
    // A colour beyond the 16 was replaced by the nearest of them.
    bool Replaced() const { return FReplaced; }
    // The collected bytes that belong to the code; the rest of Collected()
    // are plain characters that followed it.
    std::size_t Consumed() const { return FConsumed; }
    std::string_view Collected() const { return {FBytes, FLength}; }

private:
    void FinishNumbers();
    void FinishHex();

    char FMark = ColorMark;
    char FBytes[13] = {}; // "RRGGBB,RRGGBB" at most
    std::size_t FLength = 0;
    int FFirstDigits = 0;  // digits of the font number
    bool FComma = false;
    int FSecondDigits = 0; // digits of the background number
    unsigned FFirst = 0;   // value of the font number (or hex colour)
    unsigned FSecond = 0;  // value of the background number (or hex colour)

    EKind FKind = EKind::Reset;
    unsigned char FFontIndex = 1;
    unsigned char FBackIndex = 0;
    unsigned char FFontNumber = 99;
    unsigned char FBackNumber = 99;
    bool FReplaced = false;
    std::size_t FConsumed = 0;
};
