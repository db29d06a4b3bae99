/*
 * Turns a stretch of a picture's cells into an RGB image, and scales fonts and lengths by a
 * percentage to go with it. Each row is gathered whole, a shaped glyph and a look for each column,
 * and handed in one call to a cell painter that draws into the image. Bad sizes, sizes over the
 * limits and a failed allocation all give a null image, so callers test for that alone.
 */
#include "PictureImage.h"

#include "TextEncoding.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

QFont ZoomedFont(QFont font, int percent)
{
    // A QFont holds its size in pixels or in points and reports the other as -1, so the unit it
    // was given in is the one scaled. 13 pixels at 150 % is 19.5, rounded to 20.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * percent / 100.0))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    return font;
}

int ZoomedLength(int length, int percent)
{
    return std::max(1, static_cast<int>(std::lround(length * percent / 100.0)));
}

QImage DrawPictureImage(const TPicture& picture, int cols, int rows, int cellWidth, int cellHeight,
                        TGlyphCache& glyphs, const TCellLookOf& look)
{
    if (cols <= 0 || rows <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return {};
    const qint64 width = qint64{cols} * cellWidth, height = qint64{rows} * cellHeight;
    if (width * height > MaxPictureImagePixels || width > 1'000'000 || height > 1'000'000)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    QPainter painter(&image);
    TCellRunPainter cells(painter, glyphs);
    const auto count = static_cast<std::size_t>(cols);
    // Both arrays are reused from row to row; the loop below overwrites every entry before a row
    // is drawn.
    std::vector<const TGlyphCache::TText*> shaped(count);
    std::vector<TCellLook> looks(count);
    const char32_t blank = picture.Blank().Char;
    for (int row = 1; row <= rows; ++row) {
        // Only the stored part of a row is looked at; beyond it every cell is the blank.
        const auto stored = picture.StoredRow(row);
        for (std::size_t i = 0; i < count; ++i) {
            const char32_t ch = i < stored.size() ? stored[i].Char : blank;
            // Character 0 gets no glyph, only its look. The pointers are held until the row is
            // drawn, so the cache's entries must stay in place while later cells are looked up.
            shaped[i] = ch != 0 ? &glyphs.Lookup(ch) : nullptr;
            looks[i] = look(static_cast<int>(i) + 1, row);
        }
        cells.Row(QRect(0, (row - 1) * cellHeight, cellWidth, cellHeight), cellWidth, looks.data(), shaped.data(),
                  cols);
    }
    cells.Finish();
    return image;
}
