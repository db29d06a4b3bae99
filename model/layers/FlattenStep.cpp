/*
 * An undoable step that swaps all layers for a single composite. FBefore holds the old layers
 * while the step is applied, and FResult keeps the composite from the first Redo on, so either
 * side can be put back without computing it again.
 */
#include "FlattenStep.h"

TFlattenStep::TFlattenStep(const TLayerStack& stack)
    : FActiveBefore(stack.Active())
{
}

void TFlattenStep::Redo(TLayerStack& stack)
{
    if (!FResult) {
        FResult = std::make_shared<TLayer>();
        FResult->Name = TLayerStack::BottomName;
        FResult->Cells = stack.Flattened();
    }
    // Collected at every redo, since Undo hands them back, and before ReplaceAll takes them off
    // the stack.
    for (int i = 0; i < stack.Count(); ++i)
        FBefore.push_back(stack.Shared(i));
    stack.ReplaceAll({FResult}, 0);
}

void TFlattenStep::Undo(TLayerStack& stack)
{
    stack.ReplaceAll(std::move(FBefore), FActiveBefore);
    // Makes the vector surely empty after the move: the next Redo appends to it, and Bytes reads
    // empty as undone.
    FBefore.clear();
}

std::size_t TFlattenStep::Bytes() const
{
    std::size_t bytes = sizeof(*this);
    for (const auto& layer : FBefore)
        bytes += sizeof(TLayer) + layer->Name.capacity() + layer->Cells.Bytes();
    // While applied, the composite is the document's own layer and is not counted here.
    if (FBefore.empty() && FResult) // undone: the result waits here
        bytes += FResult->Cells.Bytes();
    return bytes;
}
