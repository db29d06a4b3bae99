#pragma once

#include "GlyphCache.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <string>
#include <vector>

// How one cell looks: its fill, its text colour and where its text sits.
struct TCellLook {
    QRgb Back = 0;
    QRgb Font = 0;
    bool Centred = false; // centred on the cell, else 2 pixels inside its top-left corner
};

// Paints rows of cells the fast way: the backgrounds of neighbouring cells of
// one colour in one fill, and the texts gathered by colour and drawn at the
// end, one glyph run per colour and font. A text that does not fit its cell
// is drawn on its own, clipped to the cell; a centred block element or
// box-drawing character is drawn as rectangles and lines of its cell.
class TCellRunPainter {
public:
    TCellRunPainter(QPainter& painter, TGlyphCache& glyphs);
    ~TCellRunPainter();
    TCellRunPainter(const TCellRunPainter&) = delete;
    TCellRunPainter& operator=(const TCellRunPainter&) = delete;

    // `count` cells side by side, the first at `first`, each `pitch` pixels
    // after the one before; texts[i] may be null for an empty cell. The gap
    // between cells of one run takes the run's colour.
    void Row(const QRect& first, int pitch, const TCellLook* looks,
             const std::string* const* texts, int count);
    // The same with texts already shaped (TGlyphCache::Lookup); null for an empty cell.
    void Row(const QRect& first, int pitch, const TCellLook* looks,
             const TGlyphCache::TText* const* shaped, int count);
    // Draws the texts gathered so far.
    void Finish();

private:
    struct TBatch {
        QRgb Colour;
        int Font;
        QList<quint32> Indexes;
        QList<QPointF> Positions;
    };
    void FillRuns(const QRect& first, int pitch, const TCellLook* looks, int count);
    void QueueText(const QRect& cell, const TCellLook& look, const TGlyphCache::TText& shaped);
    TBatch& BatchFor(QRgb colour, int font);
    void DrawClipped(const QRect& cell, const TCellLook& look, const TGlyphCache::TText& shaped);

    QPainter& FPainter;
    TGlyphCache& FGlyphs;
    std::vector<TBatch> FBatches;
    std::size_t FLastBatch = 0;
};
