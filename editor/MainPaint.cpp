// The colours of the grid's cells and the two colour swatches of the status bar.
#include "Main.h"

#include "Picture.h"
#include "ColorChart.h"
#include "ColorToolButton.h"
#include "Images.h"
#include "UserSettings.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QPainter>

TCellColours TFrmMain::StringGrid1CellColours(int col, int row) const
{
    // The grid fills the cell with the background and centres the character in
    // the font colour (a block element as rectangles of the cell); selected
    // cells keep its highlight.
    if (!FPicture) {
        const QPalette& colours = StringGrid1->palette();
        return {colours.color(QPalette::Base).rgb(), colours.color(QPalette::Text).rgb()};
    }
    const TCell cell = StringGrid1->ShownCell(col, row); // a dragged shape shows before it is painted
    return {PaletteColor(cell.Back, false).rgb(), PaletteColor(cell.Font, true).rgb()};
}

void TFrmMain::SetPaletteKindShown(EPaletteKind kind, bool remember)
{
    SetPaletteKind(kind);
    (kind == EPaletteKind::Classic ? TavolozzaClassica1 : TavolozzaClient1)->setChecked(true);
    if (remember)
        UserSettings::SetClassicPalette(kind == EPaletteKind::Classic);
    for (int i = 0; i < 16; ++i)
        ColorItems[i]->setIcon(QIcon(ColorSwatch(i)));
    FColorChart->Refresh();
    TBFontColor->Refresh();
    TBBackGColor->Refresh();
    StringGrid1->viewport()->update();
    StatusBar->Repaint();
}

void TFrmMain::StatusBarDrawPanel(QPainter& canvas, TStatusPanel* panel, const QRect& rect)
{
    const QString name = panel->text();
    if (name == QLatin1String("FontColor"))
        DrawNumberedSwatch(canvas, rect, CurrentFontColor());
    else if (name == QLatin1String("BackGColor"))
        DrawNumberedSwatch(canvas, rect, CurrentBackColor());
}
