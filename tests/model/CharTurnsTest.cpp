// Characters turning with the picture: the maps of every turn.
#include "tools/CharTurns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every character the maps know, and a few they leave alone.
const std::u32string Mapped =
    U"/\\()<>[]{}«»‹›-|▌▐▀▄▖▗▘▝▙▚▛▜▝▞▟▔▁▏▕─│━┃═║┌┐└┘├┤┬┴┼┏┓┗┛┣┫┳┻╔╗╚╝╠╣╦╩╬╒╕╘╛╓╖╙╜╞╡╟╢╤╧╥╨╪╫"
    U"╭╮╰╯╱╲←↑→↓↔↕◄►▲▼↖↗↘↙";
// Turned together with Mapped in the round trips below, and alone in the test that wants no change
// under any of the five turns.
const std::u32string Kept = U"aZ09 ░▒▓█·";

// The number is printed in decimal, so U'▀' (0x2580) shows up in a failure as U+9600.
std::string Name(char32_t ch)
{
    return "U+" + std::to_string(static_cast<unsigned>(ch));
}

// A flip is its own inverse, so each map has to pair characters both ways: if '┌' goes to '┐',
// then '┐' must go to '┌'. A one-way entry fails here.
TEST(CharTurns, AFlipDoneTwiceGivesEveryCharacterBack)
{
    for (const ETurn flip : {ETurn::FlipH, ETurn::FlipV, ETurn::Rotate180})
        for (const char32_t ch : Mapped + Kept)
            EXPECT_EQ(TurnChar(TurnChar(ch, flip), flip), ch) << Name(ch);
}

// The characters a quarter turn passes through must form a loop of one, two or four steps. '─' and
// '│' swap in two, the corners take four, and '(' stays where it is.
TEST(CharTurns, FourQuarterTurnsGiveEveryCharacterBack)
{
    for (const ETurn quarter : {ETurn::RotateRight, ETurn::RotateLeft})
        for (const char32_t ch : Mapped + Kept) {
            char32_t turned = ch;
            for (int i = 0; i < 4; ++i)
                turned = TurnChar(turned, quarter);
            EXPECT_EQ(turned, ch) << Name(ch);
        }
}

// Four right turns giving the start back does not tie the two directions together; this does, as a
// left map that merely copied the right one would fail on the corners.
TEST(CharTurns, TurningLeftUndoesTurningRight)
{
    for (const char32_t ch : Mapped + Kept)
        EXPECT_EQ(TurnChar(TurnChar(ch, ETurn::RotateRight), ETurn::RotateLeft), ch) << Name(ch);
}

// The half turn is compared with the flips and not with two quarter turns, because those differ:
// '(' stays under a quarter turn but becomes ')' under Rotate180. For '┌' the flips go by '┐' to
// '┘'.
TEST(CharTurns, HalfATurnIsBothFlips)
{
    for (const char32_t ch : Mapped + Kept)
        EXPECT_EQ(TurnChar(ch, ETurn::Rotate180), TurnChar(TurnChar(ch, ETurn::FlipH), ETurn::FlipV)) << Name(ch);
}

TEST(CharTurns, CharactersWithoutATurnedShapeStay)
{
    for (const ETurn turn : {ETurn::FlipH, ETurn::FlipV, ETurn::RotateRight, ETurn::RotateLeft, ETurn::Rotate180})
        for (const char32_t ch : Kept)
            EXPECT_EQ(TurnChar(ch, turn), ch) << Name(ch);
}

// Name becomes part of the test's name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct TTurnRow {
    const char* Name;
    ETurn Turn;
    char32_t From;
    char32_t To;
};

class CharTurn : public ::testing::TestWithParam<TTurnRow> {};

TEST_P(CharTurn, GivesTheTurnedShape)
{
    EXPECT_EQ(TurnChar(GetParam().From, GetParam().Turn), GetParam().To);
}

// The round trips above would also pass if nothing turned at all, or if left and right were
// swapped. These rows fix the actual shapes and the direction: right is clockwise, so the upper
// half '▀' becomes the right half '▐'.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CharTurn,
    ::testing::Values(
        TTurnRow{"UpperHalfFlippedVertically", ETurn::FlipV, U'▀', U'▄'},
        TTurnRow{"UpperHalfFlippedHorizontally", ETurn::FlipH, U'▀', U'▀'},
        TTurnRow{"LeftHalfFlippedHorizontally", ETurn::FlipH, U'▌', U'▐'},
        TTurnRow{"LeftHalfFlippedVertically", ETurn::FlipV, U'▌', U'▌'},
        TTurnRow{"CornerFlippedHorizontally", ETurn::FlipH, U'┌', U'┐'},
        TTurnRow{"CornerFlippedVertically", ETurn::FlipV, U'┌', U'└'},
        TTurnRow{"DoubleTeeFlippedHorizontally", ETurn::FlipH, U'╠', U'╣'},
        TTurnRow{"TeeFlippedVertically", ETurn::FlipV, U'┬', U'┴'},
        TTurnRow{"SlashFlipped", ETurn::FlipH, U'/', U'\\'},
        TTurnRow{"ParenthesisFlipped", ETurn::FlipH, U'(', U')'},
        TTurnRow{"AngleFlipped", ETurn::FlipH, U'<', U'>'},
        TTurnRow{"BracketFlipped", ETurn::FlipH, U'[', U']'},
        TTurnRow{"QuarterFlippedHorizontally", ETurn::FlipH, U'▖', U'▗'},
        TTurnRow{"QuarterFlippedVertically", ETurn::FlipV, U'▖', U'▘'},
        TTurnRow{"ThreeQuartersFlipped", ETurn::FlipH, U'▙', U'▟'},
        TTurnRow{"LineTurnedRight", ETurn::RotateRight, U'─', U'│'},
        TTurnRow{"UpperHalfTurnedRight", ETurn::RotateRight, U'▀', U'▐'},
        TTurnRow{"UpperHalfTurnedLeft", ETurn::RotateLeft, U'▀', U'▌'},
        TTurnRow{"CornerTurnedRight", ETurn::RotateRight, U'┌', U'┐'},
        TTurnRow{"CornerTurnedLeft", ETurn::RotateLeft, U'┌', U'└'},
        TTurnRow{"DoubleCornerTurnedRight", ETurn::RotateRight, U'╔', U'╗'},
        TTurnRow{"RoundedCornerTurnedRight", ETurn::RotateRight, U'╭', U'╮'},
        TTurnRow{"TeeTurnedRight", ETurn::RotateRight, U'├', U'┬'},
        TTurnRow{"QuarterTurnedRight", ETurn::RotateRight, U'▘', U'▝'},
        TTurnRow{"DiagonalTurnedRight", ETurn::RotateRight, U'▚', U'▞'},
        TTurnRow{"ArrowTurnedRight", ETurn::RotateRight, U'←', U'↑'},
        TTurnRow{"CrossTurnedRight", ETurn::RotateRight, U'┼', U'┼'},
        TTurnRow{"ParenthesisTurnedRightStays", ETurn::RotateRight, U'(', U'('},
        TTurnRow{"ParenthesisHalfTurned", ETurn::Rotate180, U'(', U')'},
        TTurnRow{"CornerHalfTurned", ETurn::Rotate180, U'┌', U'┘'},
        TTurnRow{"UpperHalfHalfTurned", ETurn::Rotate180, U'▀', U'▄'},
        TTurnRow{"LetterStays", ETurn::RotateRight, U'A', U'A'},
        TTurnRow{"EmptyStays", ETurn::FlipH, char32_t{0}, char32_t{0}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
