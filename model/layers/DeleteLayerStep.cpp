/*
 * An undoable step that removes one layer and holds it only while it is out of the stack. Redo
 * removes, picks the new active layer and then applies FFix; Undo reverses these in the opposite
 * order.
 */
#include "DeleteLayerStep.h"

#include <algorithm>

TDeleteLayerStep::TDeleteLayerStep(const TLayerStack& stack, int index)
    : FIndex(index)
    , FActiveBefore(stack.Active())
{
    if (stack.Count() <= 1)
        throw ELayerRefused(LastMessage);
    (void)stack.Layer(index); // checks the index
}

void TDeleteLayerStep::Redo(TLayerStack& stack)
{
    FLayer = stack.Remove(FIndex);
    // Deleting layer 3 makes 2 active; deleting layer 0 keeps 0, now the former layer 1.
    stack.SetActive(std::max(FIndex - 1, 0));
    FFix.Apply(stack);
}

void TDeleteLayerStep::Undo(TLayerStack& stack)
{
    // The fix was made to the stack without this layer, so it is taken back before the layer
    // returns.
    FFix.Undo();
    stack.Insert(FIndex, FLayer);
    stack.SetActive(FActiveBefore);
    // The stack holds the layer again; letting go here keeps Bytes from counting it.
    FLayer.reset();
}

std::size_t TDeleteLayerStep::Bytes() const
{
    std::size_t bytes = sizeof(*this) + FFix.Bytes();
    if (FLayer)
        bytes += sizeof(TLayer) + FLayer->Name.capacity() + FLayer->Cells.Bytes();
    return bytes;
}
