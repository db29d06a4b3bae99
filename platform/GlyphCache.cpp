/*
 * Shapes cell texts with Qt's text layout and keeps the resulting glyphs, so a repeated text costs
 * only a lookup. One-byte strings and ASCII characters share an array, longer strings and other
 * characters have a map each, and a miss in any of them goes through Shape. Glyphs refer to their
 * font by its index in FRawFonts, which ties all the stores together.
 */
#include "GlyphCache.h"

#include "BlockElements.h"
#include "BoxDrawing.h"
#include "Cell.h"
#include "TextEncoding.h"


#include <QGlyphRun>
#include <QTextLayout>

namespace {

// A cache this large only grows further on texts no longer shown, so it
// starts afresh.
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
    // Texts and raw fonts must go together: a text kept from before would index into a list that
    // has been emptied.
    for (auto& text : FShort)
        text.reset();
    FLong.clear();
    FChars.clear();
    FRawFonts.clear();
}

const TGlyphCache::TText& TGlyphCache::Lookup(const std::string& text)
{
    if (text.size() == 1) {
        // Without the cast, a byte above 127 could be negative where char is signed and index
        // outside the array.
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

const TGlyphCache::TText& TGlyphCache::Lookup(char32_t ch)
{
    if (ch < 0x80) {
        auto& slot = FShort[ch];
        if (!slot)
            slot = std::make_unique<TText>(Shape(std::string(1, static_cast<char>(ch))));
        return *slot;
    }
    auto it = FChars.find(ch);
    if (it != FChars.end())
        return it->second;
    std::string text;
    // The NUL byte of a file shows as its symbol.
    AppendUtf8(text, ch == NulChar ? U'\u2400' : ch);
    return FChars.emplace(ch, Shape(text)).first->second;
}

// Kept apart from Lookup so that adding a character does not drop texts a paint still refers to.
void TGlyphCache::Trim()
{
    if (FChars.size() >= MaxLongTexts)
        FChars.clear();
}

TGlyphCache::TText TGlyphCache::Shape(const std::string& text)
{
    const QString s = QString::fromStdString(text);
    TText shaped;
    shaped.Text = text;
    shaped.Width = FMetrics.horizontalAdvance(s);
    // The size counts UTF-16 units, so a character beyond U+FFFF has size 2 and leaves Block at 0.
    if (s.size() == 1 && (BlockShape(s[0].unicode()) || IsBoxDrawing(s[0].unicode())))
        shaped.Block = s[0].unicode();
    QTextLayout layout(s, FFont);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return shaped;
    line.setPosition(QPointF(0, 0));
    // The layout measures from the top of the line. With an ascent of 12, a glyph at y = 12 is
    // stored at y = 0, on the baseline.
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

// Equal fonts share one entry, and new ones go at the end, so indexes already stored in glyphs
// stay right.
int TGlyphCache::RawFontIndex(const QRawFont& font)
{
    for (std::size_t i = 0; i < FRawFonts.size(); ++i) {
        if (FRawFonts[i] == font)
            return static_cast<int>(i);
    }
    FRawFonts.push_back(font);
    return static_cast<int>(FRawFonts.size()) - 1;
}
