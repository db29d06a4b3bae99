/*
 * Keeps a list of layers and the picture they make in step with each other. A write to a layer's
 * cells runs its OnChanged hook into LayerChanged, which recomposes the named rectangle if the
 * layer counts, while a change of list, order or visibility goes through Relayout, which rebuilds
 * the whole. The list, FActive and the hooks must change together: a layer entering the list is
 * hooked to this stack, one leaving it is unhooked.
 */
#include "LayerStack.h"

#include "LoneLayerFix.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Rows and columns count from 1, both ends included. It may reach past the picture, since
// Recompose clips it to the stored cells.
constexpr TGridRect Everything{1, 1, TPicture::MaxCols, TPicture::MaxRows};

std::size_t At(int index)
{
    // A negative index turns into a huge size_t, so vector::at refuses it too; callers that use
    // plain [] check the range first.
    return static_cast<std::size_t>(index);
}

} // namespace

// FCols and FRows are declared before FComposite, so it is built from the clamped sizes. No
// Relayout is needed: the lone visible layer is itself the composite.
TLayerStack::TLayerStack(int cols, int rows, TCell blank)
    : FCols(std::clamp(cols, 0, TPicture::MaxCols))
    , FRows(std::clamp(rows, 0, TPicture::MaxRows))
    , FBlank(blank)
    , FComposite(FCols, FRows, blank)
{
    auto bottom = std::make_shared<TLayer>();
    bottom->Name = BottomName;
    bottom->Cells = TPicture(FCols, FRows, blank);
    FLayers.push_back(std::move(bottom));
    HookAll();
}

TLayerStack::TLayerStack(int cols, int rows, TCell blank, std::vector<std::shared_ptr<TLayer>> layers, int active)
    : FCols(std::clamp(cols, 0, TPicture::MaxCols))
    , FRows(std::clamp(rows, 0, TPicture::MaxRows))
    , FBlank(blank)
    , FComposite(FCols, FRows, blank)
{
    // The checks come before any hook is set, because a constructor that throws runs no destructor
    // to unhook the caller's layers.
    if (layers.empty() || layers.size() > static_cast<std::size_t>(MaxLayers))
        throw std::invalid_argument("layer count out of range");
    for (const auto& layer : layers)
        if (!layer || layer->Cells.Cols() != FCols || layer->Cells.Rows() != FRows)
            throw std::invalid_argument("layer of another size");
    FLayers = std::move(layers);
    FActive = std::clamp(active, 0, Count() - 1);
    HookAll();
    // The fix object is dropped at once, so this change cannot be undone. It precedes Relayout,
    // which lets a lone visible layer stand for the composite.
    TLoneLayerFix().Apply(*this);
    Relayout();
}

TLayerStack::TLayerStack(TLayerStack&& other) noexcept
    : FCols(other.FCols)
    , FRows(other.FRows)
    , FBlank(other.FBlank)
    , FLayers(std::move(other.FLayers))
    , FActive(other.FActive)
    , FComposite(std::move(other.FComposite))
{
    // The source must list no layers, or its destructor would unhook those that now belong here.
    // HookAll then replaces hooks that still point at the source.
    other.FLayers.clear();
    HookAll();
}

TLayerStack& TLayerStack::operator=(TLayerStack&& other) noexcept
{
    if (this == &other)
        return *this;
    // The old layers may live on in undo steps, so their hooks to this stack go before the list is
    // replaced.
    for (const auto& layer : FLayers)
        Unhook(*layer);
    FCols = other.FCols;
    FRows = other.FRows;
    FBlank = other.FBlank;
    FLayers = std::move(other.FLayers);
    other.FLayers.clear();
    FActive = other.FActive;
    FComposite = std::move(other.FComposite);
    HookAll();
    TellLayers();
    TellComposite(Everything);
    return *this;
}

TLayerStack::~TLayerStack()
{
    // Layers may outlive the stack in undo steps: they must not call back.
    for (const auto& layer : FLayers)
        if (layer)
            Unhook(*layer);
}

int TLayerStack::IndexOf(const TLayer* layer) const
{
    for (std::size_t i = 0; i < FLayers.size(); ++i)
        if (FLayers[i].get() == layer)
            return static_cast<int>(i);
    return -1;
}

void TLayerStack::SetActive(int index)
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("layer index");
    if (index == FActive)
        return;
    FActive = index;
    TellLayers();
}

const TPicture& TLayerStack::Composite() const
{
    return Aliased() ? FLayers.front()->Cells : FComposite;
}

