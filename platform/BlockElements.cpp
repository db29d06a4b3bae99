#include "BlockElements.h"

namespace {

using TPart = TBlockShape::TPart;

TBlockShape Parts(std::initializer_list<TPart> parts)
{
    TBlockShape shape;
    for (const TPart& part : parts)
        shape.Parts[static_cast<std::size_t>(shape.PartCount++)] = part;
    return shape;
}

// The quadrants of U+2596..U+259F as upper left, upper right, lower left, lower right.
constexpr TPart UpperLeft{0, 0, 4, 4};
constexpr TPart UpperRight{4, 0, 8, 4};
constexpr TPart LowerLeft{0, 4, 4, 8};
constexpr TPart LowerRight{4, 4, 8, 8};

} // namespace

std::optional<TBlockShape> BlockShape(char32_t ch)
{
    if (ch < 0x2580 || ch > 0x259F)
        return std::nullopt;
    if (ch == 0x2580)
        return Parts({{0, 0, 8, 4}}); // upper half
    if (ch <= 0x2588) {
        // Lower one eighth (U+2581) to the full block (U+2588).
        const auto top = static_cast<std::uint8_t>(8 - (ch - 0x2580));
        return Parts({{0, top, 8, 8}});
    }
    if (ch <= 0x258F) {
        // Left seven eighths (U+2589) to left one eighth (U+258F).
        const auto right = static_cast<std::uint8_t>(8 - (ch - 0x2588));
        return Parts({{0, 0, right, 8}});
    }
    switch (ch) {
    case 0x2590: return Parts({{4, 0, 8, 8}}); // right half
    case 0x2591:
    case 0x2592:
    case 0x2593: {
        TBlockShape shade = Parts({{0, 0, 8, 8}});
        shade.Shade = static_cast<int>(ch - 0x2590);
        return shade;
    }
    case 0x2594: return Parts({{0, 0, 8, 1}}); // upper one eighth
    case 0x2595: return Parts({{7, 0, 8, 8}}); // right one eighth
    case 0x2596: return Parts({LowerLeft});
    case 0x2597: return Parts({LowerRight});
    case 0x2598: return Parts({UpperLeft});
    case 0x2599: return Parts({UpperLeft, LowerLeft, LowerRight});
    case 0x259A: return Parts({UpperLeft, LowerRight});
    case 0x259B: return Parts({UpperLeft, UpperRight, LowerLeft});
    case 0x259C: return Parts({UpperLeft, UpperRight, LowerRight});
    case 0x259D: return Parts({UpperRight});
    case 0x259E: return Parts({UpperRight, LowerLeft});
    default: return Parts({UpperRight, LowerLeft, LowerRight}); // U+259F
    }
}

bool DrawBlockElement(QPainter& painter, const QRect& cell, char32_t ch, const QColor& font)
{
    const std::optional<TBlockShape> shape = BlockShape(ch);
    if (!shape)
        return false;
    if (shape->Shade > 0) {
        // Dots of the font colour over the background, as the shade glyphs draw them.
        static constexpr Qt::BrushStyle Dots[] = {Qt::Dense5Pattern, Qt::Dense4Pattern,
                                                  Qt::Dense3Pattern};
        painter.fillRect(cell, QBrush(font, Dots[shape->Shade - 1]));
        return true;
    }
    // Edges on whole pixels, so that neighbouring cells meet without a seam.
    const auto x = [&](int eighths) { return cell.left() + cell.width() * eighths / 8; };
    const auto y = [&](int eighths) { return cell.top() + cell.height() * eighths / 8; };
    for (int i = 0; i < shape->PartCount; ++i) {
        const TBlockShape::TPart& part = shape->Parts[static_cast<std::size_t>(i)];
        painter.fillRect(QRect(QPoint(x(part.Left), y(part.Top)),
                               QPoint(x(part.Right) - 1, y(part.Bottom) - 1)),
                         font);
    }
    return true;
}
