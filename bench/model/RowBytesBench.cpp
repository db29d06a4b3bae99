// Bytes per row written by the short-code writer (EncodeRow) beside the
// colour map's form (TIRCColorMap::EncodeLine: both numbers at every
// change, black on white where the picture has the default colours, every
// cell up to the picture's width), on pictures in the sixteen colours that
// both can write: 0 the worst case (a change of both colours at every cell),
// 1 the half-block art (full rows), 2 text art. The figures are counters
// ("short_avg", "short_max", "old_avg", "old_max"); the time is the short writer's.

#include "BenchPictures.h"
#include "ColorMap.h"
#include "RowWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

TPicture MakePicture(const benchmark::State& state)
{
    switch (state.range(0)) {
    case 0:
        return BenchPictures::WorstCase(false, true);
    case 1:
        return BenchPictures::HalfBlocks(true, false);
    default:
        return BenchPictures::TextArt();
    }
}

std::size_t OldRowBytes(const TPicture& picture, int row)
{
    TIRCColorMap colors(static_cast<unsigned char>(picture.Cols()), 1);
    std::string text;
    for (int c = 1; c <= picture.Cols(); ++c) {
        const TCell cell = picture.At(c, row);
        AppendUtf8(text, cell.Char == 0 ? U' ' : cell.Char);
        const int font = cell.Font == DefaultColor ? 1 : cell.Font;
        const int back = cell.Back == DefaultColor ? 0 : cell.Back;
        colors.SetPair(c, 1, static_cast<unsigned char>(font * 16 + back));
    }
    return colors.EncodeLine(text, 1).size();
}

void BM_RowBytes(benchmark::State& state)
{
    const TPicture picture = MakePicture(state);
    std::vector<std::vector<TCell>> rows;
    for (int r = 1; r <= picture.Rows(); ++r) {
        rows.emplace_back();
        for (int c = 1; c <= picture.Cols(); ++c)
            rows.back().push_back(picture.At(c, r));
    }
    std::size_t shortTotal = 0, shortMax = 0, oldTotal = 0, oldMax = 0;
    for (int r = 1; r <= picture.Rows(); ++r) {
        const std::size_t now = EncodeRow(rows[static_cast<std::size_t>(r - 1)]).size();
        const std::size_t before = OldRowBytes(picture, r);
        shortTotal += now;
        shortMax = std::max(shortMax, now);
        oldTotal += before;
        oldMax = std::max(oldMax, before);
    }
    std::string line;
    for (auto _ : state) {
        for (const auto& row : rows) {
            line.clear();
            EncodeRow(row, line);
            benchmark::DoNotOptimize(line.data());
        }
    }
    const double count = picture.Rows();
    state.counters["cols"] = picture.Cols();
    state.counters["short_avg"] = static_cast<double>(shortTotal) / count;
    state.counters["short_max"] = static_cast<double>(shortMax);
    state.counters["old_avg"] = static_cast<double>(oldTotal) / count;
    state.counters["old_max"] = static_cast<double>(oldMax);
}
BENCHMARK(BM_RowBytes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
