// Tools, insert modes, keys, the colour menu, grid lines and grid size.
#include "Main.h"

#include "Picture.h"
#include "ColorToolButton.h"
#include "CellChar.h"
#include "CommandGuard.h"
#include "GridSizeCommand.h"
#include "PaintCommand.h"
#include "SizeSpinBox.h"
#include "StampCommand.h"
#include "tools/BrushStamp.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include <QTabBar>
#include "ToolBand.h"
#include "drawtools/CurrentChar.h"
#include "drawtools/ToolDriver.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>

namespace {

// The grid holds 1 to 100 document columns and rows.
constexpr int MaxDocCols = TPicture::MaxCols;
constexpr int MaxDocRows = TPicture::MaxRows;

int NextColor(int index)
{
    return index >= 15 ? 0 : index + 1;
}

} // namespace

void TFrmMain::TBSelectClick(QToolButton* sender)
{
    const QString caption = sender->text();
    FPanelTool->setText(caption);
    // The drawing tools of the catalog (Inserisci and Cancella among them,
    // for pixel mode); a use of the tool left ends here.
    const TToolKind* kind = FindToolKind(caption);
    FTools->Choose(kind);
    // The "Edit Mode" band keeps its place: it is enabled only for the tools
    // that paint by the insert mode.
    if (caption == QLatin1String("Seleziona")) {
        Bands[1]->setEnabled(false);
        StringGrid1->SetRangeSelect(true);
    } else if (caption == QLatin1String("Cancella")) {
        Bands[1]->setEnabled(false);
        StringGrid1->SetRangeSelect(false);
    } else if (caption == QLatin1String("Inserisci")) {
        Bands[1]->setEnabled(true);
        StringGrid1->SetRangeSelect(false);
        TBSfondoFont->setChecked(true);
    } else if (kind) {
        // A tool that paints by the insert mode enables the modes; coming from
        // a tool without them, it starts with the character and both colours.
        if (kind->Paints && !Bands[1]->isEnabled())
            TBSfondoFont->setChecked(true);
        Bands[1]->setEnabled(kind->Paints);
        StringGrid1->SetRangeSelect(false);
    }
}

std::optional<TCellPaint> TFrmMain::ToolPaint() const
{
    if (TBEdit->isChecked()) {
        // One character per cell: a longer current character (a symbol name
        // from the character menu) paints only its first character.
        const char32_t ch = FChar->First();
        const auto font = static_cast<std::uint8_t>(CurrentFontColor());
        const auto back = static_cast<std::uint8_t>(CurrentBackColor());
        if (TBSfondoFont->isChecked())
            return TCellPaint{ch, font, back};
        if (TBSoloFont->isChecked())
            return TCellPaint{std::nullopt, font, std::nullopt};
        if (TBSoloSfondo->isChecked())
            return TCellPaint{std::nullopt, std::nullopt, back};
        if (TBSoloCar->isChecked())
            return TCellPaint{ch, std::nullopt, std::nullopt};
        return TCellPaint{};
    }
    if (TBClear->isChecked()) {
        // An empty cell, black on white; on a layer above others, a
        // transparent one.
        const TCell erased = FDocument->Layers().EraseCell(FDocument->Layers().Active());
        return TCellPaint{erased.Char, erased.Font, erased.Back};
    }
    return std::nullopt;
}

void TFrmMain::StringGrid1SelectCell(int col, int row, bool& canSelect)
{
    (void)canSelect; // never vetoed
    // An undo or redo writes the cells itself; the cursor only follows.
    if (FReplaying)
        return;
    const std::optional<TCellPaint> paint = ToolPaint();
    if (!paint)
        return;
    if (!FRunningCommand && !FLoading && !MayPaint())
        return;
    // A brush made of cells stamps them (not in pixel mode, where the
    // insert tool paints pixels).
    if (FBrushBlock && TBEdit->isChecked() && !FTools->PixelMode()) {
        StampBrush(col, row);
        return;
    }
    // The brush block at the cell and its mirror images; in pixel mode both
    // pixels of each cell, in the font colour (Cancella: the background colour).
    const TSpans cells = FTools->BrushCells(col, row);
    std::optional<std::uint8_t> pixel;
    if (FTools->PixelMode())
        pixel = static_cast<std::uint8_t>(TBEdit->isChecked() ? CurrentFontColor() : CurrentBackColor());
    if (FRunningCommand) {
        // Raised by a step being made (a narrower grid pulling the cursor
        // back): the cells are part of that step.
        for (const TSpan& span : cells)
            FRunningCommand->Watch({span.Left, span.Row, span.Right, span.Row});
        PaintCells(*FCanvas, cells, *paint, pixel);
    } else if (FLoading) {
        PaintCells(*FCanvas, cells, *paint, pixel);
    } else {
        const QString caption = TBEdit->isChecked() ? TBEdit->text() : TBClear->text();
        FUndoStack->push(
            new TPaintCommand(*this, caption, cells, *paint, pixel, FMouseHeld ? FStroke : 0));
    }
}

void TFrmMain::StampBrush(int col, int row)
{
    if (FRunningCommand) {
        const TGridRect rect = BlockStampRect(*FBrushBlock, {col, row});
        const TGridRect inside{std::max(rect.Left, 1), std::max(rect.Top, 1), std::min(rect.Right, FPicture->Cols()),
                               std::min(rect.Bottom, FPicture->Rows())};
        if (inside.Left <= inside.Right && inside.Top <= inside.Bottom)
            FRunningCommand->Watch(inside);
        StampBlock(*FCanvas, *FBrushBlock, {col, row});
    } else if (FLoading) {
        StampBlock(*FCanvas, *FBrushBlock, {col, row});
    } else {
        FUndoStack->push(new TStampCommand(*this, QStringLiteral("Pennello"), FBrushBlock, {col, row},
                                           FMouseHeld ? FStroke : 0));
    }
}

