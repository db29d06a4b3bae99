// Reading and writing pictures, beside the least any reader must do with the
// same bytes: read each byte once and write one byte per cell. Every figure
// counts the bytes of the coded document, so the MB/s compare directly.
// Argument 0 is the worst-case 100 x 100 picture of letters (a colour change
// at every cell), 1 the same drawn with UTF-8 block characters, 2 the
// 226 x 9,589 half-block picture with rows of 30 to 226 cells (2.8 MB, the
// size of the real file of that size), 3 the same with every row 226 cells
// long (6.7 MB).

#include "BenchPictures.h"
#include "ColorMap.h"
#include "DocumentFile.h"
#include "PictureDecoder.h"
#include "RowWriter.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

struct TSample {
    TPicture Picture;
    std::string File;               // as written, CR LF
    std::vector<std::string> Lines; // the coded rows, without line ends
    ETextEncoding Encoding = ETextEncoding::Utf8;
};

TSample MakeSample(TPicture picture)
{
    TSample s{std::move(picture), {}, {}, ETextEncoding::Utf8};
    s.File = BenchPictures::FileOf(s.Picture);
    s.Encoding = GuessEncoding(s.File);
    for (int r = 1; r <= s.Picture.Rows(); ++r) {
        std::vector<TCell> cells;
        for (int c = 1; c <= s.Picture.Cols(); ++c)
            cells.push_back(s.Picture.At(c, r));
        s.Lines.push_back(EncodeRow(cells));
    }
    return s;
}

const TSample& Sample(const benchmark::State& state)
{
    static const TSample samples[] = {
        MakeSample(BenchPictures::WorstCase(false)),
        MakeSample(BenchPictures::WorstCase(true)),
        MakeSample(BenchPictures::HalfBlocks(false, true)),
        MakeSample(BenchPictures::HalfBlocks(false, false)),
    };
    return samples[state.range(0)];
}

// Reads a string in place, as a file stream reads its buffer.
class TMemoryBuf : public std::streambuf {
public:
    explicit TMemoryBuf(const std::string& bytes)
    {
        char* p = const_cast<char*>(bytes.data());
        setg(p, p, p + bytes.size());
    }
};

