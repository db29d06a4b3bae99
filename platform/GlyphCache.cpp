#include "GlyphCache.h"

#include "BlockElements.h"


#include <QGlyphRun>
#include <QTextLayout>

namespace {

// A document has at most 100 x 100 cells; a cache this large only grows
// further on texts no longer shown, so it starts afresh.
constexpr std::size_t MaxLongTexts = 4096;

} // namespace

TGlyphCache::TGlyphCache() = default;

TGlyphCache::TGlyphCache(const QFont& font)
{
    SetFont(font);
}

void TGlyphCache::SetFont(const QFont& font)
{
    FFont = font;
    FMetrics = QFontMetrics(font);
    for (auto& text : FShort)
        text.reset();
    FLong.clear();
    FRawFonts.clear();
}

const TGlyphCache::TText& TGlyphCache::Lookup(const std::string& text)
{
    if (text.size() == 1) {
        auto& slot = FShort[static_cast<unsigned char>(text[0])];
        if (!slot)
            slot = std::make_unique<TText>(Shape(text));
        return *slot;
    }
    auto it = FLong.find(text);
    if (it != FLong.end())
        return it->second;
    if (FLong.size() >= MaxLongTexts)
        FLong.clear();
    return FLong.emplace(text, Shape(text)).first->second;
}

TGlyphCache::TText TGlyphCache::Shape(const std::string& text)
{
    const QString s = QString::fromStdString(text);
    TText shaped;
    shaped.Width = FMetrics.horizontalAdvance(s);
    if (s.size() == 1 && BlockShape(s[0].unicode()))
        shaped.Block = s[0].unicode();
    QTextLayout layout(s, FFont);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return shaped;
    line.setPosition(QPointF(0, 0));
    const qreal baseline = line.ascent();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const int font = RawFontIndex(run.rawFont());
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i)
            shaped.Glyphs.push_back({font, indexes[i], positions[i] - QPointF(0, baseline)});
    }
    return shaped;
}

int TGlyphCache::RawFontIndex(const QRawFont& font)
{
    for (std::size_t i = 0; i < FRawFonts.size(); ++i) {
        if (FRawFonts[i] == font)
            return static_cast<int>(i);
    }
    FRawFonts.push_back(font);
    return static_cast<int>(FRawFonts.size()) - 1;
}
