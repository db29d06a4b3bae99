/*
 * Paints a label's text on a single line, shrinking the font until the text fits the width or the
 * minimum size is reached.
 */
#include "StatusLine.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {}

QFont TStatusLine::FittingFont(const QString& text) const
{
    QFont fitting = font();
    const int room = contentsRect().width();
    qreal size = fitting.pointSizeF();
    while (size > MinPointSize && QFontMetrics(fitting).horizontalAdvance(text) > room) {
        // From 9 pt it tries 8.5, then 8, never going below MinPointSize.
        size = std::max(MinPointSize, size - 0.5);
        fitting.setPointSizeF(size);
    }
    return fitting;
}

void TStatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    // Set on the painter only, so each paint starts again from the label's full-size font.
    painter.setFont(FittingFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}
