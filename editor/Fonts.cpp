/*
 * Builds the grid's fonts on each call, the cells' in pixels whatever the screen's resolution, the
 * headers' in points.
 */
#include "Fonts.h"

QFont GridCellFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

QFont GridHeaderFont()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPointSize(7);
    return font;
}
