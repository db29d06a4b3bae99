#pragma once

#include "Picture.h"
#include "tools/CharTurns.h"

// A block (a picture of its own) turned: its cells in their new places with
// their characters turned (TurnChar) and their colours kept. A quarter turn
// of a block of w x h cells gives one of h x w (cut to the picture's limits).
TPicture TurnBlock(const TPicture& block, ETurn turn);

// Turns the picture's cells inside the rectangle where they are, moving
// cells and turning their characters without a copy: flips and half turns
// of any rectangle, quarter turns of a square (std::invalid_argument for
// another). Turning again the other way gives the cells back, so a record
// of the turn need keep no cells at all.
void TurnInPlace(TPicture& picture, const TGridRect& rect, ETurn turn);

// The turn that undoes a turn: flips and half turns undo themselves.
ETurn Undoing(ETurn turn);

// The cells a block at `from` covers once turned, its top-left cell kept.
TGridRect TurnedRect(const TGridRect& from, ETurn turn);

// The part of `a` outside `b`, for rectangles sharing their top-left cell
// where that part is one rectangle (as for a block and its turned place);
// an empty rectangle when nothing of `a` lies outside `b`.
TGridRect OutsideOf(const TGridRect& a, const TGridRect& b);

// Turns the block at `from` where it stands: the turned block lands on
// TurnedRect(from) (which must lie within the picture's limits) and the
// cells of `from` it leaves take `blank`. A flip or a quarter turn of a
// square moves the cells in place (TurnInPlace); an oblong quarter turn
// reads from a copy of the block, dropped afterwards.
void TurnAround(TPicture& picture, const TGridRect& from, ETurn turn, const TCell& blank);

// Writes the block turned straight into a picture: the turned block's
// top-left cell lands at `to`'s top-left, and turned cells outside `to` are
// left out. No turned copy is made, so a turn in place costs only the copies
// its undo record keeps.
void PasteTurned(TPicture& picture, const TPicture& block, ETurn turn, const TGridRect& to);

// The same on half-block pixels: every cell is two pixels, its upper and
// lower half (Pixels.h), and the pixels turn, so a quarter turn of w x h
// cells (w x 2h pixels) gives 2h x w pixels, 2h columns of (w + 1) / 2 rows.
// A cell that is not a pixel cell counts as two pixels of its background
// colour. Flips give the same as TurnBlock on pixel cells. An empty picture
// when the turned pixels pass the picture's limits.
TPicture TurnPixelBlock(const TPicture& block, ETurn turn);
