// The splash picture: a bright blue card framed in darker blue, the product
// name in orange over a grey shadow, a paintbrush trailing a splash of many
// colours, and a small grid of coloured cells in the top right corner.
#include "Images.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

constexpr int Width = 300;
constexpr int Height = 220;

const QColor FrameBlue(16, 44, 132);
const QColor CardTop(48, 150, 255);
const QColor CardBottom(20, 104, 230);

// The bright colours of the IRC palette, in rainbow order.
const std::array<QColor, 8> PaintColors{
    QColor(255, 0, 0),   QColor(252, 127, 0), QColor(255, 255, 0), QColor(0, 252, 0),
    QColor(0, 147, 0),   QColor(0, 252, 252), QColor(0, 0, 252),   QColor(255, 0, 255),
};

void DrawCard(QPainter& p)
{
    p.fillRect(0, 0, Width, Height, FrameBlue);
    QLinearGradient fill(0, 0, 0, Height);
    fill.setColorAt(0, CardTop);
    fill.setColorAt(1, CardBottom);
    p.setPen(QPen(QColor(110, 190, 255), 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(5.5, 5.5, Width - 11, Height - 11), 10, 10);

    // A pale strip under the version and author labels, so blue text reads well.
    p.setPen(QPen(QColor(12, 70, 180), 1));
    p.setBrush(QColor(232, 243, 255));
    p.drawRoundedRect(QRectF(14.5, 170.5, Width - 29, 27), 8, 8);
}

// Twelve cells in three rows, like a corner of the editor's grid.
void DrawCellGrid(QPainter& p)
{
    constexpr int cell = 11;
    constexpr int columns = 4;
    constexpr int rows = 3;
    const QPoint origin(Width - 16 - columns * cell, 16);
    const std::array<QColor, columns * rows> colors{
        PaintColors[0], PaintColors[2], PaintColors[3], PaintColors[6],
        PaintColors[7], PaintColors[1], PaintColors[5], Qt::white,
        Qt::black,      PaintColors[4], PaintColors[0], PaintColors[2],
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRect(origin.x() + 2, origin.y() + 2, columns * cell, rows * cell);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            p.fillRect(origin.x() + c * cell, origin.y() + r * cell, cell, cell, colors[r * columns + c]);
    }
    p.setPen(QPen(FrameBlue, 1));
    p.setBrush(Qt::NoBrush);
    for (int c = 0; c <= columns; ++c)
        p.drawLine(origin.x() + c * cell, origin.y(), origin.x() + c * cell, origin.y() + rows * cell);
    for (int r = 0; r <= rows; ++r)
        p.drawLine(origin.x(), origin.y() + r * cell, origin.x() + columns * cell, origin.y() + r * cell);
}

void DrawTitle(QPainter& p)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(50);
    font.setBold(true);
    font.setItalic(true);

    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("Tesselvo"));
    const QRectF box = text.boundingRect();
    text.translate(Width / 2.0 - box.center().x() - 8, 100);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 80, 170));
    p.drawPath(text.translated(4, 4));

    QLinearGradient orange(0, 100 - box.height(), 0, 100);
    orange.setColorAt(0, QColor(255, 200, 60));
    orange.setColorAt(0.55, QColor(255, 140, 0));
    orange.setColorAt(1, QColor(230, 96, 0));
    p.setPen(QPen(QColor(150, 60, 0), 1.5));
    p.setBrush(orange);
    p.drawPath(text);
}

// A point on the paint trail, t from 0 (its start, left) to 1 (the brush tip).
QPointF TrailPoint(double t)
{
    const double x = 28 + t * 178;
    const double y = 150 - 14 * std::sin(t * 3.3) + t * 6;
    return {x, y};
}

