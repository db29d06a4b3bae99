/*
 * Switches one layer flag both ways through Set, with FNew for Redo and FOld for Undo, so no layer
 * object is kept.
 */
#pragma once

#include "LayerStep.h"
#include "LayerStack.h"

enum class ELayerFlag { Visible, Locked };

// One of a layer's flags set on or off.
class TLayerFlagStep : public TLayerStep {
public:
    TLayerFlagStep(const TLayerStack& stack, int index, ELayerFlag flag, bool value);

    void Redo(TLayerStack& stack) override { Set(stack, FNew); }
    void Undo(TLayerStack& stack) override { Set(stack, FOld); }
    std::size_t Bytes() const override { return sizeof(*this); }

private:
    void Set(TLayerStack& stack, bool value) const;

    int FIndex;
    ELayerFlag FFlag;
    // Read at construction, so the step must be made before the flag changes.
    bool FOld;
    bool FNew;
};
