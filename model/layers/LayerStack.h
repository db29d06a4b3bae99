#pragma once

#include "Layer.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The layers of a document, bottom (index 0) to top, and the picture they
// make together: the composite that is shown, saved and exported. At each
// cell it holds the topmost visible cell that is not transparent, else the
// document's blank; it never holds a transparent cell.
//
// The composite follows the layers by itself: the stack hooks every layer's
// TPicture::OnChanged (so nobody else may set it) and recomposes only the
// rectangle a change names; a change of the list, order or visibility
// recomposes the whole.
//
// One layer, visible: the composite IS that layer's picture (no copy), which
// is why a lone layer never holds a transparent cell (the steps that leave one
// layer turn them into the blank). One layer, hidden: the composite is a
// picture of the blank that stores nothing. Two layers or more: a picture of
// its own. The switch happens inside the change of the list or of the
// visibility; Composite() may then return another object, so callers fetch
// it again after OnLayersChanged and never keep the reference across it.
//
// The mutators below the "Changes" line do one change each, without undo;
// the editor goes through the steps (LayerStep.h), which call them.
class TLayerStack {
public:
    static constexpr int MaxLayers = 64;
    inline static const std::string BottomName = "Sfondo";

    // One visible layer, "Sfondo", whose blank is the document's blank.
    TLayerStack(int cols, int rows, TCell blank = BlankCell);
    // Takes ready layers (each of the given size, 1..MaxLayers of them):
    // for readers. A lone layer's transparent cells become the blank.
    TLayerStack(int cols, int rows, TCell blank, std::vector<std::shared_ptr<TLayer>> layers, int active);
    TLayerStack(const TLayerStack&) = delete;
    TLayerStack& operator=(const TLayerStack&) = delete;
    // Moving takes the layers and the composite; the callbacks stay with the
    // object they were set on (a move-assigned stack tells its own callbacks
    // that everything changed).
    TLayerStack(TLayerStack&& other) noexcept;
    TLayerStack& operator=(TLayerStack&& other) noexcept;
    ~TLayerStack();

    int Count() const { return static_cast<int>(FLayers.size()); }
    const TLayer& Layer(int index) const { return *FLayers.at(static_cast<std::size_t>(index)); }
    // The layer's cells, for painting; the composite follows.
    TPicture& Cells(int index) { return FLayers.at(static_cast<std::size_t>(index))->Cells; }
    // The layer object itself, which keeps its identity while it is in the stack.
    const std::shared_ptr<TLayer>& Shared(int index) const { return FLayers.at(static_cast<std::size_t>(index)); }
    // The index of a layer object, or -1.
    int IndexOf(const TLayer* layer) const;

    int Active() const { return FActive; }
    void SetActive(int index);
    TPicture& ActiveCells() { return Cells(FActive); }
    const TLayer& ActiveLayer() const { return Layer(FActive); }

    const TPicture& Composite() const;
    // A copy of the composite, holding nothing of the stack.
    TPicture Flattened() const;

    int Cols() const { return FCols; }
    int Rows() const { return FRows; }
    TCell Blank() const { return FBlank; }
    // Resizes every layer and the composite; cells beyond are kept.
    void Resize(int cols, int rows);

    // What the eraser writes on a layer: the blank at the bottom, the
    // transparent cell above.
    TCell EraseCell(int index) const { return index == 0 ? FBlank : TransparentCell; }
    // Whether one more layer fits.
    bool CanAdd() const { return Count() < MaxLayers; }

    // Memory held by the layers' cells and the composite's own cells.
    std::size_t Bytes() const;

    // Each changed rectangle of the composite (also when it is a layer's own
    // picture); {1, 1, MaxCols, MaxRows} when everything may have changed.
    std::function<void(const TGridRect&)> OnCompositeChanged;
    // Any change of the list, of a name or flag, or of the active layer.
    std::function<void()> OnLayersChanged;

    // Changes (one each, no undo: the steps call them). Indexes are checked
    // and throw std::out_of_range.
    void Insert(int index, std::shared_ptr<TLayer> layer);
    std::shared_ptr<TLayer> Remove(int index);
    void Move(int from, int to);
    void SetName(int index, std::string name);
    void SetVisible(int index, bool visible);
    void SetLocked(int index, bool locked);
    // Puts a whole list in place of the layers (flatten and its undo).
    void ReplaceAll(std::vector<std::shared_ptr<TLayer>> layers, int active);
    // Puts cells in place of a layer's own (the object stays) and gives back
    // the old ones, telling nobody: the caller follows with a change that
    // recomposes the whole (Insert, Remove, ReplaceAll).
    TPicture SwapCells(int index, TPicture cells);
    // A new empty upper layer of the stack's size.
    std::shared_ptr<TLayer> NewLayer(std::string name) const;

private:
    void Hook(TLayer& layer);
    static void Unhook(TLayer& layer);
    void HookAll();
    // The layer's cells changed within rect.
    void LayerChanged(const TLayer& layer, const TGridRect& rect);
    // Decides what the composite is and rebuilds it whole; tells both callbacks.
    void Relayout();
    bool Aliased() const { return FLayers.size() == 1 && FLayers.front()->Visible; }
    // Recomposes the cells of rect into the own composite picture.
    void Recompose(const TGridRect& rect);
    void TellComposite(const TGridRect& rect) const;
    void TellLayers() const;

    int FCols = 0;
    int FRows = 0;
    TCell FBlank;
    std::vector<std::shared_ptr<TLayer>> FLayers;
    int FActive = 0;
    TPicture FComposite; // unused (and empty) while it is the lone layer's picture
    // Recompose's working room, kept so that a paint step allocates nothing.
    std::vector<const TPicture*> FShown;
    std::vector<std::span<const TCell>> FRowCells;
    std::vector<TCell> FComposed;
};
