// The flood fill over whole pictures: the largest (1,000 x 30,000) and one of
// 226 x 9,589 cells, every cell equal (one span a row), and the same sizes
// as a comb of upright teeth, so the area is one long snake of short spans.
// Each run fills the area with the other of two paints, so every run fills
// all of it, recording the undo step as the tool does. Counters: cells
// filled, the undo step's runs and bytes, and the picture's own bytes.

#include "Picture.h"
#include "tools/FloodFill.h"

#include <benchmark/benchmark.h>

namespace {

constexpr TCell Teeth{U'#', 2, 2};

TPicture MakePicture(int cols, int rows, bool comb)
{
    TPicture picture(cols, rows);
    picture.Fill(picture.Bounds(), {U' ', 1, 0});
    if (comb) {
        // Teeth in every other column, hanging from the top and rising from
        // the bottom in turn, leaving one cell free at the other end.
        for (int col = 2; col < cols; col += 2) {
            const bool fromTop = col % 4 == 0;
            picture.Fill({col, fromTop ? 1 : 2, col, fromTop ? rows - 1 : rows}, Teeth);
        }
    }
    return picture;
}

void BM_FloodFill(benchmark::State& state)
{
    const int cols = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    TPicture picture = MakePicture(cols, rows, state.range(2) != 0);
    const TCellPaint paints[2] = {TCellPaint::Whole({U'x', 4, 8}), TCellPaint::Whole({U' ', 1, 0})};
    std::size_t cells = 0, runs = 0, bytes = 0;
    int turn = 0;
    for (auto _ : state) {
        TCellRecord record;
        cells = FloodFill(picture, {1, 1}, paints[turn], TFillMatch::WholeCell, record);
        turn = 1 - turn;
        runs = record.Runs();
        bytes = record.Bytes();
        benchmark::DoNotOptimize(record);
    }
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["undo_runs"] = static_cast<double>(runs);
    state.counters["undo_bytes"] = static_cast<double>(bytes);
    state.counters["picture_bytes"] = static_cast<double>(picture.Bytes());
}
BENCHMARK(BM_FloodFill)
    ->ArgNames({"cols", "rows", "comb"})
    ->Args({1000, 30000, 0})
    ->Args({226, 9589, 0})
    ->Args({1000, 30000, 1})
    ->Args({226, 9589, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
