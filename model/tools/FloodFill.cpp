#include "tools/FloodFill.h"

#include "Picture.h"

#include <span>
#include <vector>

namespace {

// A stretch of a row still to be searched for cells of the area, reached
// from the span [FromLeft, FromRight] of the row Row - Dir (none for the
// start: FromLeft > FromRight). That span is painted already, so a span found
// here needs searching back towards it only where it reaches past it: a
// column of short spans then leaves nothing behind on the stack.
struct TPending {
    int Row;
    int Left;
    int Right;
    int Dir;
    int FromLeft;
    int FromRight;
};

class TFiller {
public:
    TFiller(TPicture& picture, const TCell& seed, const TCellMask& mask, const TCellPaint& paint,
            TCellRecord& record)
        : FPicture(picture), FSeed(seed), FMask(mask), FPaint(paint), FRecord(record)
    {
    }

    std::size_t Run(TCellPos start)
    {
        FPending.push_back({start.Row, start.Col, start.Col, 1, 1, 0});
        while (!FPending.empty()) {
            const TPending next = FPending.back();
            FPending.pop_back();
            Search(next);
        }
        return FCells;
    }

private:
    bool Matches(std::span<const TCell> row, int col) const
    {
        const std::size_t i = static_cast<std::size_t>(col - 1);
        return FMask.Same(i < row.size() ? row[i] : FPicture.Blank(), FSeed);
    }

    void Queue(int row, int left, int right, int dir, int fromLeft, int fromRight)
    {
        if (left <= right && row >= 1 && row <= FPicture.Rows())
            FPending.push_back({row, left, right, dir, fromLeft, fromRight});
    }

    // Finds, paints and queues the neighbours of every span of the area that
    // meets the stretch.
    void Search(const TPending& stretch)
    {
        std::span<const TCell> row = FPicture.StoredRow(stretch.Row);
        for (int col = stretch.Left; col <= stretch.Right; ++col) {
            if (!Matches(row, col))
                continue;
            int left = col;
            while (left > 1 && Matches(row, left - 1))
                --left;
            int right = col;
            while (right < FPicture.Cols() && Matches(row, right + 1))
                ++right;
            const TSpan span{stretch.Row, left, right};
            FRecord.Paint(FPicture, span, FPaint);
            row = FPicture.StoredRow(stretch.Row); // painting may have moved the row
            FCells += static_cast<std::size_t>(span.Width());
            // Onwards in full; back only beside the span we came from.
            const int dir = stretch.Dir;
            Queue(stretch.Row + dir, left, right, dir, left, right);
            if (stretch.FromLeft > stretch.FromRight) {
                Queue(stretch.Row - dir, left, right, -dir, left, right);
            } else {
                Queue(stretch.Row - dir, left, stretch.FromLeft - 1, -dir, left, right);
                Queue(stretch.Row - dir, stretch.FromRight + 1, right, -dir, left, right);
            }
            col = right + 1; // right + 1 is not in the area
        }
    }

    TPicture& FPicture;
    const TCell FSeed;
    const TCellMask FMask;
    const TCellPaint FPaint;
    TCellRecord& FRecord;
    std::vector<TPending> FPending;
    std::size_t FCells = 0;
};

} // namespace

std::size_t FloodFill(TPicture& picture, TCellPos seed, const TCellPaint& paint, TFillMatch match,
                 TCellRecord& record)
{
    if (seed.Col < 1 || seed.Row < 1 || seed.Col > picture.Cols() || seed.Row > picture.Rows())
        return 0;
    const TCell start = picture.At(seed.Col, seed.Row);
    // When the paint leaves the seed as it is, it leaves every cell equal to
    // the seed as it is too; and otherwise no painted cell equals the seed any
    // more, which is what ends the search.
    if (paint.Apply(start) == start)
        return 0;
    const TCellMask mask = match == TFillMatch::WholeCell ? TCellMask{} : paint.Parts();
    return TFiller(picture, start, mask, paint, record).Run(seed);
}
