// The drawing tools driven as the editor drives them, on cells and on
// half-block pixels: a brush stroke across the picture and a fill of all of
// it, each run in the other of two colours so every run changes every cell
// it reaches. Argument 0 addresses cells, 1 pixels. The yardstick writes the
// same cells straight into the picture.

#include "Picture.h"
#include "Pixels.h"
#include "tools/BrushTool.h"
#include "tools/FillTool.h"
#include "tools/PixelAddressing.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Cols = 226;
constexpr int Rows = 200;

const TAddressing& AddressingOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? CellAddressing() : PixelAddressing();
}

// Rows of the picture (cells) or twice as many (pixels).
int Height(const benchmark::State& state)
{
    return state.range(0) == 0 ? Rows : 2 * Rows;
}

TPicture Blank()
{
    TPicture picture(Cols, Rows);
    picture.Fill(picture.Bounds(), {U' ', 1, 0});
    return picture;
}

// A 3 x 3 brush along every row's diagonal, pressed, dragged and released.
void BM_BrushStroke(benchmark::State& state)
{
    TPicture picture = Blank();
    TToolContext context(picture);
    context.BrushWidth = context.BrushHeight = 3;
    context.OnStep = [](std::string_view, TCellRecord step) { benchmark::DoNotOptimize(step); };
    const int height = Height(state);
    int turn = 0;
    for (auto _ : state) {
        context.Current = {U'\u2588', static_cast<std::uint8_t>(turn++ % 2 ? 4 : 12), 0};
        TBrushTool brush(context, AddressingOf(state));
        brush.Press({1, 1});
        for (int y = 1; y <= height; y += 2)
            brush.Move({1 + (y * (Cols - 1)) / height, y});
        brush.Release({Cols, height});
    }
}
BENCHMARK(BM_BrushStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A fill of the whole picture.
void BM_ToolFill(benchmark::State& state)
{
    TPicture picture = Blank();
    TToolContext context(picture);
    context.OnStep = [](std::string_view, TCellRecord step) { benchmark::DoNotOptimize(step); };
    int turn = 0;
    for (auto _ : state) {
        context.Current = {U' ', static_cast<std::uint8_t>(turn % 2 ? 4 : 12),
                           static_cast<std::uint8_t>(turn % 2 ? 4 : 12)};
        ++turn;
        TFillTool fill(context, AddressingOf(state));
        fill.Press({1, 1});
        fill.Release({1, 1});
    }
}
BENCHMARK(BM_ToolFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The yardstick: every cell of the picture written once, straight.
void BM_ToolFillYardstickSet(benchmark::State& state)
{
    TPicture picture = Blank();
    int turn = 0;
    for (auto _ : state) {
        const TCell cell{U' ', static_cast<std::uint8_t>(turn % 2 ? 4 : 12), 0};
        ++turn;
        for (int row = 1; row <= Rows; ++row)
            for (int col = 1; col <= Cols; ++col)
                picture.Set(col, row, cell);
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_ToolFillYardstickSet)->Unit(benchmark::kMillisecond);

} // namespace
