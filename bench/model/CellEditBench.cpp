// One undo step of the largest kind: a fill of a whole picture. Recording it
// (the whole picture watched as a block, filled, taken again), undoing it and
// redoing it, each timed alone, and the memory it keeps (counter "bytes").
// Argument 0 is a 100 x 100 picture, 2 the 226 x 9,589 half-block picture
// with rows of 30 to 226 cells, 3 the same with full rows.

#include "BenchPictures.h"
#include "CellEdit.h"

#include <benchmark/benchmark.h>

namespace {

TPicture MakePicture(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0:
        return BenchPictures::WorstCase(false);
    case 2:
        return BenchPictures::HalfBlocks(false, true);
    default:
        return BenchPictures::HalfBlocks(false, false);
    }
}

const TCell FillA{U'#', 4, 8};
const TCell FillB{U'\u2588', 52, DefaultColor};

void Record(TCellEdit& edit, TPicture& picture, const TCell& cell)
{
    edit.Watch(picture, picture.Bounds());
    picture.Fill(picture.Bounds(), cell);
    edit.Finish(picture);
}

void BM_RecordFullFill(benchmark::State& state)
{
    TPicture picture = MakePicture(state);
    std::size_t bytes = 0;
    bool odd = false;
    for (auto _ : state) {
        TCellEdit edit;
        odd = !odd;
        Record(edit, picture, odd ? FillA : FillB);
        bytes = edit.Bytes();
        benchmark::DoNotOptimize(edit);
        state.PauseTiming(); // the record is dropped outside the figure
        edit = TCellEdit();
        state.ResumeTiming();
    }
    const double cells = static_cast<double>(picture.Cols()) * picture.Rows();
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["cells"] = cells;
    state.counters["bytes_per_cell"] = static_cast<double>(bytes) / cells;
}
BENCHMARK(BM_RecordFullFill)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_UndoFullFill(benchmark::State& state)
{
    TPicture picture = MakePicture(state);
    TCellEdit edit;
    Record(edit, picture, FillA);
    for (auto _ : state) {
        edit.Undo(picture);
        state.PauseTiming();
        edit.Redo(picture);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoFullFill)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RedoFullFill(benchmark::State& state)
{
    TPicture picture = MakePicture(state);
    TCellEdit edit;
    Record(edit, picture, FillA);
    for (auto _ : state) {
        state.PauseTiming();
        edit.Undo(picture);
        state.ResumeTiming();
        edit.Redo(picture);
    }
}
BENCHMARK(BM_RedoFullFill)->Arg(0)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
