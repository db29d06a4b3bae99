#pragma once

// The five ways a block turns: flipped left-right or top-bottom, rotated a
// quarter to the right (clockwise) or to the left, or half a turn.
enum class ETurn { FlipH, FlipV, RotateRight, RotateLeft, Rotate180 };

// The character that shows the same shape turned: ▌ flipped left-right is ▐,
// ▀ turned right is ▐, ┌ turned right is ┐, / flipped is \. A character with
// no turned counterpart (letters, ░, ─ flipped) stays as it is.
char32_t TurnChar(char32_t ch, ETurn turn);

// Whether the turn swaps a block's width and height.
constexpr bool SwapsSides(ETurn turn)
{
    return turn == ETurn::RotateRight || turn == ETurn::RotateLeft;
}