void DrawSplash(QPainter& p)
{
    // The stroke: overlapping blobs whose colour runs through the rainbow and
    // whose width swells and thins like a real brush stroke.
    constexpr int steps = 140;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double radius = 3.5 + 4.5 * std::sin(t * 3.14159) + 1.5 * std::sin(t * 19);
        const double hue = std::fmod(0.95 - t * 1.05 + 1.0, 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsvF(static_cast<float>(hue), 0.95f, 1.0f));
        p.drawEllipse(TrailPoint(t), radius, radius);
    }
    // Splatter: drops thrown off the stroke, in fixed places so the picture
    // is the same at every start.
    struct TDrop {
        double T;
        double Dx;
        double Dy;
        double Radius;
        int Color;
    };
    const std::array<TDrop, 14> drops{{
        {0.04, -10, -12, 4.0, 7}, {0.10, 4, 16, 3.0, 0},  {0.18, -2, -19, 2.5, 1},
        {0.26, 8, 17, 4.5, 2},    {0.33, 3, -20, 2.0, 3}, {0.41, -6, 19, 3.0, 5},
        {0.50, 6, -18, 3.5, 6},   {0.58, -4, 16, 2.0, 7}, {0.64, 10, 18, 3.0, 0},
        {0.72, -8, -16, 2.5, 1},  {0.80, 2, 17, 2.0, 2},  {0.12, -20, 4, 2.0, 3},
        {0.47, 0, 26, 1.5, 0},    {0.22, 12, -26, 1.5, 6},
    }};
    for (const TDrop& drop : drops) {
        const QPointF at = TrailPoint(drop.T) + QPointF(drop.Dx, drop.Dy);
        p.setBrush(PaintColors[drop.Color]);
        p.setPen(QPen(PaintColors[drop.Color].darker(130), 0.8));
        p.drawEllipse(at, drop.Radius, drop.Radius);
    }
}

// The brush lies along a line rising to the right from the end of the trail.
void DrawBrush(QPainter& p)
{
    const QPointF tip = TrailPoint(1.0) + QPointF(2, 0);
    p.save();
    p.translate(tip);
    p.rotate(-32);

    // Shadow of the whole brush on the card.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 40, 60));
    p.drawRoundedRect(QRectF(6, 1, 88, 10), 5, 5);

    // Bristles: dark, wet with the last colour of the trail at the tip.
    QPainterPath bristles;
    bristles.moveTo(0, 0);
    bristles.cubicTo(4, -5, 12, -7, 20, -6);
    bristles.lineTo(20, 6);
    bristles.cubicTo(12, 7, 4, 5, 0, 0);
    QLinearGradient wet(0, 0, 20, 0);
    wet.setColorAt(0, QColor::fromHsvF(0.85f, 0.95f, 1.0f));
    wet.setColorAt(0.45, QColor(120, 40, 120));
    wet.setColorAt(1, QColor(60, 40, 30));
    p.setBrush(wet);
    p.setPen(QPen(QColor(40, 20, 20), 0.8));
    p.drawPath(bristles);

    // Metal ferrule.
    QLinearGradient metal(0, -6, 0, 6);
    metal.setColorAt(0, QColor(235, 235, 240));
    metal.setColorAt(0.5, QColor(150, 150, 160));
    metal.setColorAt(1, QColor(90, 90, 100));
    p.setBrush(metal);
    p.setPen(QPen(QColor(70, 70, 80), 0.8));
    p.drawRect(QRectF(20, -6, 16, 12));
    p.drawLine(QPointF(25, -6), QPointF(25, 6));
    p.drawLine(QPointF(31, -6), QPointF(31, 6));

    // Wooden handle, thinning and then swelling towards its end.
    QPainterPath handle;
    handle.moveTo(36, -5);
    handle.cubicTo(55, -3, 70, -3, 86, -4.5);
    handle.cubicTo(92, -4.5, 92, 4.5, 86, 4.5);
    handle.cubicTo(70, 3, 55, 3, 36, 5);
    handle.closeSubpath();
    QLinearGradient wood(0, -5, 0, 5);
    wood.setColorAt(0, QColor(214, 60, 40));
    wood.setColorAt(0.4, QColor(180, 30, 20));
    wood.setColorAt(1, QColor(110, 15, 10));
    p.setBrush(wood);
    p.setPen(QPen(QColor(80, 10, 5), 0.8));
    p.drawPath(handle);
    p.restore();
}

} // namespace

QPixmap SplashPicture()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawCard(p);
    DrawCellGrid(p);
    DrawSplash(p);
    DrawBrush(p);
    DrawTitle(p);
    p.end();
    return QPixmap::fromImage(image);
}