void Counters(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

// The ceiling: each byte of the file read once, one byte written per cell.
void BM_ByteScan(benchmark::State& state)
{
    const TSample& s = Sample(state);
    std::vector<unsigned char> cells(s.File.size());
    for (auto _ : state) {
        std::size_t k = 0;
        for (char ch : s.File) {
            if (static_cast<unsigned char>(ch) >= 'A')
                cells[k++] = static_cast<unsigned char>(ch);
        }
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(k);
        benchmark::ClobberMemory();
    }
    Counters(state, s.File.size());
}
BENCHMARK(BM_ByteScan)->DenseRange(0, 3);

// An open: the file's bytes into a picture, line framing included.
void BM_ReadDocument(benchmark::State& state)
{
    const TSample& s = Sample(state);
    TPicture picture;
    for (auto _ : state) {
        TMemoryBuf buf(s.File);
        std::istream in(&buf);
        const TReadResult result = ReadDocument(in, picture, {}, s.Encoding);
        benchmark::DoNotOptimize(result.Lines);
    }
    Counters(state, s.File.size());
    const double cells = static_cast<double>(picture.Cols()) * picture.Rows();
    state.counters["picture_bytes"] = static_cast<double>(picture.Bytes());
    state.counters["bytes_per_cell"] = static_cast<double>(picture.Bytes()) / cells;
}
BENCHMARK(BM_ReadDocument)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The decoder alone, line by line.
void BM_DecodeRows(benchmark::State& state)
{
    const TSample& s = Sample(state);
    TPictureDecoder decoder(TPicture::MaxCols, s.Encoding);
    for (auto _ : state) {
        for (const std::string& line : s.Lines) {
            decoder.Start();
            decoder.Feed(line);
            decoder.Finish();
            benchmark::DoNotOptimize(decoder.Cells().data());
        }
    }
    Counters(state, s.File.size());
}
BENCHMARK(BM_DecodeRows)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// A save: the picture into a string stream.
void BM_WriteDocument(benchmark::State& state)
{
    const TSample& s = Sample(state);
    for (auto _ : state) {
        std::ostringstream out;
        WriteDocument(out, s.Picture, s.Encoding);
        benchmark::DoNotOptimize(out.tellp());
    }
    Counters(state, s.File.size());
}
BENCHMARK(BM_WriteDocument)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The row writer alone, on rows of cells at hand.
void BM_EncodeRows(benchmark::State& state)
{
    const TSample& s = Sample(state);
    std::vector<std::vector<TCell>> rows;
    for (int r = 1; r <= s.Picture.Rows(); ++r)
        rows.emplace_back(s.Picture.StoredRow(r).begin(), s.Picture.StoredRow(r).end());
    std::string line;
    for (auto _ : state) {
        for (const auto& row : rows) {
            line.clear();
            EncodeRow(row, line);
            benchmark::DoNotOptimize(line.data());
        }
    }
    Counters(state, s.File.size());
}
BENCHMARK(BM_EncodeRows)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Opening a file far larger than the largest picture: a single line of 64 MB
// with a colour code before every character; only the first 1,000 cells are kept.
void BM_ReadHugeLine(benchmark::State& state)
{
    std::string file;
    const std::string item = "\x03" "12,5x";
    while (file.size() < (64u << 20))
        file += item;
    TPicture picture;
    for (auto _ : state) {
        TMemoryBuf buf(file);
        std::istream in(&buf);
        const TReadResult result = ReadDocument(in, picture);
        benchmark::DoNotOptimize(result.Longest);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadHugeLine)->Unit(benchmark::kMillisecond);

// The line codec of the colour map (16 colours, both numbers always; its
// decoding is the picture decoder's, taken to the 16 colours), on the
// worst-case picture in the sixteen colours: 0 letters, 1 blocks.
struct TLegacy {
    std::vector<std::string> Texts; // row texts (UTF-8)
    TIRCColorMap Colors{100, 100};
    std::vector<std::string> Lines;
    std::size_t Bytes = 0;
};

TLegacy MakeLegacy(bool blocks)
{
    const TPicture picture = BenchPictures::WorstCase(blocks, true);
    TLegacy l;
    for (int r = 1; r <= 100; ++r) {
        std::string text;
        for (int c = 1; c <= 100; ++c) {
            const TCell cell = picture.At(c, r);
            AppendUtf8(text, cell.Char);
            l.Colors.SetPair(c, r, static_cast<unsigned char>(cell.Font * 16 + cell.Back));
        }
        l.Texts.push_back(text);
        l.Lines.push_back(l.Colors.EncodeLine(text, r));
        l.Bytes += l.Lines.back().size();
    }
    return l;
}

const TLegacy& Legacy(const benchmark::State& state)
{
    static const TLegacy letters = MakeLegacy(false);
    static const TLegacy blocks = MakeLegacy(true);
    return state.range(0) == 0 ? letters : blocks;
}

void BM_LegacyDecodeLine(benchmark::State& state)
{
    const TLegacy& l = Legacy(state);
    TIRCColorMap colors(100, 100);
    for (auto _ : state) {
        for (int r = 1; r <= 100; ++r) {
            std::string plain = colors.DecodeLine(l.Lines[static_cast<std::size_t>(r - 1)], r);
            benchmark::DoNotOptimize(plain.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * l.Bytes));
}
BENCHMARK(BM_LegacyDecodeLine)->Arg(0)->Arg(1);

void BM_LegacyEncodeLine(benchmark::State& state)
{
    const TLegacy& l = Legacy(state);
    for (auto _ : state) {
        for (int r = 1; r <= 100; ++r) {
            std::string line = l.Colors.EncodeLine(l.Texts[static_cast<std::size_t>(r - 1)], r);
            benchmark::DoNotOptimize(line.data());
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * l.Bytes));
}
BENCHMARK(BM_LegacyEncodeLine)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
