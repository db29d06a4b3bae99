// The line codec on a worst-case picture (100 x 100, a colour change at every
// cell), beside the least any codec must do with the same bytes: read each
// byte once and write one byte per cell. Every figure counts the bytes of the
// coded document, so the MB/s compare directly. Argument 0 is a picture of
// ASCII letters (a Windows-1252 file), 1 the same picture drawn with UTF-8
// block characters (three bytes each).

#include "ColorMap.h"
#include "DocumentFile.h"
#include "GridAccess.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Size = 100;

struct TPicture {
    std::vector<std::vector<std::string>> Cells; // one character per cell
    std::vector<std::string> Texts; // row texts (UTF-8)
    TIRCColorMap Colors{Size, Size};
    std::vector<std::string> Lines; // the coded rows
    std::size_t Bytes = 0;          // of the coded rows, without line ends
    ETextEncoding Encoding = ETextEncoding::Ansi;
};

TPicture MakePicture(bool blocks)
{
    const std::vector<std::string> symbols = {"\u2580", "\u2584", "\u2588", "\u2591", "\u2592", "\u2593"};
    TPicture p;
    p.Encoding = blocks ? ETextEncoding::Utf8 : ETextEncoding::Ansi;
    for (int r = 1; r <= Size; ++r) {
        std::string text;
        std::vector<std::string> cells;
        for (int c = 1; c <= Size; ++c) {
            cells.push_back(blocks ? symbols[static_cast<std::size_t>(c + r) % symbols.size()]
                                   : std::string(1, static_cast<char>('A' + (c + r) % 26)));
            text += cells.back();
                // Every cell differs from its left neighbour, with one- and two-digit numbers.
                p.Colors.SetPair(c, r, static_cast<unsigned char>((c * 37 + r * 11) % 256));
                if (c > 1 && p.Colors.GetPair(c, r) == p.Colors.GetPair(c - 1, r))
                    p.Colors.SetPair(c, r, static_cast<unsigned char>(p.Colors.GetPair(c, r) + 1));
        }
        p.Cells.push_back(cells);
        p.Texts.push_back(text);
        p.Lines.push_back(p.Colors.EncodeLine(text, r));
        p.Bytes += p.Lines.back().size();
    }
    return p;
}

const TPicture& Picture(const benchmark::State& state)
{
    static const TPicture letters = MakePicture(false);
    static const TPicture blocks = MakePicture(true);
    return state.range(0) == 0 ? letters : blocks;
}

// The ceiling: each coded byte read once, one byte written per cell.
void BM_ByteScan(benchmark::State& state)
{
    const TPicture& p = Picture(state);
    std::vector<unsigned char> cells(Size * Size);
    for (auto _ : state) {
        std::size_t k = 0;
        for (const std::string& line : p.Lines) {
            for (char ch : line) {
                if (static_cast<unsigned char>(ch) >= 'A' && k < cells.size())
                    cells[k++] = static_cast<unsigned char>(ch);
            }
        }
        benchmark::DoNotOptimize(cells.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.Bytes));
}
BENCHMARK(BM_ByteScan)->Arg(0)->Arg(1);

void BM_DecodeLine(benchmark::State& state)
{
    const TPicture& p = Picture(state);
    TIRCColorMap colors(Size, Size);
    for (auto _ : state) {
        for (int r = 1; r <= Size; ++r) {
            std::string plain = colors.DecodeLine(p.Lines[r - 1], r, p.Encoding);
            benchmark::DoNotOptimize(plain.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.Bytes));
}
BENCHMARK(BM_DecodeLine)->Arg(0)->Arg(1);

void BM_EncodeLine(benchmark::State& state)
{
    const TPicture& p = Picture(state);
    for (auto _ : state) {
        for (int r = 1; r <= Size; ++r) {
            std::string line = p.Colors.EncodeLine(p.Texts[r - 1], r);
            benchmark::DoNotOptimize(line.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.Bytes));
}
BENCHMARK(BM_EncodeLine)->Arg(0)->Arg(1);

// A grid of one-byte cells for the end-to-end figures.
class TPictureGrid : public TGridAccess {
public:
    explicit TPictureGrid(const TPicture& p) : FPicture(p) {}
    std::string Cell(int col, int row) const override
    {
        return FPicture.Cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
    }
    void SetCell(int, int, const std::string&) override {}
    TGridRect Selection() const override { return {}; }

private:
    const TPicture& FPicture;
};

void BM_WriteDocument(benchmark::State& state)
{
    const TPicture& p = Picture(state);
    const TPictureGrid grid(p);
    for (auto _ : state) {
        std::ostringstream out;
        WriteDocument(out, grid, Size, Size, p.Colors, p.Encoding);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.Bytes));
}
BENCHMARK(BM_WriteDocument)->Arg(0)->Arg(1);

void BM_ReadDocument(benchmark::State& state)
{
    const TPicture& p = Picture(state);
    std::string file;
    for (const std::string& line : p.Lines)
        file += line + "\r\n";
    std::vector<std::string> rows(Size);
    for (auto _ : state) {
        std::istringstream in(file);
        TIRCColorMap colors(Size, Size);
        ReadDocument(in, colors, [&](int r, const std::string& plain) {
            rows[static_cast<std::size_t>(r - 1)].assign(plain);
        }, {}, p.Encoding);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.Bytes));
}
BENCHMARK(BM_ReadDocument)->Arg(0)->Arg(1);

// Opening a file far larger than the grid: a single line of 64 MB with a
// colour code before every character; only the first 100 cells are kept.
void BM_ReadHugeLine(benchmark::State& state)
{
    std::string file;
    const std::string item = "\x03" "12,5x";
    while (file.size() < (64u << 20))
        file += item;
    for (auto _ : state) {
        std::istringstream in(file);
        TIRCColorMap colors(Size, Size);
        const TReadResult result = ReadDocument(in, colors, [](int, const std::string&) {});
        benchmark::DoNotOptimize(result.Longest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadHugeLine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