TPicture TLayerStack::Flattened() const
{
    TPicture copy(Composite());
    // A callback left on the copy would let painting on it reach the stack.
    copy.OnChanged = nullptr;
    return copy;
}

void TLayerStack::Resize(int cols, int rows)
{
    FCols = std::clamp(cols, 0, TPicture::MaxCols);
    FRows = std::clamp(rows, 0, TPicture::MaxRows);
    for (const auto& layer : FLayers)
        layer->Cells.Resize(FCols, FRows);
    FComposite.Resize(FCols, FRows);
    TellComposite(Everything);
}

std::size_t TLayerStack::Bytes() const
{
    // sizeof does not evaluate front(), so this holds for an empty list as well.
    std::size_t bytes = FComposite.Bytes() + FLayers.capacity() * sizeof(FLayers.front());
    for (const auto& layer : FLayers)
        bytes += sizeof(TLayer) + layer->Name.capacity() + layer->Cells.Bytes();
    return bytes;
}

void TLayerStack::Insert(int index, std::shared_ptr<TLayer> layer)
{
    if (index < 0 || index > Count() || !layer)
        throw std::out_of_range("layer index");
    if (!CanAdd())
        throw std::length_error("too many layers");
    layer->Cells.Resize(FCols, FRows);
    Hook(*layer);
    // The active layer is remembered by address, as its index may shift: with layer 1 active, an
    // insert at 0 makes it 2.
    const TLayer* active = FLayers[At(FActive)].get();
    FLayers.insert(FLayers.begin() + index, std::move(layer));
    FActive = IndexOf(active);
    Relayout();
}

std::shared_ptr<TLayer> TLayerStack::Remove(int index)
{
    if (index < 0 || index >= Count() || Count() == 1)
        throw std::out_of_range("layer index");
    std::shared_ptr<TLayer> layer = FLayers[At(index)];
    Unhook(*layer);
    FLayers.erase(FLayers.begin() + index);
    // With layer 2 active, removing layer 1 makes the active index 1, still the same layer.
    // Removing the active layer leaves the one above it active, or the one below if it was on top.
    if (FActive > index || FActive >= Count())
        --FActive;
    Relayout();
    return layer;
}

// The target index counts in the list after the layer has been taken out, so both indexes must lie
// below Count().
void TLayerStack::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        throw std::out_of_range("layer index");
    if (from == to)
        return;
    const TLayer* active = FLayers[At(FActive)].get();
    std::shared_ptr<TLayer> layer = FLayers[At(from)];
    FLayers.erase(FLayers.begin() + from);
    FLayers.insert(FLayers.begin() + to, std::move(layer));
    FActive = IndexOf(active);
    Relayout();
}

void TLayerStack::SetName(int index, std::string name)
{
    // Names never reach the composite, so telling the layer listeners is enough.
    FLayers.at(At(index))->Name = std::move(name);
    TellLayers();
}

void TLayerStack::SetVisible(int index, bool visible)
{
    TLayer& layer = *FLayers.at(At(index));
    if (layer.Visible == visible)
        return;
    layer.Visible = visible;
    // Visibility can also switch which object Composite() returns, so a partial recompose would
    // not do.
    Relayout();
}

void TLayerStack::SetLocked(int index, bool locked)
{
    FLayers.at(At(index))->Locked = locked;
    TellLayers();
}

void TLayerStack::ReplaceAll(std::vector<std::shared_ptr<TLayer>> layers, int active)
{
    if (layers.empty() || layers.size() > static_cast<std::size_t>(MaxLayers))
        throw std::out_of_range("layer count");
    // Unhook the old list before hooking the new one: a layer present in both ends up hooked.
    for (const auto& layer : FLayers)
        Unhook(*layer);
    FLayers = std::move(layers);
    for (const auto& layer : FLayers)
        layer->Cells.Resize(FCols, FRows);
    FActive = std::clamp(active, 0, Count() - 1);
    HookAll();
    Relayout();
}

TPicture TLayerStack::SwapCells(int index, TPicture cells)
{
    TLayer& layer = *FLayers.at(At(index));
    TPicture old;
    // Unhooked during the swap, so that no half-made state reaches LayerChanged. The composite is
    // out of date until the caller's next change.
    Unhook(layer);
    old.Assign(std::move(layer.Cells));
    layer.Cells.Assign(std::move(cells));
    layer.Cells.Resize(FCols, FRows);
    Hook(layer);
    return old;
}

