#pragma once

#include "HistoryStep.h"
#include "layers/LayerStep.h"

#include <QUndoCommand>

#include <memory>

class TLayerStack;

// A change of a document's layers (add, delete, move, merge, a flag, ...) as
// one step of its history. The step is made against the stack before it is
// pushed, so a refused change throws before anything is pushed.
class TLayerCommand : public QUndoCommand, public THistoryStep {
public:
    TLayerCommand(TLayerStack& stack, const QString& caption, std::unique_ptr<TLayerStep> step);

    void undo() override;
    void redo() override;

    std::size_t Bytes() const override { return FStep ? FStep->Bytes() : 0; }
    void Forget() override { FStep.reset(); }
    bool Forgotten() const override { return !FStep; }

private:
    TLayerStack& FStack;
    std::unique_ptr<TLayerStep> FStep;
};
