#include "BenchPictures.h"

#include "DocumentFile.h"

#include <cmath>
#include <cstdint>
#include <sstream>

namespace BenchPictures {

TPicture WorstCase(bool blocks, bool sixteen)
{
    const char32_t symbols[] = {U'\u2580', U'\u2584', U'\u2588', U'\u2591', U'\u2592', U'\u2593'};
    const unsigned colors = sixteen ? 16 : 100; // 99 stands for the default
    TPicture picture(100, 100);
    for (int r = 1; r <= 100; ++r) {
        TCell previous{};
        for (int c = 1; c <= 100; ++c) {
            TCell cell;
            cell.Char = blocks ? symbols[(c + r) % 6] : static_cast<char32_t>('A' + (c + r) % 26);
            cell.Font = static_cast<std::uint8_t>((c * 37 + r * 11) % colors);
            cell.Back = static_cast<std::uint8_t>((c * 13 + r * 7 + 5) % colors);
            // Both numbers change from cell to cell.
            if (c > 1 && cell.Font == previous.Font)
                cell.Font = static_cast<std::uint8_t>((cell.Font + 1) % colors);
            if (c > 1 && cell.Back == previous.Back)
                cell.Back = static_cast<std::uint8_t>((cell.Back + 1) % colors);
            picture.Set(c, r, cell);
            previous = cell;
        }
    }
    return picture;
}

TPicture HalfBlocks(bool sixteen, bool ragged)
{
    // Each cell shows two pixels, one above the other: a space in the
    // background colour where both are the same, a half block otherwise.
    // Pixels come in horizontal runs of one colour, as drawn art does.
    constexpr int Cols = 226;
    constexpr int Rows = 9589;
    const unsigned colors = sixteen ? 16 : 99;
    std::uint32_t seed = 12345;
    const auto random = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    TPicture picture(Cols, Rows, ReadBlank);
    std::vector<std::uint8_t> above(Cols), below(Cols);
    const auto pixelRow = [&](std::vector<std::uint8_t>& pixels) {
        for (int c = 0; c < Cols;) {
            const auto color = static_cast<std::uint8_t>(random() % colors);
            const int run = 4 + static_cast<int>(random() % 24);
            for (int k = 0; k < run && c < Cols; ++k, ++c)
                pixels[static_cast<std::size_t>(c)] = color;
        }
    };
    for (int r = 1; r <= Rows; ++r) {
        // Most pixel rows repeat the one above: shapes are taller than a cell.
        if (r == 1 || random() % 4 == 0)
            pixelRow(above);
        else
            above = below;
        below = above;
        if (random() % 3 == 0)
            pixelRow(below);
        // A ragged picture's outline: rows from 30 to 226 cells, about 95 on
        // average, the rest of each row empty (and never written).
        const double t = std::abs(((r * 7) % 400) / 200.0 - 1.0);
        const auto width = static_cast<std::size_t>(ragged ? 30 + (Cols - 30) * t * t : Cols);
        TCell* cells = picture.RowForWrite(r, static_cast<int>(width));
        for (std::size_t c = 0; c < width; ++c) {
            if (above[c] == below[c])
                cells[c] = random() % 16 == 0 ? TCell{U'\u2588', above[c], above[c]}
                                              : TCell{U' ', above[c], above[c]};
            else
                cells[c] = random() % 2 ? TCell{U'\u2580', above[c], below[c]}
                                        : TCell{U'\u2584', below[c], above[c]};
        }
    }
    picture.Changed(picture.Bounds());
    return picture;
}

TPicture TextArt()
{
    const std::u32string words[] = {U"Tesselvo", U"IRC", U"arte", U"12:30", U"1,2,3", U"colori"};
    TPicture picture(120, 60, ReadBlank);
    std::uint32_t n = 7;
    for (int r = 1; r <= 60; ++r) {
        int c = 1 + static_cast<int>(r % 5);
        while (c < 110) {
            const std::u32string& word = words[(n++ * 5) % 6];
            const auto font = static_cast<std::uint8_t>(n % 3 == 0 ? DefaultColor : (n * 7) % 16);
            for (char32_t ch : word)
                picture.Set(c++, r, TCell{ch, font, DefaultColor});
            c += 1 + static_cast<int>(n % 4);
        }
    }
    return picture;
}

std::string FileOf(const TPicture& picture)
{
    std::ostringstream out;
    WriteDocument(out, picture, ETextEncoding::Utf8);
    return std::move(out).str();
}

} // namespace BenchPictures
