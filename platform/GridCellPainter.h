#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <array>
#include <string>

// The grid's own part of painting a cell: the default text placement and the
// focus rectangle, plus putting the painter back between cells. Keeps the
// layout of every one-character text, the common case, from paint to paint.
class TGridCellPainter {
public:
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font);

    // Starts a paint event: the painter takes the font, and its hints are
    // remembered as the state every cell starts from.
    void Begin(QPainter& painter);
    // The text with its top-left corner 2 pixels inside the cell's, clipped to the cell.
    void DrawText(QPainter& painter, const QRect& cell, const std::string& text);
    // Undoes what an owner's drawing may have changed: clipping, font,
    // transformation, composition, opacity and hints.
    void Reset(QPainter& painter) const;
    // A dotted border along the cell, inverted over what it shows where the device allows.
    static void DrawFocusRect(QPainter& painter, const QRect& cell, const QColor& fallback);

private:
    struct TCachedChar {
        QStaticText Text;
        bool Fits = true;
        bool Ready = false;
    };
    const TCachedChar& CachedChar(unsigned char byte, const QRect& cell);
    bool Fits(const QString& text, const QRect& cell) const;

    QFont FFont;
    QFontMetrics FMetrics{QFont()};
    std::array<TCachedChar, 256> FCache;
    QPainter::RenderHints FHints;
};