void TFrmMain::StringGrid1KeyDown(int key, Qt::KeyboardModifiers shift)
{
    (void)shift; // each key acts the same with Shift or Ctrl
    switch (key) {
    case Qt::Key_Escape:
        TBSelectClick(TBSelect);
        TBSelect->setChecked(true);
        break;
    case Qt::Key_Insert: {
        QAbstractButton* noted = ModeGroup->checkedButton();
        TBSelectClick(TBEdit);
        TBEdit->setChecked(true);
        QAbstractButton* next = TBSfondoFont;
        if (noted == TBSfondoFont)
            next = TBSoloCar;
        else if (noted == TBSoloCar)
            next = TBSoloSfondo;
        else if (noted == TBSoloSfondo)
            next = TBSoloFont;
        next->setChecked(true);
        break;
    }
    case Qt::Key_Delete:
        TBSelectClick(TBClear);
        TBClear->setChecked(true);
        break;
    case Qt::Key_F2:
        TBFontColor->SetImageIndex(NextColor(TBFontColor->ImageIndex()));
        StatusBar->Repaint();
        break;
    case Qt::Key_F3:
        TBBackGColor->SetImageIndex(NextColor(TBBackGColor->ImageIndex()));
        StatusBar->Repaint();
        break;
    case Qt::Key_F5:
        TBVisGriglia->setChecked(!TBVisGriglia->isChecked());
        TBVisGrigliaClick();
        break;
    default:
        break;
    }
}

void TFrmMain::StringGrid1KeyChar(char32_t ch)
{
    // Any character that takes one cell, the space among them; control
    // characters and wide or combining ones are ignored.
    if (TakesOneCell(ch))
        SetCurrentChar(ch);
}

void TFrmMain::TBBackGColorMouseMove(QWidget* sender)
{
    FColorButton = sender;
}

void TFrmMain::Item0Click(QAction* sender)
{
    // The menu is shared: the button the pointer last moved over takes the colour.
    PickColor(sender->data().toInt());
}

void TFrmMain::PickColor(int color)
{
    auto* button = qobject_cast<TColorToolButton*>(FColorButton);
    if (!button)
        return;
    button->SetImageIndex(color);
    StatusBar->Repaint();
}

void TFrmMain::MarkCurrentColor()
{
    // Until the pointer has been over a button, the menu is the font colour's.
    const auto* button = qobject_cast<TColorToolButton*>(FColorButton);
    const int current = (button ? button : TBFontColor)->ImageIndex();
    for (int i = 0; i < 16; ++i)
        ColorItems[i]->setChecked(i == current);
    Predefinito1->setChecked(current == DefaultColor);
}

void TFrmMain::TBVisGrigliaClick()
{
    StringGrid1->SetGridLines(TBVisGriglia->isChecked());
}

void TFrmMain::SELarghezzaChange()
{
    const int v = SELarghezza->value();
    if (v < 1 || v > MaxDocCols)
        return;
    FDocument->Resize(v, FPicture->Rows());
    StringGrid1->SetColCount(v + 1);
}

void TFrmMain::SEAltezzaChange()
{
    const int v = SEAltezza->value();
    if (v < 1 || v > MaxDocRows)
        return;
    FDocument->Resize(FPicture->Cols(), v);
    StringGrid1->SetRowCount(v + 1);
}

void TFrmMain::SizeControlChanged(QSpinBox* sender)
{
    const bool width = sender == SELarghezza;
    const int shown = (width ? StringGrid1->ColCount() : StringGrid1->RowCount()) - 1;
    const int value = sender->value();
    if (FLoading || FReplaying || FRunningCommand || value == shown || value < 1 ||
        value > (width ? MaxDocCols : MaxDocRows)) {
        width ? SELarghezzaChange() : SEAltezzaChange();
        return;
    }
    const QString caption = width ? QStringLiteral("Larghezza") : QStringLiteral("Altezza");
    const auto* box = qobject_cast<TSizeSpinBox*>(sender);
    const int press = box ? box->StepPress() : 0;
    FUndoStack->push(new TGridSizeCommand(*this, caption, sender, shown, value, press));
}

void TFrmMain::ApplySizeControl(QSpinBox* control, int value)
{
    {
        const QSignalBlocker quiet(control);
        control->setValue(value);
    }
    if (control == SELarghezza)
        SELarghezzaChange();
    else
        SEAltezzaChange();
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A middle click on a tab closes its document.
    if (watched == TabBar && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        const int index = TabBar->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index >= 0 && index < DocumentCount())
            RunGuarded([&] { CloseDocument(FDocuments->At(index)); });
        return true;
    }
    if (watched == StringGrid1->viewport()
        && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The cells painted from a press to its release are one stroke.
        FMouseHeld = type == QEvent::MouseButtonPress;
        if (FMouseHeld)
            ++FStroke;
    }
    if ((watched == TBFontColor || watched == TBBackGColor)
        && (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::HoverMove))
        RunGuarded([&] { TBBackGColorMouseMove(static_cast<QWidget*>(watched)); });
    return QMainWindow::eventFilter(watched, event);
}
