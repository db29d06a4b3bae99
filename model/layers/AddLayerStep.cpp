/*
 * An undoable step that puts in one layer, either new or copied. The constructors only prepare the
 * layer and note the active index; the stack changes in Redo and Undo. The step keeps its layer
 * after an undo, so a redo inserts the same object again.
 */
#include "AddLayerStep.h"

namespace {

void CheckRoom(const TLayerStack& stack)
{
    if (!stack.CanAdd())
        throw ELayerRefused(TAddLayerStep::FullMessage);
}

} // namespace

TAddLayerStep::TAddLayerStep(const TLayerStack& stack, std::string name)
    : FIndex(stack.Active() + 1)
    , FActiveBefore(stack.Active())
{
    // The check comes before the layer is made, so a full stack throws without building one.
    CheckRoom(stack);
    FLayer = stack.NewLayer(std::move(name));
}

TAddLayerStep::TAddLayerStep(const TLayerStack& stack, int source, std::string name)
    : FIndex(source + 1)
    , FActiveBefore(stack.Active())
{
    CheckRoom(stack);
    const TLayer& original = stack.Layer(source);
    // A copy of its own, so later changes to the cells of one layer do not show in the other.
    FLayer = std::make_shared<TLayer>(original);
    FLayer->Cells.OnChanged = nullptr; // the copy is hooked when it goes in
    FLayer->Name = std::move(name);
}

void TAddLayerStep::Redo(TLayerStack& stack)
{
    // Inserted before it is made active, because FIndex may be one past the top until then.
    stack.Insert(FIndex, FLayer);
    stack.SetActive(FIndex);
    FApplied = true;
}

void TAddLayerStep::Undo(TLayerStack& stack)
{
    stack.Remove(FIndex);
    stack.SetActive(FActiveBefore);
    FApplied = false;
}

std::size_t TAddLayerStep::Bytes() const
{
    // While applied, the layer is part of the document, so only an undone step counts its cells.
    return sizeof(*this) + (FApplied ? 0 : sizeof(TLayer) + FLayer->Name.capacity() + FLayer->Cells.Bytes());
}