std::shared_ptr<TLayer> TLayerStack::NewLayer(std::string name) const
{
    auto layer = std::make_shared<TLayer>();
    layer->Name = std::move(name);
    // With the transparent cell as its blank, the layer covers nothing until it is painted. Insert
    // hooks it.
    layer->Cells = TPicture(FCols, FRows, TransparentCell);
    return layer;
}

void TLayerStack::Hook(TLayer& layer)
{
    // The hook holds plain addresses: it must be renewed when the stack moves, and holding a
    // shared_ptr instead would make the layer keep itself alive.
    layer.Cells.OnChanged = [this, &layer](const TGridRect& rect) { LayerChanged(layer, rect); };
}

void TLayerStack::Unhook(TLayer& layer)
{
    layer.Cells.OnChanged = nullptr;
}

void TLayerStack::HookAll()
{
    for (const auto& layer : FLayers)
        Hook(*layer);
}

void TLayerStack::LayerChanged(const TLayer& layer, const TGridRect& rect)
{
    // A lone visible layer was already changed in place, so only the listeners remain. A hidden
    // layer adds nothing to the composite.
    if (Aliased()) {
        TellComposite(rect);
        return;
    }
    if (!layer.Visible)
        return;
    Recompose(rect);
    TellComposite(rect);
}

void TLayerStack::Relayout()
{
    // The own picture starts afresh (and stores nothing while a lone layer
    // stands for it, or a lone hidden layer leaves only the blank).
    FComposite = TPicture(FCols, FRows, FBlank);
    if (FLayers.size() > 1)
        Recompose(Everything);
    // The layer listeners come first, so that they can fetch Composite() again before they hear of
    // its cells.
    TellLayers();
    TellComposite(Everything);
}

void TLayerStack::Recompose(const TGridRect& rect)
{
    // The visible layers, top first.
    std::vector<const TPicture*>& shown = FShown;
    // Pointers from the last call may belong to layers that are gone.
    shown.clear();
    for (auto it = FLayers.rbegin(); it != FLayers.rend(); ++it)
        if ((*it)->Visible)
            shown.push_back(&(*it)->Cells);
    // Beyond every visible layer's stored cells the composite is the blank,
    // which is what it holds where it stores nothing: only stored cells count.
    const int top = std::max(rect.Top, 1);
    // Rows the composite already stores count too: if it stores 20 and the layers 5, rows 6 to 20
    // are rewritten rather than left stale.
    int bottom = FComposite.StoredRows();
    for (const TPicture* picture : shown)
        bottom = std::max(bottom, picture->StoredRows());
    bottom = std::min(bottom, rect.Bottom);

    std::vector<std::span<const TCell>>& rows = FRowCells;
    rows.resize(shown.size());
    std::vector<TCell>& composed = FComposed;
    for (int row = top; row <= bottom; ++row) {
        int extent = static_cast<int>(FComposite.StoredRow(row).size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            rows[i] = shown[i]->StoredRow(row);
            extent = std::max(extent, static_cast<int>(rows[i].size()));
        }
        const int left = std::max(rect.Left, 1);
        const int right = std::min(rect.Right, extent);
        if (left > right)
            continue;
        composed.assign(static_cast<std::size_t>(right - left + 1), FBlank);
        int lastShown = left - 1; // the last cell that is not the blank
        for (int col = left; col <= right; ++col) {
            const auto c = static_cast<std::size_t>(col - 1);
            for (std::size_t i = 0; i < shown.size(); ++i) {
                // Past a layer's stored cells its own blank decides: a transparent one lets the
                // search go on down, any other covers what lies below.
                const TCell cell = c < rows[i].size() ? rows[i][c] : shown[i]->Blank();
                if (!IsTransparent(cell)) {
                    composed[static_cast<std::size_t>(col - left)] = cell;
                    if (cell != FBlank)
                        lastShown = col;
                    break;
                }
            }
        }
        // Store no further than the cells already stored or the last one
        // that differs from the blank.
        const int stored = static_cast<int>(FComposite.StoredRow(row).size());
        // For left 3, right 10, 4 cells stored and the last non-blank at column 7, end is 7 and
        // columns 3 to 7 are written. With nothing stored and all blank, end is 2 and the row
        // stays unstored.
        const int end = std::min(right, std::max(stored, lastShown));
        if (end < left)
            continue;
        TCell* out = FComposite.RowForWrite(row, end);
        std::copy_n(composed.begin(), end - left + 1, out + (left - 1));
    }
}

void TLayerStack::TellComposite(const TGridRect& rect) const
{
    if (OnCompositeChanged)
        OnCompositeChanged(rect);
}

void TLayerStack::TellLayers() const
{
    if (OnLayersChanged)
        OnLayersChanged();
}
