#pragma once

#include "LayerStep.h"
#include "LayerStack.h"

#include <memory>
#include <string>

// A new empty layer above the active one, which becomes active; with a
// source layer, a copy of that layer above it instead (duplicate).
class TAddLayerStep : public TLayerStep {
public:
    // Throws ELayerRefused when the stack is full.
    TAddLayerStep(const TLayerStack& stack, std::string name);
    // A copy of the layer at `source`, named `name`.
    TAddLayerStep(const TLayerStack& stack, int source, std::string name);

    void Redo(TLayerStack& stack) override;
    void Undo(TLayerStack& stack) override;
    std::size_t Bytes() const override;

    static constexpr const char* FullMessage = "Un disegno può avere al massimo 64 livelli.";

private:
    std::shared_ptr<TLayer> FLayer;
    int FIndex = 0;
    int FActiveBefore = 0;
    bool FApplied = false;
};
