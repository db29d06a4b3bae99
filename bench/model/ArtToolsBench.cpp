// The artist's tools on large blocks, each beside a yardstick of the same run:
// - a 1,000 x 1,000 block turned a quarter in place as the editor does it:
//   the cells move four at a time where they are (characters turned too)
//   and the undo record keeps none (undo turns them back); and a
//   1,000 x 500 block turned to 500 x 1,000, which reads from a copy and
//   records only the 500 x 500 cells the turned block covers outside the
//   block; beside copying a 1,000 x 1,000 block out and back;
// - a gradient's preview over 200 x 100 cells (every cell's look at a new
//   pointer position), beside reading the same cells from a picture;
// - a 50 x 50 brush made of cells stamped once a step along a stroke, with
//   the step's undo record, beside filling the same block with one cell.

#include "CellEdit.h"
#include "Picture.h"
#include "tools/BlockTurn.h"
#include "tools/BrushStamp.h"
#include "tools/Gradient.h"

#include <benchmark/benchmark.h>

namespace {

// A picture of box drawing and half blocks in changing colours.
TPicture Busy(int cols, int rows)
{
    static constexpr char32_t Chars[] = {U'▀', U'▄', U'┌', U'─', U'╗', U'▚', U'a', U' '};
    TPicture picture(cols, rows);
    for (int row = 1; row <= rows; ++row) {
        TCell* cells = picture.RowForWrite(row, cols);
        for (int col = 0; col < cols; ++col)
            cells[col] = {Chars[(col + row) % 8], static_cast<std::uint8_t>(col % 16),
                          static_cast<std::uint8_t>(row % 16)};
    }
    return picture;
}

// A block 1,000 cells wide and state.range(0) rows tall turned a quarter.
void BM_TurnBlock(benchmark::State& state)
{
    TPicture picture = Busy(1000, 1000);
    const TGridRect from{1, 1, 1000, static_cast<int>(state.range(0))};
    for (auto _ : state) {
        TCellEdit edit;
        edit.TurnAround(picture, from, ETurn::RotateRight, BlankCell);
        edit.Finish(picture);
        benchmark::DoNotOptimize(edit);
    }
    state.counters["cells"] = 1000.0 * static_cast<double>(state.range(0));
}
BENCHMARK(BM_TurnBlock)->ArgName("rows")->Arg(1000)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_TurnBlockYardstickCopyBack(benchmark::State& state)
{
    TPicture picture = Busy(1000, 1000);
    const TGridRect all = picture.Bounds();
    for (auto _ : state) {
        const TPicture copy = picture.Copy(all);
        picture.Paste(copy, 1, 1);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_TurnBlockYardstickCopyBack)->Unit(benchmark::kMillisecond);

void BM_GradientPreview(benchmark::State& state)
{
    TGradient gradient(4, 12, state.range(0) ? EGradientDither::HalfBlocks : EGradientDither::Shades);
    int end = 1;
    for (auto _ : state) {
        // One pointer move: the line's new end, then every cell as the view asks for it.
        end = end % 200 + 1;
        gradient.SetLine({1, 1}, {end, 100});
        for (int row = 1; row <= 100; ++row)
            for (int col = 1; col <= 200; ++col)
                benchmark::DoNotOptimize(gradient.CellAt(col, row));
    }
}
BENCHMARK(BM_GradientPreview)->ArgName("half_blocks")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GradientPreviewYardstickRead(benchmark::State& state)
{
    const TPicture picture = Busy(200, 100);
    for (auto _ : state)
        for (int row = 1; row <= 100; ++row)
            for (int col = 1; col <= 200; ++col)
                benchmark::DoNotOptimize(picture.At(col, row));
}
BENCHMARK(BM_GradientPreviewYardstickRead)->Unit(benchmark::kMicrosecond);

void BM_StampStroke(benchmark::State& state)
{
    TPicture brush = Busy(50, 50);
    // A brush with holes: every fourth cell transparent.
    for (int row = 1; row <= 50; ++row)
        for (int col = (row % 4) + 1; col <= 50; col += 4)
            brush.Set(col, row, brush.Blank());
    TPicture picture = Busy(400, 200);
    int step = 0;
    for (auto _ : state) {
        // One step of a diagonal stroke: the undo record watches the block, then the stamp.
        const TCellPos at{30 + step % 340, 30 + step % 140};
        ++step;
        const TGridRect rect = BlockStampRect(brush, at);
        TCellEdit edit;
        edit.Watch(picture, rect);
        StampBlock(picture, brush, at);
        edit.Finish(picture);
        benchmark::DoNotOptimize(edit);
    }
}
BENCHMARK(BM_StampStroke)->Unit(benchmark::kMicrosecond);

void BM_StampStrokeYardstickFill(benchmark::State& state)
{
    TPicture picture = Busy(400, 200);
    int step = 0;
    for (auto _ : state) {
        const TCellPos at{30 + step % 340, 30 + step % 140};
        ++step;
        picture.Fill({at.Col - 24, at.Row - 24, at.Col + 25, at.Row + 25}, {U'#', 4, 5});
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_StampStrokeYardstickFill)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
