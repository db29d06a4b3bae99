// The drawing tools in the window: their buttons and keys, the band's
// toggles and brush size, and the driver that runs the model's tools on the
// grid, with each use a step of the history.
#include "Main.h"

#include "ColorToolButton.h"
#include "CommandGuard.h"
#include "Images.h"
#include "MoveCommand.h"
#include "Picture.h"
#include "SizeSpinBox.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "TextEncoding.h"
#include "ToolBarParts.h"
#include "drawtools/ToolCommand.h"
#include "document/Document.h"
#include "drawtools/CurrentChar.h"
#include "drawtools/ToolDriver.h"
#include "tools/Brush.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

// Tool buttons in a row of the band, which is 193 pixels wide (less a
// scroll bar when the window is short).
constexpr int ButtonsPerRow = 6;

// The band's toggles and their keys: Alt and a letter, as no menu uses them.
struct TToggleRow {
    const char* Caption;
    const char* Hint;
    QKeyCombination Key;
    bool Checkable;
};
const TToggleRow Toggles[] = {
    {"Pieno", "Rettangoli ed ellissi pieni (Alt+P)", Qt::ALT | Qt::Key_P, true},
    {"Specchio X", "Specchio X: disegna anche a specchio, da sinistra a destra (Alt+X)", Qt::ALT | Qt::Key_X, true},
    {"Specchio Y", "Specchio Y: disegna anche a specchio, dall'alto in basso (Alt+Y)", Qt::ALT | Qt::Key_Y, true},
    {"Pixel", "Pixel: gli strumenti disegnano mezze celle nel colore del carattere (F4)", Qt::Key_F4, true},
    {"Scambia colori", "Scambia il colore del carattere e dello sfondo (Alt+R)", Qt::ALT | Qt::Key_R, false},
};

// A brush size box: typed digits or stepped, as the width and height boxes;
// Enter and Esc give the keyboard back to the grid.
QSpinBox* AddBrushSpin(QToolBar* bar, QWidget* grid)
{
    auto* spin = new TSizeSpinBox;
    spin->setRange(1, MaxBrush);
    spin->setValue(1);
    spin->SetHome(grid);
    bar->addWidget(spin);
    return spin;
}

} // namespace

void TFrmMain::BuildDrawTools(QWidget* band)
{
    auto* rows = static_cast<QVBoxLayout*>(band->layout());
    QToolBar* bar = ToolBar1;
    auto nextRow = [&] {
        bar = NewToolBar();
        rows->addWidget(bar);
    };
    for (const TToolKind& kind : ToolCatalog()) {
        if (!kind.OwnButton)
            continue;
        if (bar->actions().size() >= ButtonsPerRow)
            nextRow();
        QToolButton* button = AddCheckButton(bar, kind.Caption, kind.Hint, QIcon(kind.Image()));
        ToolGroup->addButton(button);
        DrawToolButtons << button;
    }
    QToolButton** toggles[] = {&TBPieno, &TBSpecchioX, &TBSpecchioY, &TBPixel, &TBScambia};
    for (std::size_t i = 0; i < std::size(Toggles); ++i) {
        if (bar->actions().size() >= ButtonsPerRow)
            nextRow();
        const QString caption = QString::fromUtf8(Toggles[i].Caption);
        QToolButton* button = AddCheckButton(bar, caption, QString::fromUtf8(Toggles[i].Hint),
                                             QIcon(ToggleImage(caption)));
        button->setCheckable(Toggles[i].Checkable);
        *toggles[i] = button;
    }

    // The brush of Inserisci and Cancella: width x height cells (pixels in
    // pixel mode), beside the last toggles when they leave room.
    if (bar->actions().size() > 2)
        nextRow();
    auto* label = new QLabel;
    label->setPixmap(ToolImage(1));
    label->setToolTip(QStringLiteral("Pennello: dimensione del pennello di Inserisci e Cancella"));
    bar->addWidget(label);
    SEPennelloL = AddBrushSpin(bar, StringGrid1);
    SEPennelloL->setToolTip(QStringLiteral("Larghezza del pennello"));
    bar->addWidget(new QLabel(QStringLiteral("x")));
    SEPennelloA = AddBrushSpin(bar, StringGrid1);
    SEPennelloA->setToolTip(QStringLiteral("Altezza del pennello"));
}

