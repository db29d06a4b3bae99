// The editor's 16 x 16 tool images, drawn with a few strokes each.
#include "Images.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

#include <array>

namespace {

const QColor Ink(32, 32, 32);
const QColor Red(220, 30, 30);
const QColor Yellow(255, 220, 40);
const QColor Blue(40, 90, 220);
const QColor Paper(250, 250, 250);

// Leaves its font and pen set on the painter, so a caller that draws on afterwards sets its own
// pen. The size is in pixels, so the letter keeps its proportion to the 16-pixel image at any
// screen resolution.
void Letter(QPainter& p, const QRect& box, const QString& text, const QColor& colour, int px)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(px);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Meant for horizontal and vertical lines, where one of sx and sy is 0. On a diagonal one stroke
// of each head would shrink to a point.
void Arrow(QPainter& p, QPoint from, QPoint to)
{
    p.setPen(QPen(Ink, 1.5));
    p.drawLine(from, to);
    const QPoint d = to - from;
    const int sx = d.x() == 0 ? 0 : (d.x() > 0 ? 1 : -1);
    const int sy = d.y() == 0 ? 0 : (d.y() > 0 ? 1 : -1);
    // Two short strokes at each end.
    for (const auto& [tip, s] : {std::pair{to, 1}, std::pair{from, -1}}) {
        // From (2, 8) to (13, 8), sx is 1 and sy is 0. The right tip gets bx = -3 and by = 0, so
        // its strokes end at (10, 5) and (10, 11); s = -1 mirrors them at the left tip.
        const int bx = -sx * 3 * s;
        const int by = -sy * 3 * s;
        p.drawLine(tip, tip + QPoint(bx + by, by + bx));
        p.drawLine(tip, tip + QPoint(bx - by, by - bx));
    }
}

void Select(QPainter& p)
{
    p.setPen(QPen(Ink, 1, Qt::DotLine));
    p.drawRect(1, 1, 10, 10);
    const QPolygon pointer({{7, 6}, {7, 15}, {9, 13}, {11, 15}, {12, 14}, {10, 12}, {13, 12}});
    // Replaces the dotted pen, so the pointer has a solid outline; its paper fill covers the part
    // of the frame beneath it.
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawPolygon(pointer);
}

void Pencil(QPainter& p)
{
    const QPolygon body({{2, 14}, {3, 10}, {11, 2}, {14, 5}, {6, 13}});
    p.setPen(Ink);
    p.setBrush(Yellow);
    p.drawPolygon(body);
    p.setBrush(Ink);
    // The dark point goes over the yellow body, so it has to be drawn second.
    p.drawPolygon(QPolygon({{2, 14}, {3, 11}, {5, 13}}));
}

void Eraser(QPainter& p)
{
    p.setPen(Ink);
    p.setBrush(QColor(240, 150, 170));
    p.drawPolygon(QPolygon({{1, 10}, {8, 3}, {14, 9}, {9, 14}, {5, 14}}));
    p.setBrush(Paper);
    // Shares the lower left edge of the pink shape and covers that side of it, which leaves two
    // tones.
    p.drawPolygon(QPolygon({{1, 10}, {4, 7}, {10, 13}, {9, 14}, {5, 14}}));
}

void FontColour(QPainter& p)
{
    // The box ends at row 11, just above the colour bar that starts at row 12.
    Letter(p, QRect(0, -1, 16, 13), QStringLiteral("A"), Ink, 12);
    p.fillRect(2, 12, 12, 3, Red);
}

void BackColour(QPainter& p)
{
    p.setPen(Ink);
    p.setBrush(Blue);
    p.drawRect(1, 1, 13, 13);
    p.fillRect(3, 3, 5, 5, Paper);
}

void EditModes(QPainter& p)
{
    p.fillRect(1, 1, 6, 6, Red);
    p.fillRect(9, 1, 6, 6, Yellow);
    p.fillRect(1, 9, 6, 6, Blue);
    p.setPen(Ink);
    // An outline measures its rectangle plus the pen: 5 + 1 matches the 6 pixels of the filled
    // squares.
    p.drawRect(9, 9, 5, 5);
}

void Width(QPainter& p)
{
    Arrow(p, QPoint(2, 8), QPoint(13, 8));
    // Arrow leaves a pen 1.5 wide behind; the end bars need the plain one.
    p.setPen(Ink);
    p.drawLine(0, 3, 0, 13);
    p.drawLine(15, 3, 15, 13);
}

void Height(QPainter& p)
{
    Arrow(p, QPoint(8, 2), QPoint(8, 13));
    p.setPen(Ink);
    p.drawLine(3, 0, 13, 0);
    p.drawLine(3, 15, 13, 15);
}

void Character(QPainter& p)
{
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(0, 0, 15, 15);
    Letter(p, QRect(0, 0, 16, 16), QStringLiteral("Ab"), Ink, 9);
}

void CharAndColours(QPainter& p)
{
    p.fillRect(1, 1, 14, 14, Yellow);
    p.setPen(Ink);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 13, 13);
    Letter(p, QRect(0, 0, 16, 16), QStringLiteral("A"), Red, 12);
}

