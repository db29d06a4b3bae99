#pragma once

#include "LayerStep.h"
#include "LayerStack.h"

// A layer taken from one place in the list to another (up, down, or any
// index); the active layer stays the same layer.
class TMoveLayerStep : public TLayerStep {
public:
    TMoveLayerStep(const TLayerStack& stack, int from, int to);

    void Redo(TLayerStack& stack) override;
    void Undo(TLayerStack& stack) override;
    std::size_t Bytes() const override { return sizeof(*this); }

private:
    int FFrom;
    int FTo;
    int FActiveBefore;
};
