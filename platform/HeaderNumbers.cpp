/*
 * Measures, spaces and draws header numbers, using digit metrics taken once in the constructor.
 * Size and Draw get a number's shape from the same glyph cache, so box and glyphs agree. Rect
 * centres that box on a cell, and Draw works back from the box's top to the baseline.
 */
#include "HeaderNumbers.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>

THeaderNumbers::THeaderNumbers(const QFont& font)
    : FGlyphs(font)
    , FFont(font)
    , FMetrics(font)
{
    for (char digit = '0'; digit <= '9'; ++digit)
        FWidestDigit = std::max(FWidestDigit, FMetrics.horizontalAdvance(QLatin1Char(digit)));
    // Digits stand on the baseline and have no descenders: their box is
    // their ink's height, not the font's line height.
    const QRect ink = FMetrics.tightBoundingRect(QStringLiteral("0123456789"));
    FDigitTop = ink.top();
    FDigitHeight = std::max(1, ink.height());
}

int THeaderNumbers::WidestUpTo(int largest) const
{
    // Counts digits because a larger number can be narrower than a smaller one: 250 gives three
    // times the widest digit. Zero and negative values count as one digit.
    const int digits = static_cast<int>(QString::number(std::max(largest, 1)).size());
    return digits * FWidestDigit;
}

const TGlyphCache::TText& THeaderNumbers::Shaped(int number) const
{
    return FGlyphs.Lookup(std::to_string(number));
}

QSize THeaderNumbers::Size(int number) const
{
    return {Shaped(number).Width, FDigitHeight};
}

int THeaderNumbers::Step(int extent, int pitch)
{
    pitch = std::max(pitch, 1);
    for (long long tens = 1; tens <= 100'000'000; tens *= 10) {
        for (int factor : {1, 2, 5}) {
            const long long step = tens * factor;
            // With an extent of 20 and a pitch of 13, 22 pixels are needed: step 1 offers 13 and
            // step 2 offers 26, so the result is 2.
            if (extent + Gap <= step * pitch)
                return static_cast<int>(step);
        }
    }
    return 1'000'000'000;
}

QRect THeaderNumbers::Rect(int number, const QRect& cell) const
{
    const QSize size = Size(number);
    // Floor division keeps the box where it is for odd and even overhangs alike.
    const auto half = [](int room) { return room >= 0 ? room / 2 : -((1 - room) / 2); };
    // A 15-pixel number on a 12-pixel cell leaves -3, which halves to -2, where plain division
    // would give -1.
    return {cell.left() + half(cell.width() - size.width()),
            cell.top() + half(cell.height() - size.height()), size.width(), size.height()};
}

void THeaderNumbers::Draw(QPainter& painter, int number, const QRect& box) const
{
    // FDigitTop is negative for ink above the baseline, so subtracting it moves down from the
    // box's top.
    const QPointF baseline(box.left(), box.top() - FDigitTop);
    const TGlyphCache::TText& shaped = Shaped(number);
    // One glyph run for each font the digits came from (almost always one).
    for (std::size_t first = 0; first < shaped.Glyphs.size();) {
        const int font = shaped.Glyphs[first].Font;
        QList<quint32> indexes;
        QList<QPointF> positions;
        std::size_t i = first;
        for (; i < shaped.Glyphs.size() && shaped.Glyphs[i].Font == font; ++i) {
            indexes.push_back(shaped.Glyphs[i].Index);
            positions.push_back(shaped.Glyphs[i].Pos);
        }
        QGlyphRun run;
        run.setRawFont(FGlyphs.RawFont(font));
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(baseline, run);
        first = i;
    }
}
