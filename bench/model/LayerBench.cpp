// Layers: the memory of an empty layer and of a stored cell (counters), and a
// paint step through a layer with the composite kept up to date: one cell
// written on the top layer of ten, on a one-layer stack (where the layer is
// the composite), and straight into a plain picture (the yardstick). Every
// stack is the 226 x 9,589 half-block picture at the bottom; the nine layers
// above it each hold a band of cells. "Erase" writes the transparent cell on
// the top layer, so each cell looks down through every layer.

#include "BenchPictures.h"
#include "layers/LayerStack.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const TCell Paint{U'#', 4, 8};

std::unique_ptr<TLayerStack> MakeStack(int layers)
{
    TPicture bottom = BenchPictures::HalfBlocks(false, false);
    auto stack = std::make_unique<TLayerStack>(bottom.Cols(), bottom.Rows(), BlankCell);
    stack->Cells(0).Assign(std::move(bottom));
    for (int i = 1; i < layers; ++i) {
        stack->Insert(i, stack->NewLayer("L"));
        stack->Cells(i).Fill({1, 1 + i * 900, stack->Cols(), 400 + i * 900}, TCell{U'x', 2, 3});
    }
    stack->SetActive(layers - 1);
    return stack;
}

// One cell a step, scattered over the whole picture so no cache stays warm.
template <typename Write>
void Walk(benchmark::State& state, int cols, int rows, Write write)
{
    long long i = 0;
    for (auto _ : state) {
        ++i;
        write(static_cast<int>(i * 7919 % cols) + 1, static_cast<int>(i * 104729 % rows) + 1);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_LayerPaintStep(benchmark::State& state)
{
    const auto stack = MakeStack(static_cast<int>(state.range(0)));
    long long told = 0;
    stack->OnCompositeChanged = [&](const TGridRect&) { ++told; };
    TPicture& top = stack->ActiveCells();
    const TCell cell = state.range(1) == 0 ? Paint : stack->EraseCell(stack->Active());
    Walk(state, stack->Cols(), stack->Rows(), [&](int col, int row) { top.Set(col, row, cell); });
    benchmark::DoNotOptimize(told);
    state.counters["layers"] = static_cast<double>(stack->Count());
}
BENCHMARK(BM_LayerPaintStep)->ArgNames({"layers", "erase"})->Args({1, 0})->Args({10, 0})->Args({10, 1});

void BM_PlainPictureSet(benchmark::State& state)
{
    TPicture picture = BenchPictures::HalfBlocks(false, false);
    Walk(state, picture.Cols(), picture.Rows(), [&](int col, int row) { picture.Set(col, row, Paint); });
}
BENCHMARK(BM_PlainPictureSet);

// Bytes of an empty layer of the largest picture, and per cell of a layer
// whose every cell is written.
void BM_LayerMemory(benchmark::State& state)
{
    TLayerStack stack(TPicture::MaxCols, TPicture::MaxRows);
    std::size_t empty = 0;
    std::size_t perCell = 0;
    for (auto _ : state) {
        const auto layer = stack.NewLayer("Vuoto");
        empty = sizeof(TLayer) + layer->Cells.Bytes();
        layer->Cells.Fill({1, 1, 1000, 1000}, Paint);
        perCell = layer->Cells.Bytes() / (1000 * 1000);
        benchmark::DoNotOptimize(layer);
    }
    state.counters["empty_layer_bytes"] = static_cast<double>(empty);
    state.counters["bytes_per_cell"] = static_cast<double>(perCell);
}
BENCHMARK(BM_LayerMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
