#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPointF>
#include <QRawFont>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The glyphs of cell texts in one font, shaped once per distinct text, so that
// painting a grid is a matter of copying glyph indexes and positions. Texts
// are the cells' UTF-8 strings, of any length: a character may take several
// bytes, and a text may hold several characters.
class TGlyphCache {
public:
    struct TGlyph {
        int Font = 0;         // index into RawFont()
        quint32 Index = 0;    // glyph index in that font
        QPointF Pos;          // from the text's left end on its baseline
    };
    struct TText {
        std::string Text;     // the text itself (UTF-8)
        std::vector<TGlyph> Glyphs;
        int Width = 0;        // advance of the whole text
        // The block element or box-drawing character the text is, drawn as
        // lines and rectangles of the cell; 0 if none.
        char32_t Block = 0;
    };

    TGlyphCache();
    explicit TGlyphCache(const QFont& font);

    void SetFont(const QFont& font);
    const QFont& Font() const { return FFont; }
    const QFontMetrics& Metrics() const { return FMetrics; }

    // The shaped text; valid until the next SetFont.
    const TText& Lookup(const std::string& text);
    // The shaped text of one character (a cell's), found without making a
    // string of it: ASCII by index, the others by their code point. Texts
    // looked up this way stay valid until Trim or SetFont.
    const TText& Lookup(char32_t ch);
    // Forgets the characters' texts when there are many; call between paints.
    void Trim();
    // The fonts the glyphs come from: the font itself and any fallback that
    // had to supply a character.
    const QRawFont& RawFont(int index) const { return FRawFonts[static_cast<std::size_t>(index)]; }

private:
    TText Shape(const std::string& text);
    int RawFontIndex(const QRawFont& font);

    QFont FFont;
    QFontMetrics FMetrics{QFont()};
    // One-byte texts, the common case, without hashing.
    std::array<std::unique_ptr<TText>, 256> FShort;
    std::unordered_map<std::string, TText> FLong;
    std::unordered_map<char32_t, TText> FChars;
    std::vector<QRawFont> FRawFonts;
};
