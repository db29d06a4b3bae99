// One undo step of the largest kind: a fill of the whole 100 x 100 picture.
// Recording it (every cell watched, written, compared), undoing and redoing
// it, and the memory it keeps (counter "bytes").

#include "CellEdit.h"
#include "CellTable.h"
#include "ColorMap.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Size = 100;
constexpr TGridRect Picture{1, 1, Size, Size};

void Fill(TCellTable& cells, TIRCColorMap& colors, const char* text, unsigned char pair)
{
    for (int r = 1; r <= Size; ++r)
        for (int c = 1; c <= Size; ++c) {
            cells.SetCell(c, r, text);
            colors.SetPair(c, r, pair);
        }
}

void BM_RecordFullFill(benchmark::State& state)
{
    TCellTable cells;
    TIRCColorMap colors(Size, Size);
    std::size_t bytes = 0;
    bool odd = false;
    for (auto _ : state) {
        TCellEdit edit;
        edit.Watch(cells, colors, Picture);
        odd = !odd;
        Fill(cells, colors, odd ? "#" : "*", odd ? 0x48 : 0x1C);
        edit.Finish(cells, colors);
        bytes = edit.Bytes();
        benchmark::DoNotOptimize(edit);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["cells"] = Size * Size;
}
BENCHMARK(BM_RecordFullFill)->Unit(benchmark::kMillisecond);

void BM_UndoRedoFullFill(benchmark::State& state)
{
    TCellTable cells;
    TIRCColorMap colors(Size, Size);
    TCellEdit edit;
    edit.Watch(cells, colors, Picture);
    Fill(cells, colors, "#", 0x48);
    edit.Finish(cells, colors);
    for (auto _ : state) {
        edit.Undo(cells, colors);
        edit.Redo(cells, colors);
    }
}
BENCHMARK(BM_UndoRedoFullFill)->Unit(benchmark::kMillisecond);

} // namespace
