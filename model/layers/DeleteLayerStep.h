#pragma once

#include "LayerStep.h"
#include "LayerStack.h"
#include "LoneLayerFix.h"

#include <memory>

// Takes a layer out; the one below it (or the new bottom) becomes active.
// When one layer is left, its transparent cells become the blank.
class TDeleteLayerStep : public TLayerStep {
public:
    // Throws ELayerRefused for the only layer.
    TDeleteLayerStep(const TLayerStack& stack, int index);

    void Redo(TLayerStack& stack) override;
    void Undo(TLayerStack& stack) override;
    std::size_t Bytes() const override;

    static constexpr const char* LastMessage = "Non si può eliminare l'unico livello del disegno.";

private:
    std::shared_ptr<TLayer> FLayer;
    int FIndex = 0;
    int FActiveBefore = 0;
    TLoneLayerFix FFix;
};
