#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include <array>
#include <cstdint>
#include <optional>

// The block elements of Unicode (U+2580..U+259F: half blocks, eighths,
// quadrants and shades) are the pixels of modern IRC art. Drawn as glyphs
// they leave gaps and depend on the font; drawn as rectangles of the cell
// they tile seamlessly at every size, as IRC clients with good fonts show them.
struct TBlockShape {
    // Up to three rectangles in eighths of the cell: left, top, right, bottom.
    struct TPart {
        std::uint8_t Left, Top, Right, Bottom;
    };
    std::array<TPart, 3> Parts{};
    int PartCount = 0;
    // 0 for solid parts; 1, 2 or 3 for the light, medium and dark shades,
    // which cover the whole cell with dots of the font colour, sparse to dense.
    int Shade = 0;
};

// The shape of a block element, or nullopt for any other character.
std::optional<TBlockShape> BlockShape(char32_t ch);

// Draws a block element in the font colour over the cell's background,
// which is already painted; false, drawing nothing, for any other character.
bool DrawBlockElement(QPainter& painter, const QRect& cell, char32_t ch, const QColor& font);
