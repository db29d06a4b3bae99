#pragma once

#include "Picture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The part of a cell a byte map sees: its colour pair, font index in the high
// nibble and background index in the low one.
struct TPairField {
    static unsigned char Get(const TCell& cell)
    {
        return static_cast<unsigned char>(cell.Font * 16 + cell.Back);
    }
    static void Put(TCell& cell, unsigned char pair)
    {
        cell.Font = static_cast<std::uint8_t>(pair >> 4);
        cell.Back = static_cast<std::uint8_t>(pair & 0x0F);
    }
};

// The part of a cell a character map sees: its character.
struct TCharField {
    static char32_t Get(const TCell& cell) { return cell.Char; }
    static void Put(TCell& cell, char32_t ch) { cell.Char = ch; }
};

// A rectangular table of values addressed by 1-based column and row, seen in
// one part (Field) of the cells of a picture. It grows when a cell beyond its
// edge is written and answers its default value for any cell outside it, so a
// cell never written reads the same before and after the map has grown over
// it. A map made with a size holds a picture of its own and keeps the
// picture's size in step; a map made on a shared picture sees the same cells
// as the other maps on it, each through its own part of the cell and its own
// size. Counts and addresses stop at the picture's limits.
template <class T, class Field>
class TMapOf {
public:
    TMapOf(unsigned char cols, unsigned char rows, T defaultValue)
        : FPicture(std::make_shared<TPicture>(0, 0, BlankFor(defaultValue))),
          FDefaultValue(defaultValue), FSizesPicture(true)
    {
        SetRowCount(rows);
        SetColCount(cols);
    }

    // A view on a picture whose cells outside cols x rows hold defaultValue
    // in this map's part (a fresh picture of the right blank does).
    TMapOf(std::shared_ptr<TPicture> picture, int cols, int rows, T defaultValue)
        : FPicture(std::move(picture)), FDefaultValue(defaultValue)
    {
        SetRowCount(rows);
        SetColCount(cols);
    }

    TMapOf(TMapOf&&) noexcept = default;
    TMapOf& operator=(TMapOf&&) noexcept = default;

    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    T DefaultValue() const { return FDefaultValue; }
    const TPicture& Picture() const { return *FPicture; }

    // Cuts or extends every row to n values (new ones hold the default).
    // A count below 0 is taken as 0.
    void SetColCount(int n)
    {
        n = std::clamp(n, 0, TPicture::MaxCols);
        if (n < FColCount)
            ForgetBeyond(n, FRowCount);
        FColCount = n;
        SizePicture();
    }

    // Keeps the first n rows or appends rows of default values; n <= 0 leaves none.
    void SetRowCount(int n)
    {
        n = std::clamp(n, 0, TPicture::MaxRows);
        if (n < FRowCount)
            ForgetBeyond(FColCount, n);
        FRowCount = n;
        SizePicture();
    }

    // The cell's value, or the default outside the map.
    T GetValue(int col, int row) const
    {
        if (col < 1 || row < 1 || col > FColCount || row > FRowCount)
            return FDefaultValue;
        return Field::Get(FPicture->At(col, row));
    }

    // Grows the map to take the cell (never shrinks it), then stores v when
    // col and row are both at least 1.
    void SetValue(int col, int row, T v)
    {
        // Growing to the current count would change nothing, so only a
        // count that is exceeded is set.
        if (row > FRowCount)
            SetRowCount(row);
        if (col > FColCount)
            SetColCount(col);
        if (row < 1 || col < 1 || row > FRowCount || col > FColCount)
            return;
        TCell cell = FPicture->At(col, row);
        Field::Put(cell, v);
        FPicture->Set(col, row, cell);
    }

    // Exactly what count SetValue calls on the columns col .. col+count-1 of
    // one row give, with the growth done once.
    void SetValues(int col, int row, int count, T v)
    {
        if (count <= 0)
            return;
        const int last = col + (count - 1);
        if (row > FRowCount)
            SetRowCount(row);
        if (last > FColCount)
            SetColCount(last);
        const int first = std::max(col, 1);
        const int end = std::min(last, FColCount);
        if (row < 1 || row > FRowCount || first > end)
            return;
        TCell* cells = FPicture->RowForWrite(row, end);
        for (int c = first; c <= end; ++c)
            Field::Put(cells[c - 1], v);
        FPicture->Changed({first, row, end, row});
    }

    // Splits a text at its commas: an empty piece before a comma is an item,
    // a text ending in a comma gives no empty last item, an empty text none.
    static std::vector<std::string> SplitList(std::string_view text);

protected:
    static TCell BlankFor(T defaultValue)
    {
        TCell blank = BlankCell;
        Field::Put(blank, defaultValue);
        return blank;
    }

    TPicture& EditPicture() { return *FPicture; }
    const std::shared_ptr<TPicture>& SharedPicture() const { return FPicture; }

private:
    // Puts the default back into every cell of the map beyond cols x rows,
    // so that a later growth finds them as never written.
    void ForgetBeyond(int cols, int rows)
    {
        for (int r = 1; r <= FRowCount; ++r) {
            const int from = r > rows ? 0 : cols;
            const int to = std::min(FColCount, static_cast<int>(FPicture->StoredRow(r).size()));
            if (from >= to)
                continue;
            TCell* cells = FPicture->RowForWrite(r, to);
            for (int c = from; c < to; ++c)
                Field::Put(cells[c], FDefaultValue);
            FPicture->Changed({from + 1, r, to, r});
        }
    }

    void SizePicture()
    {
        if (FSizesPicture)
            FPicture->Resize(FColCount, FRowCount);
    }

    std::shared_ptr<TPicture> FPicture;
    int FColCount = 0;
    int FRowCount = 0;
    T FDefaultValue{};
    bool FSizesPicture = false;
};

template <class T, class Field>
std::vector<std::string> TMapOf<T, Field>::SplitList(std::string_view text)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string_view::npos;
         start = comma + 1)
        items.emplace_back(text.substr(start, comma - start));
    if (start < text.size())
        items.emplace_back(text.substr(start));
    return items;
}

// The byte map under the colour map: each byte a cell's colour pair.
using TMap = TMapOf<unsigned char, TPairField>;
