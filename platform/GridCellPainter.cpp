/*
 * Paints the text and focus border of grid cells with a painter that is handed from cell to cell.
 * SetFont comes before Begin, which gives the stored font to the painter and records its render
 * hints; Reset later compares against both. DrawText takes single ASCII characters from a cache
 * indexed by byte and sends other text straight to the painter.
 */
#include "GridCellPainter.h"

#include "Ansi.h"

#include <QPaintEngine>

namespace {

constexpr int TextInset = 2;

} // namespace

void TGridCellPainter::SetFont(const QFont& font)
{
    FFont = font;
    FMetrics = QFontMetrics(font);
    // The kept layouts and fit results belong to the old font, so they all go.
    FCache = {};
}

void TGridCellPainter::Begin(QPainter& painter)
{
    painter.setFont(FFont);
    FHints = painter.renderHints();
}

bool TGridCellPainter::Fits(const QString& text, const QRect& cell) const
{
    // The inset counts once, at the left and top: in a cell 12 pixels wide an advance of 10 fits
    // and 11 does not.
    return TextInset + FMetrics.horizontalAdvance(text) <= cell.width() &&
           TextInset + FMetrics.height() <= cell.height();
}

const TGridCellPainter::TCachedChar& TGridCellPainter::CachedChar(unsigned char byte,
                                                                   const QRect& cell)
{
    TCachedChar& cached = FCache[byte];
    if (!cached.Ready) {
        const QString text(QChar(static_cast<char16_t>(byte)));
        cached.Text.setText(text);
        cached.Text.setTextFormat(Qt::PlainText);
        cached.Text.prepare(QTransform(), FFont);
        // Measured against the first cell that shows this character, and kept until SetFont
        // empties the cache.
        cached.Fits = Fits(text, cell); // every cell has the same size
        cached.Ready = true;
    }
    return cached;
}

void TGridCellPainter::DrawText(QPainter& painter, const QRect& cell, const std::string& text)
{
    if (text.empty())
        return;
    const QPoint origin = cell.topLeft() + QPoint(TextInset, TextInset);
    if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80) { // ASCII
        const TCachedChar& cached = CachedChar(static_cast<unsigned char>(text[0]), cell);
        if (!cached.Fits)
            painter.setClipRect(cell);
        painter.drawStaticText(origin, cached.Text);
    } else {
        const QString s = QString::fromStdString(text);
        if (!Fits(s, cell))
            painter.setClipRect(cell);
        // drawText() takes the baseline where drawStaticText() takes the top-left corner, so the
        // ascent is added.
        painter.drawText(origin + QPoint(0, FMetrics.ascent()), s);
    }
    if (painter.hasClipping())
        painter.setClipping(false);
}

void TGridCellPainter::Reset(QPainter& painter) const
{
    // Cheaper than save() and restore() around every cell.
    if (painter.hasClipping())
        painter.setClipping(false);
    if (painter.font() != FFont)
        painter.setFont(FFont);
    if (!painter.transform().isIdentity())
        painter.resetTransform();
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (painter.opacity() != 1.0)
        painter.setOpacity(1.0);
    if (painter.renderHints() != FHints) {
        // Setting hints to true only adds them, so the current ones are switched off first.
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(FHints, true);
    }
}

void TGridCellPainter::DrawFocusRect(QPainter& painter, const QRect& cell, const QColor& fallback)
{
    painter.save();
    QPen pen(fallback);
    if (painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
        pen.setColor(Qt::white);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    }
    pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so both
    // shrink by one to stay inside the cell.
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
    painter.restore();
}
