// Importing a large image: a 4,000 x 3,000 photo-like picture made in code,
// at 200 cells with dithering (the import) and at 80 cells; what the import
// dialog does for its previews (a reduced copy once, then previews from it);
// and the scaling pass alone over growing parts of the image, to show its
// time follows the input's size.

#include "ImageImport.h"
#include "TestImages.h"

#include <benchmark/benchmark.h>

namespace {

const TGeneratedImage& LargeImage()
{
    static const TGeneratedImage image = PhotoImage(4000, 3000);
    return image;
}

void BM_Import(benchmark::State& state)
{
    TImageImportOptions options;
    options.Width = static_cast<int>(state.range(0));
    options.Colors = static_cast<int>(state.range(1));
    options.Dither = state.range(2) ? EDither::FloydSteinberg : EDither::None;
    const TImageView view = LargeImage().View();
    for (auto _ : state) {
        TPicture picture = ImageToPicture(view, options);
        benchmark::DoNotOptimize(picture);
    }
    state.SetItemsProcessed(state.iterations() * view.Width * view.Height);
}
BENCHMARK(BM_Import)
    ->ArgNames({"cells", "colours", "dither"})
    ->Args({200, 16, 1})
    ->Args({200, 99, 1})
    ->Args({80, 16, 0})
    ->Args({80, 99, 1})
    ->Args({1000, 99, 1})
    ->Unit(benchmark::kMillisecond);

// What the import dialog does with the large image: once, a copy reduced to
// about a million pixels (as the dialog keeps it); then at every change of a
// setting, the preview from that copy at 80 cells.
const TGeneratedImage& PreviewCopy()
{
    static const TGeneratedImage image = PhotoImage(1155, 866);
    return image;
}

void BM_ReduceForPreview(benchmark::State& state)
{
    const TImageView view = LargeImage().View();
    std::vector<TLinearPixel> row(1155);
    for (auto _ : state) {
        TImageScaler scaler(view, 1155, 866);
        for (int y = 0; y < scaler.Height(); ++y)
            scaler.Row(y, row.data());
        benchmark::DoNotOptimize(row.data());
    }
}
BENCHMARK(BM_ReduceForPreview)->Unit(benchmark::kMillisecond);

void BM_Preview(benchmark::State& state)
{
    TImageImportOptions options;
    options.Width = 80;
    options.Colors = static_cast<int>(state.range(0));
    options.Dither = state.range(1) ? EDither::FloydSteinberg : EDither::None;
    const TImageView view = PreviewCopy().View();
    for (auto _ : state) {
        TPixelImage pixels = ImageToPixels(view, options);
        benchmark::DoNotOptimize(pixels);
    }
}
BENCHMARK(BM_Preview)->ArgNames({"colours", "dither"})->Args({16, 0})->Args({99, 1})->Unit(benchmark::kMillisecond);

// The top-left part of the large image, side times its height over its width.
void BM_Scale(benchmark::State& state)
{
    const TGeneratedImage& image = LargeImage();
    const int width = static_cast<int>(state.range(0));
    const TImageView view{image.Rgba.data(), width, width * 3 / 4, std::ptrdiff_t{4} * image.Width};
    std::vector<TLinearPixel> row(200);
    for (auto _ : state) {
        TImageScaler scaler(view, 200, 150);
        for (int y = 0; y < scaler.Height(); ++y)
            scaler.Row(y, row.data());
        benchmark::DoNotOptimize(row.data());
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(view.Width) * view.Height);
    state.SetItemsProcessed(state.iterations() * view.Width * view.Height);
}
BENCHMARK(BM_Scale)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
