// Reading and writing ANSI art: a 1 MB .ans file (the first rows of the
// half-block picture in the sixteen colours, bright backgrounds by blink,
// CP437 characters and a SAUCE record), beside a plain scan of its bytes.

#include "BenchPictures.h"
#include "formats/AnsiReader.h"
#include "formats/AnsiWriter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t FileSize = 1 << 20;

struct TAnsiSample {
    TPicture Picture;
    std::string File;
};

// As many rows of the half-block picture as make a file of about 1 MB.
const TAnsiSample& Sample()
{
    static const TAnsiSample sample = [] {
        const TPicture whole = BenchPictures::HalfBlocks(true, false);
        const std::size_t perRow = WriteAnsi(whole, {}).Bytes.size() / static_cast<std::size_t>(whole.Rows());
        const int rows = static_cast<int>(FileSize / perRow);
        TAnsiSample s{whole.Copy({1, 1, whole.Cols(), rows}), {}};
        s.File = WriteAnsi(s.Picture, {}).Bytes;
        return s;
    }();
    return sample;
}

void Counters(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The yardstick: each byte read once, escapes told from characters, one
// byte written per character.
void BM_AnsiByteScan(benchmark::State& state)
{
    const std::string& file = Sample().File;
    std::string cells(file.size(), '\0');
    for (auto _ : state) {
        std::size_t k = 0;
        for (const char ch : file)
            if (ch != '\x1B')
                cells[k++] = ch;
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(k);
        benchmark::ClobberMemory();
    }
    Counters(state, file.size());
}
BENCHMARK(BM_AnsiByteScan)->Unit(benchmark::kMillisecond);

void BM_AnsiRead(benchmark::State& state)
{
    const std::string& file = Sample().File;
    for (auto _ : state) {
        TAnsiReadResult read = ReadAnsi(file);
        benchmark::DoNotOptimize(read.Picture.Rows());
    }
    Counters(state, file.size());
    state.counters["cells"] = static_cast<double>(Sample().Picture.Cols()) * Sample().Picture.Rows();
}
BENCHMARK(BM_AnsiRead)->Unit(benchmark::kMillisecond);

void BM_AnsiWrite(benchmark::State& state)
{
    const TAnsiSample& sample = Sample();
    for (auto _ : state) {
        TAnsiWriteResult written = WriteAnsi(sample.Picture, {});
        benchmark::DoNotOptimize(written.Bytes.data());
    }
    Counters(state, sample.File.size());
}
BENCHMARK(BM_AnsiWrite)->Unit(benchmark::kMillisecond);

} // namespace
