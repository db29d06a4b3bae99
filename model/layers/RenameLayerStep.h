/*
 * Switches a layer's name between two kept strings, copying them on each call so that Redo and
 * Undo can alternate.
 */
#pragma once

#include "LayerStep.h"
#include "LayerStack.h"

#include <string>

// A new name for a layer (any characters).
class TRenameLayerStep : public TLayerStep {
public:
    TRenameLayerStep(const TLayerStack& stack, int index, std::string name);

    void Redo(TLayerStack& stack) override { stack.SetName(FIndex, FNew); }
    void Undo(TLayerStack& stack) override { stack.SetName(FIndex, FOld); }
    std::size_t Bytes() const override { return sizeof(*this) + FOld.capacity() + FNew.capacity(); }

private:
    // Holds in a linear history, where the layer is back at this index.
    int FIndex;
    std::string FOld;
    std::string FNew;
};
