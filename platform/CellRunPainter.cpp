/*
 * Paints rows of cells in two stages: backgrounds go down at once, while ordinary glyphs are
 * queued by colour and font until Finish draws them. Block elements, box lines and text too large
 * for its cell skip the queue and are drawn immediately. Queued glyphs therefore land over
 * whatever was painted before Finish, later rows' backgrounds included.
 */
#include "CellRunPainter.h"

#include "BlockElements.h"
#include "BoxDrawing.h"


#include <QGlyphRun>

namespace {

constexpr int TextInset = 2;

} // namespace

TCellRunPainter::TCellRunPainter(QPainter& painter, TGlyphCache& glyphs)
    : FPainter(painter)
    , FGlyphs(glyphs)
{
}

TCellRunPainter::~TCellRunPainter()
{
    // Draws what is still queued, so the painter must still be active when this object is
    // destroyed.
    Finish();
}

void TCellRunPainter::Row(const QRect& first, int pitch, const TCellLook* looks,
                          const std::string* const* texts, int count)
{
    FillRuns(first, pitch, looks, count);
    for (int i = 0; i < count; ++i) {
        // A null or empty text leaves just the background.
        if (texts[i] && !texts[i]->empty())
            QueueText(first.translated(i * pitch, 0), looks[i], FGlyphs.Lookup(*texts[i]));
    }
}

void TCellRunPainter::Row(const QRect& first, int pitch, const TCellLook* looks,
                          const TGlyphCache::TText* const* shaped, int count)
{
    FillRuns(first, pitch, looks, count);
    for (int i = 0; i < count; ++i) {
        if (shaped[i])
            QueueText(first.translated(i * pitch, 0), looks[i], *shaped[i]);
    }
}

void TCellRunPainter::FillRuns(const QRect& first, int pitch, const TCellLook* looks, int count)
{
    int start = 0;
    while (start < count) {
        int end = start + 1;
        while (end < count && looks[end].Back == looks[start].Back)
            ++end;
        // The last cell adds its own width, not the pitch: three cells 9 wide at pitch 10 fill 29
        // pixels, covering the gaps inside the run but not the one after it.
        const int width = (end - start - 1) * pitch + first.width();
        FPainter.fillRect(QRect(first.left() + start * pitch, first.top(), width, first.height()),
                          QColor::fromRgb(looks[start].Back));
        start = end;
    }
}

void TCellRunPainter::QueueText(const QRect& cell, const TCellLook& look, const TGlyphCache::TText& shaped)
{
    // In a picture, block elements are rectangles of the cell and box
    // drawing lines of it, so that half-block art tiles without seams and
    // box lines run on from cell to cell.
    if (look.Centred && shaped.Block != 0) {
        const QColor font = QColor::fromRgb(look.Font);
        if (!DrawBlockElement(FPainter, cell, shaped.Block, font))
            DrawBoxDrawing(FPainter, cell, shaped.Block, font);
        return;
    }
    const QFontMetrics& metrics = FGlyphs.Metrics();
    const int inset = look.Centred ? 0 : TextInset;
    // Queued glyphs carry no clip of their own, so text that would spill out of its cell is drawn
    // separately.
    if (inset + shaped.Width > cell.width() || inset + metrics.height() > cell.height()) {
        DrawClipped(cell, look, shaped);
        return;
    }
    // Centring divides rounding toward zero, as the cell's layout rules say.
    const int x = look.Centred ? cell.left() + (cell.width() - shaped.Width) / 2 : cell.left() + inset;
    const int top = look.Centred ? cell.top() + (cell.height() - metrics.height()) / 2 : cell.top() + inset;
    // Glyph positions count from the baseline, hence the ascent.
    const QPointF origin(x, top + metrics.ascent());
    for (const TGlyphCache::TGlyph& glyph : shaped.Glyphs) {
        TBatch& batch = BatchFor(look.Font, glyph.Font);
        batch.Indexes.push_back(glyph.Index);
        batch.Positions.push_back(origin + glyph.Pos);
    }
}

TCellRunPainter::TBatch& TCellRunPainter::BatchFor(QRgb colour, int font)
{
    // Neighbouring cells often share a look, so the batch used last is tried before the search.
    if (FLastBatch < FBatches.size() && FBatches[FLastBatch].Colour == colour &&
        FBatches[FLastBatch].Font == font)
        return FBatches[FLastBatch];
    for (std::size_t i = 0; i < FBatches.size(); ++i) {
        if (FBatches[i].Colour == colour && FBatches[i].Font == font) {
            FLastBatch = i;
            return FBatches[i];
        }
    }
    FBatches.push_back({colour, font, {}, {}});
    FLastBatch = FBatches.size() - 1;
    return FBatches.back();
}

void TCellRunPainter::DrawClipped(const QRect& cell, const TCellLook& look, const TGlyphCache::TText& shaped)
{
    const QString s = QString::fromStdString(shaped.Text);
    const QFontMetrics& metrics = FGlyphs.Metrics();
    const int w = shaped.Width;
    const int x = look.Centred ? cell.left() + (cell.width() - w) / 2 : cell.left() + TextInset;
    const int top =
        look.Centred ? cell.top() + (cell.height() - metrics.height()) / 2 : cell.top() + TextInset;
    FPainter.save();
    // Intersecting keeps a clip the caller has already set; the restore below brings it back.
    FPainter.setClipRect(cell, Qt::IntersectClip);
    FPainter.setFont(FGlyphs.Font());
    FPainter.setPen(QColor::fromRgb(look.Font));
    FPainter.drawText(x, top + metrics.ascent(), s);
    FPainter.restore();
}

void TCellRunPainter::Finish()
{
    for (const TBatch& batch : FBatches) {
        QGlyphRun run;
        run.setRawFont(FGlyphs.RawFont(batch.Font));
        run.setGlyphIndexes(batch.Indexes);
        run.setPositions(batch.Positions);
        FPainter.setPen(QColor::fromRgb(batch.Colour));
        // The positions already include each cell's place, so the run is drawn from the origin.
        FPainter.drawGlyphRun(QPointF(0, 0), run);
    }
    // Emptied so that a second Finish, such as the destructor's, does not draw the same glyphs
    // again.
    FBatches.clear();
    FLastBatch = 0;
}
