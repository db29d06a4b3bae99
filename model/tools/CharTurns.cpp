#include "tools/CharTurns.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace {

using TPair = std::pair<char32_t, char32_t>;

// Pairs that swap when the shape is mirrored left-right.
constexpr TPair FlipHPairs[] = {
    {U'/', U'\\'}, {U'(', U')'}, {U'<', U'>'}, {U'[', U']'}, {U'{', U'}'}, {U'«', U'»'}, {U'‹', U'›'},
    {U'▌', U'▐'}, {U'▖', U'▗'}, {U'▘', U'▝'}, {U'▙', U'▟'}, {U'▛', U'▜'}, {U'▚', U'▞'}, {U'▏', U'▕'},
    {U'┌', U'┐'}, {U'└', U'┘'}, {U'├', U'┤'}, {U'┏', U'┓'}, {U'┗', U'┛'}, {U'┣', U'┫'},
    {U'╔', U'╗'}, {U'╚', U'╝'}, {U'╠', U'╣'}, {U'╒', U'╕'}, {U'╓', U'╖'}, {U'╘', U'╛'}, {U'╙', U'╜'},
    {U'╞', U'╡'}, {U'╟', U'╢'}, {U'╭', U'╮'}, {U'╰', U'╯'}, {U'╱', U'╲'},
    {U'←', U'→'}, {U'◄', U'►'}, {U'↖', U'↗'}, {U'↙', U'↘'},
};

// Pairs that swap when the shape is mirrored top-bottom.
constexpr TPair FlipVPairs[] = {
    {U'/', U'\\'}, {U'▀', U'▄'}, {U'▖', U'▘'}, {U'▗', U'▝'}, {U'▙', U'▛'}, {U'▟', U'▜'}, {U'▚', U'▞'},
    {U'▔', U'▁'}, {U'┌', U'└'}, {U'┐', U'┘'}, {U'┬', U'┴'}, {U'┏', U'┗'}, {U'┓', U'┛'}, {U'┳', U'┻'},
    {U'╔', U'╚'}, {U'╗', U'╝'}, {U'╦', U'╩'}, {U'╒', U'╘'}, {U'╕', U'╛'}, {U'╓', U'╙'}, {U'╖', U'╜'},
    {U'╤', U'╧'}, {U'╥', U'╨'}, {U'╭', U'╰'}, {U'╮', U'╯'}, {U'╱', U'╲'},
    {U'↑', U'↓'}, {U'▲', U'▼'}, {U'↖', U'↙'}, {U'↗', U'↘'},
};

// Shapes a quarter turn to the right carries into one another, each cycle
// in the order of the turn (two long for shapes that a half turn keeps).
constexpr std::u32string_view RightCycles[] = {
    U"─│", U"━┃", U"═║", U"-|", U"/\\", U"╱╲", U"↔↕", U"▚▞", U"╪╫",
    U"▀▐▄▌", U"▔▕▁▏", U"▘▝▗▖", U"▛▜▟▙",
    U"┌┐┘└", U"├┬┤┴", U"┏┓┛┗", U"┣┳┫┻",
    U"╔╗╝╚", U"╠╦╣╩", U"╭╮╯╰",
    U"╒╖╛╙", U"╓╕╜╘", U"╞╥╡╨", U"╟╤╢╧",
    U"←↑→↓", U"◄▲►▼", U"↖↗↘↙",
};

// The characters that turn lie in Latin-1 and in arrows to geometric shapes:
// a table per turn for each of the two ranges, made once.
constexpr char32_t LowEnd = 0x100;
constexpr char32_t HighBegin = 0x2190;
constexpr char32_t HighEnd = 0x2600;
constexpr std::size_t TableSize = LowEnd + (HighEnd - HighBegin);

std::size_t Slot(char32_t ch)
{
    if (ch < LowEnd)
        return ch;
    if (ch >= HighBegin && ch < HighEnd)
        return LowEnd + (ch - HighBegin);
    return TableSize;
}

struct TTables {
    std::array<std::array<char32_t, TableSize>, 5> Turned{};

    TTables()
    {
        for (auto& table : Turned)
            for (std::size_t slot = 0; slot < TableSize; ++slot)
                table[slot] = slot < LowEnd ? static_cast<char32_t>(slot)
                                            : static_cast<char32_t>(HighBegin + (slot - LowEnd));
        auto set = [this](ETurn turn, char32_t from, char32_t to) {
            Turned[static_cast<std::size_t>(turn)][Slot(from)] = to;
        };
        for (const auto& [a, b] : FlipHPairs) {
            set(ETurn::FlipH, a, b);
            set(ETurn::FlipH, b, a);
        }
        for (const auto& [a, b] : FlipVPairs) {
            set(ETurn::FlipV, a, b);
            set(ETurn::FlipV, b, a);
        }
        for (const auto& cycle : RightCycles) {
            const char32_t* c = cycle.data();
            const std::size_t n = cycle.size();
            for (std::size_t i = 0; i < n; ++i) {
                set(ETurn::RotateRight, c[i], c[(i + 1) % n]);
                set(ETurn::RotateLeft, c[(i + 1) % n], c[i]);
            }
        }
        // Half a turn is both mirrors, so ( turns into ) as well.
        auto& half = Turned[static_cast<std::size_t>(ETurn::Rotate180)];
        const auto& acrossH = Turned[static_cast<std::size_t>(ETurn::FlipH)];
        const auto& acrossV = Turned[static_cast<std::size_t>(ETurn::FlipV)];
        for (std::size_t slot = 0; slot < TableSize; ++slot)
            half[slot] = acrossV[Slot(acrossH[slot])];
    }
};

const TTables& Tables()
{
    static const TTables tables;
    return tables;
}

} // namespace

char32_t TurnChar(char32_t ch, ETurn turn)
{
    const std::size_t slot = Slot(ch);
    return slot == TableSize ? ch : Tables().Turned[static_cast<std::size_t>(turn)][slot];
}