void OnlyBackground(QPainter& p)
{
    p.fillRect(1, 1, 14, 14, Yellow);
    p.setPen(Ink);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 13, 13);
}

void Grid(QPainter& p)
{
    p.setPen(Ink);
    // Gives 1, 8 and 15: three lines each way, enclosing 2 x 2 cells.
    for (int i = 1; i <= 15; i += 7) {
        p.drawLine(i, 1, i, 15);
        p.drawLine(1, i, 15, i);
    }
}

void OnlyFont(QPainter& p)
{
    Letter(p, QRect(0, 0, 16, 16), QStringLiteral("A"), Red, 13);
}

void Scissors(QPainter& p)
{
    p.setPen(QPen(Ink, 1.2));
    p.drawLine(4, 1, 10, 10);
    p.drawLine(11, 1, 5, 10);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(1.5, 9.5, 5, 5));
    p.drawEllipse(QRectF(9.5, 9.5, 5, 5));
}

void Page(QPainter& p, int x, int y)
{
    p.setPen(Ink);
    p.setBrush(Paper);
    p.drawRect(x, y, 8, 10);
    // Four text lines, at y + 3, 5, 7 and 9, all above the bottom edge at y + 10.
    for (int line = y + 3; line < y + 10; line += 2)
        p.drawLine(x + 2, line, x + 6, line);
}

void Copy(QPainter& p)
{
    Page(p, 1, 1);
    // The second page is filled, so it hides the corner of the first and reads as lying on top.
    Page(p, 6, 5);
}

void Paste(QPainter& p)
{
    p.setPen(Ink);
    p.setBrush(QColor(190, 140, 80));
    p.drawRect(1, 2, 10, 13);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(4, 0, 4, 3);
    Page(p, 6, 5);
}

void Program(QPainter& p)
{
    const QColor cells[4] = {Red, Yellow, Blue, QColor(40, 170, 60)};
    for (int i = 0; i < 4; ++i)
        p.fillRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 7, 7, cells[i]);
    p.setPen(Ink);
    p.setBrush(Qt::NoBrush);
    p.drawRect(1, 1, 13, 13);
}

} // namespace

QPixmap ToolImage(int index)
{
    using TDraw = void (*)(QPainter&);
    // The position in this table is the index callers pass, so a new image goes at the end; one
    // put in the middle would shift the pictures of all that follow.
    static constexpr std::array<TDraw, 17> draw = {
        Select,    Pencil,         Eraser,         FontColour, BackColour, EditModes,
        Width,     Height,         Character,      CharAndColours, OnlyBackground,
        Grid,      OnlyFont,       Scissors,       Copy,       Paste,      Program,
    };
    QPixmap image(16, 16);
    // A new pixmap holds undefined pixels. Clearing it before the range check makes an index
    // outside the table give an empty transparent image.
    image.fill(Qt::transparent);
    if (index < 0 || index >= static_cast<int>(draw.size()))
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw[static_cast<std::size_t>(index)](painter);
    return image;
}