void TFrmMain::ConnectDrawTools()
{
    for (QToolButton* tool : DrawToolButtons)
        connect(tool, &QToolButton::clicked, this,
                [this, tool] { RunGuarded([&] { TBSelectClick(tool); }); });
    connect(TBScambia, &QToolButton::clicked, this, [this] { RunGuarded([&] { TBScambiaClick(); }); });
    connect(TBPieno, &QToolButton::toggled, this, [this](bool on) { FTools->SetFilled(on); });
    connect(TBPixel, &QToolButton::toggled, this, [this](bool on) { FTools->SetPixelMode(on); });

    // Every key clicks its button, as the pointer would.
    auto addKey = [this](QToolButton* button, const QKeySequence& key) {
        auto* action = new QAction(button->text(), this);
        action->setShortcut(key);
        connect(action, &QAction::triggered, button, &QToolButton::click);
        addAction(action);
        DrawToolKeys << action;
    };
    for (const TToolKind& kind : ToolCatalog())
        if (QToolButton* button = ToolButton(kind.Caption); button && !kind.Key.isEmpty())
            addKey(button, kind.Key);
    QToolButton* toggles[] = {TBPieno, TBSpecchioX, TBSpecchioY, TBPixel, TBScambia};
    for (std::size_t i = 0; i < std::size(Toggles); ++i)
        addKey(toggles[i], QKeySequence(Toggles[i].Key));

    // Opening a menu ends what is being drawn or typed: its commands find it
    // as a step of its own.
    for (QAction* menu : menuBar()->actions())
        if (menu->menu())
            connect(menu->menu(), &QMenu::aboutToShow, this, [this] { FTools->Finish(); });
    connect(PMModSelezione, &QMenu::aboutToShow, this, [this] { FTools->Finish(); });
}

void TFrmMain::CreateToolDriver()
{
    // The tools paint on the active layer and pick from what is shown. One
    // driver serves every layer and document (ShowLayers points it at their
    // cells), so the tool chosen and the band's toggles hold throughout.
    // A driver made before goes first, taking its hooks off the grid.
    FTools.reset();
    FTools = std::make_unique<TToolDriver>(*StringGrid1, *FCanvas);
    FTools->Context().Shown = FPicture;
    FTools->SetFilled(TBPieno->isChecked());
    FTools->SetPixelMode(TBPixel->isChecked());
    FTools->MayPaint = [this] { return MayPaint(); };
    FTools->OnRefresh = [this](TToolContext& context) {
        const char32_t ch = FChar->First();
        context.Current = {ch, static_cast<std::uint8_t>(CurrentFontColor()),
                           static_cast<std::uint8_t>(CurrentBackColor())};
        context.Erased = FDocument->Layers().EraseCell(FDocument->Layers().Active());
        context.Mode = TBSoloCar->isChecked()      ? TInsertMode::CharOnly
                       : TBSoloSfondo->isChecked() ? TInsertMode::BackOnly
                       : TBSoloFont->isChecked()   ? TInsertMode::FontOnly
                                                   : TInsertMode::CharAndColors;
        context.BrushWidth = SEPennelloL->value();
        context.BrushHeight = SEPennelloA->value();
        context.BrushBlock = TBEdit->isChecked() ? FBrushBlock : nullptr;
        context.Mirror = {TBSpecchioX->isChecked(), TBSpecchioY->isChecked()};
        // Tools that work on a region take the selection, or the whole picture.
        const TGridRect selection = StringGrid1->Selection();
        const bool single = selection.Left == selection.Right && selection.Top == selection.Bottom;
        context.Area = single ? FPicture->Bounds() : selection;
        context.GradientDither = GradientMezziBlocchi1 && GradientMezziBlocchi1->isChecked()
                                     ? EGradientDither::HalfBlocks
                                     : EGradientDither::Shades;
    };
    FTools->OnStep = [this](const QString& caption, TCellRecord record) {
        RunGuarded([&] { ToolStep(caption, std::move(record)); });
    };
    FTools->OnPicked = [this](const TCell& current) { RunGuarded([&] { ToolPicked(current); }); };
    FTools->OnMove = [this](const TBlockMove& move, int press) {
        RunGuarded([&] { FUndoStack->push(new TMoveCommand(*this, QStringLiteral("Sposta"), move, press)); });
    };
}

QToolButton* TFrmMain::ToolButton(const QString& caption) const
{
    for (QAbstractButton* button : ToolGroup->buttons())
        if (button->text() == caption)
            return static_cast<QToolButton*>(button);
    return nullptr;
}

void TFrmMain::TBScambiaClick()
{
    const int font = CurrentFontColor();
    TBFontColor->SetImageIndex(CurrentBackColor());
    TBBackGColor->SetImageIndex(font);
    StatusBar->Repaint();
}

void TFrmMain::ToolStep(const QString& caption, TCellRecord record)
{
    MakeHistoryRoom(record.Bytes());
    FUndoStack->push(new TToolCommand(*FCanvas, caption, std::move(record)));
}

void TFrmMain::ToolPicked(const TCell& current)
{
    // An empty cell leaves the current character; the buttons hold every
    // colour number, the default among them.
    if (current.Char != 0) {
        std::string ch;
        AppendUtf8(ch, current.Char);
        SetCurrentChar(ch);
    }
    TBFontColor->SetImageIndex(current.Font);
    TBBackGColor->SetImageIndex(current.Back);
    StatusBar->Repaint();
}
