#pragma once

#include "LayerStep.h"
#include "LayerStack.h"
#include "LoneLayerFix.h"

#include <memory>

// A layer merged into the one below it: every cell of the upper layer that
// is not transparent covers the lower one's (whether or not the upper layer
// is shown). The result keeps the lower layer's object, name and flags and
// becomes active. The step keeps the lower layer's cells before, whole.
class TMergeDownStep : public TLayerStep {
public:
    // Throws ELayerRefused for the bottom layer.
    TMergeDownStep(const TLayerStack& stack, int index);

    void Redo(TLayerStack& stack) override;
    void Undo(TLayerStack& stack) override;
    std::size_t Bytes() const override;

    static constexpr const char* BottomMessage = "Il livello più in basso non ha un livello sotto con cui unirsi.";

private:
    int FIndex;
    int FActiveBefore;
    std::shared_ptr<TLayer> FUpper; // while merged
    TPicture FLowerBefore;          // while merged
    TLoneLayerFix FFix;
};

// The cells of `upper` laid over `lower`: a picture of lower's size.
TPicture MergeCells(const TPicture& lower, const TPicture& upper);
