// Painting of the grid's cells in their palette colours and of the two colour
// swatches of the status bar.
#include "Main.h"

#include "BlockElements.h"
#include "ColorMap.h"
#include "Images.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Fills the cell and draws its text centred on it. A text wider than the cell
// starts left of it and is cut at both sides.
void DrawCentred(QPainter& canvas, const QRect& rect, const QColor& brush, const QString& text)
{
    canvas.fillRect(rect, brush);
    if (text.isEmpty())
        return;
    if (text.size() == 1 && DrawBlockElement(canvas, rect, text[0].unicode(), canvas.pen().color()))
        return;
    const QFontMetrics metrics(canvas.font());
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    const int x = rect.left() + (rect.width() - w) / 2;
    const int y = rect.top() + (rect.height() - h) / 2;
    canvas.setClipRect(rect, Qt::IntersectClip);
    canvas.drawText(x, y + metrics.ascent(), text);
}

} // namespace

void TFrmMain::StringGrid1DrawCell(QPainter& canvas, int col, int row, const QRect& rect,
                                   const TGridDrawState& state)
{
    // Selected cells (the cursor cell among them) keep the highlight of the
    // default drawing and never show their own colours.
    if (state.Selected)
        return;

    // The grid puts the painter back after every cell, so no save()/restore() here.
    const QString text = QString::fromStdString(StringGrid1->Cell(col, row));
    const QPalette& colours = StringGrid1->palette();
    QColor brush;
    if (state.Fixed) {
        canvas.setFont(StringGrid1->HeaderFont());
        canvas.setPen(colours.color(QPalette::WindowText));
        brush = colours.color(QPalette::Button);
    } else {
        canvas.setFont(StringGrid1->CellFont());
        if (FColorMap) {
            brush = PaletteColor(FColorMap->GetBackColor(col, row));
            canvas.setPen(PaletteColor(FColorMap->GetFontColor(col, row)));
        } else {
            brush = colours.color(QPalette::Base);
            canvas.setPen(colours.color(QPalette::Text));
        }
    }
    DrawCentred(canvas, rect, brush, text);
}

void TFrmMain::StatusBarDrawPanel(QPainter& canvas, TStatusPanel* panel, const QRect& rect)
{
    const QString name = panel->text();
    if (name == QLatin1String("FontColor"))
        DrawSwatch(canvas, rect, CurrentFontColor());
    else if (name == QLatin1String("BackGColor"))
        DrawSwatch(canvas, rect, CurrentBackColor());
}
