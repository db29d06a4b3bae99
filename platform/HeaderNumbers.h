#pragma once

#include "GlyphCache.h"

#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>

// The numbers of a grid's header row and column: how big they are, which of
// them are drawn and where. Each number is centred on its cell and may reach
// into the cells beside it; when the numbers are too long (or too tall) for
// one cell each, only every 2nd, 5th, 10th, 20th, 50th ... number is drawn,
// so that two drawn numbers never come closer than Gap pixels.
class THeaderNumbers {
public:
    static constexpr int Gap = 2;

    THeaderNumbers() : FMetrics(QFont()) {}
    THeaderNumbers(THeaderNumbers&&) = default;
    THeaderNumbers& operator=(THeaderNumbers&&) = default;
    explicit THeaderNumbers(const QFont& font);

    const QFont& Font() const { return FFont; }

    // At least the width of any number from 1 to `largest`.
    int WidestUpTo(int largest) const;
    // The box of a number's digits: its advance wide, the digits' height tall.
    QSize Size(int number) const;
    int DigitHeight() const { return FDigitHeight; }

    // The smallest of 1, 2, 5, 10, 20, 50 ... that keeps numbers `extent`
    // pixels long, one every step cells of `pitch` pixels, Gap pixels apart.
    static int Step(int extent, int pitch);
    static bool Shown(int index, int step) { return index % step == 0; }

    // Where the number of a cell is drawn: its box centred on the cell.
    QRect Rect(int number, const QRect& cell) const;
    // Draws the number in its box with the painter's pen.
    void Draw(class QPainter& painter, int number, const QRect& box) const;

private:
    // The number measured and shaped once, then kept between paints.
    const TGlyphCache::TText& Shaped(int number) const;

    mutable TGlyphCache FGlyphs;
    QFont FFont;
    QFontMetrics FMetrics;
    int FWidestDigit = 0;
    int FDigitHeight = 0;
    int FDigitTop = 0; // the digits' top, from the baseline (negative: above it)
};
