/*
 * Passes undo and redo to the held step, push's first redo included; both do nothing after Forget.
 */
#include "LayerCommand.h"

#include "layers/LayerStack.h"

TLayerCommand::TLayerCommand(TLayerStack& stack, const QString& caption, std::unique_ptr<TLayerStep> step)
    : FStack(stack)
    , FStep(std::move(step))
{
    setText(caption);
}

void TLayerCommand::redo()
{
    if (FStep)
        FStep->Redo(FStack);
}

void TLayerCommand::undo()
{
    if (FStep)
        FStep->Undo(FStack);
}
