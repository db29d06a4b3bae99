/*
 * Moves a layer there and back by swapping the indexes: from A B C, Move(0, 2) gives B C A, and
 * Move(2, 0) restores it.
 */
#include "MoveLayerStep.h"

TMoveLayerStep::TMoveLayerStep(const TLayerStack& stack, int from, int to)
    : FFrom(from)
    , FTo(to)
    , FActiveBefore(stack.Active())
{
    (void)stack.Layer(from); // checks both indexes
    (void)stack.Layer(to);
}

void TMoveLayerStep::Redo(TLayerStack& stack)
{
    stack.Move(FFrom, FTo);
}

void TMoveLayerStep::Undo(TLayerStack& stack)
{
    stack.Move(FTo, FFrom);
    stack.SetActive(FActiveBefore);
}
