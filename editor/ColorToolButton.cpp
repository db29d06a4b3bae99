/*
 * Shows a colour number as a button whose icon is the swatch with the number on it. SetImageIndex
 * stores the number and redraws icon and text together; DrawNumberedSwatch does the drawing and
 * serves other painters too.
 */
#include "ColorToolButton.h"

#include "Images.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

TColorToolButton::TColorToolButton(QWidget* parent)
    : QToolButton(parent)
{
    setIconSize(QSize(20, 16));
    SetImageIndex(0);
}

void TColorToolButton::SetImageIndex(int index)
{
    // A number outside 0..99 falls back to 0.
    FImageIndex = index >= 0 && index <= 99 ? index : 0;
    QPixmap swatch(20, 16);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    DrawNumberedSwatch(painter, swatch.rect(), FImageIndex);
    painter.end();
    setIcon(QIcon(swatch));
    setText(QString::number(FImageIndex));
}

void DrawNumberedSwatch(QPainter& painter, const QRect& rect, int colorIndex)
{
    DrawSwatch(painter, rect, colorIndex);
    // The default's swatch is half black, half white: its number on a plate.
    const QColor colour = colorIndex == 99 ? QColor(Qt::white) : PaletteColor(colorIndex);
    // The second test catches strong greens, which look brighter than their lightness says: pure
    // green has a lightness of 0.5, below 0.55, yet gets black digits.
    const bool light = colour.lightnessF() > 0.55 || (colour.green() > 200 && colour.red() + colour.blue() < 300);
    QFont font = painter.font();
    // A swatch 16 pixels high gets digits of 10; low ones stop at 8.
    font.setPixelSize(std::max(8, rect.height() - 6));
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    const QString number = QString::number(colorIndex);
    if (colorIndex == 99) {
        // Measured after the bold font is set, so the plate fits the digits, with one pixel to
        // spare on either side.
        QRect plate(QPoint(), painter.fontMetrics().size(0, number) + QSize(2, 0));
        plate.moveCenter(rect.center());
        painter.fillRect(plate, Qt::white);
    }
    painter.setPen(light ? Qt::black : Qt::white);
    painter.drawText(rect, Qt::AlignCenter, number);
    painter.restore();
}
