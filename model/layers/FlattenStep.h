#pragma once

#include "LayerStep.h"
#include "LayerStack.h"

#include <memory>
#include <vector>

// Every layer replaced by one visible layer "Sfondo" holding the composite
// (hidden layers are dropped with the rest; undo brings them all back).
class TFlattenStep : public TLayerStep {
public:
    explicit TFlattenStep(const TLayerStack& stack);

    void Redo(TLayerStack& stack) override;
    void Undo(TLayerStack& stack) override;
    std::size_t Bytes() const override;

private:
    std::vector<std::shared_ptr<TLayer>> FBefore; // while flattened
    std::shared_ptr<TLayer> FResult;             // made once, the same object at every redo
    int FActiveBefore;
};
