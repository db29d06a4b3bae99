#pragma once

#include "Layer.h"

#include <cstddef>
#include <memory>
#include <vector>

class TLayerStack;

// Turning a lone layer's transparent cells into the document's blank (its
// blank too, when that is the transparent cell), so that the layer can be the
// composite itself. Kept by the steps that leave one layer, to be undone with
// them: it remembers the runs of cells it turned and the blank it replaced.
class TLoneLayerFix {
public:
    // Does it when the stack holds exactly one layer; otherwise nothing.
    void Apply(TLayerStack& stack);
    // Gives the layer it was applied to its transparent cells back.
    void Undo();
    std::size_t Bytes() const;

private:
    struct TRun {
        int Row = 0;
        int Left = 0;
        int Right = 0;
    };

    std::shared_ptr<TLayer> FLayer; // set when Apply changed anything
    TCell FOldBlank;
    std::vector<TRun> FRuns;
};
