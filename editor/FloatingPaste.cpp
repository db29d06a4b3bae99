#include "FloatingPaste.h"

#include "StringGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The slot of a pitch-wide run of cells that a position falls in, counting
// from the one that starts at `start`, also before it (negative).
int SlotAt(int pos, int start, int pitch)
{
    return static_cast<int>(std::floor(static_cast<double>(pos - start) / std::max(pitch, 1)));
}

// The keys that move the block, by cells.
std::optional<TCellPos> Step(int key)
{
    switch (key) {
    case Qt::Key_Left: return TCellPos{-1, 0};
    case Qt::Key_Right: return TCellPos{1, 0};
    case Qt::Key_Up: return TCellPos{0, -1};
    case Qt::Key_Down: return TCellPos{0, 1};
    default: return std::nullopt;
    }
}

bool PlainKey(const QKeyEvent* event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Shift, Ctrl, Alt and the like, pressed alone on the way to a combination.
bool ModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

// The keys the block takes for itself: the arrows, Enter and Esc.
bool OwnKey(const QKeyEvent* event)
{
    const int key = event->key();
    return PlainKey(event) && (Step(key) || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape);
}

} // namespace

TFloatingPaste::TFloatingPaste(TStringGrid& grid)
    : FGrid(grid)
{
    FGrid.OnFloatingCell = [this](int col, int row) -> std::optional<TCell> {
        if (!FBlock || !Rect().Holds(col, row))
            return std::nullopt;
        return FBlock->At(col - FAt.Col + 1, row - FAt.Row + 1);
    };
}

TFloatingPaste::~TFloatingPaste()
{
    // Nothing is written while the window goes.
    Land();
    FGrid.OnFloatingCell = nullptr;
}

TGridRect TFloatingPaste::Rect() const
{
    if (!FBlock)
        return {};
    return {FAt.Col, FAt.Row, FAt.Col + FBlock->Cols() - 1, FAt.Row + FBlock->Rows() - 1};
}

void TFloatingPaste::Lift(TPicture block)
{
    Place();
    FSelectionBefore = FGrid.Selection();
    FBlock = std::move(block);
    FGrabbed.reset();
    // Every event of the program passes here first while the block floats:
    // its own keys and drags, and whatever else places it.
    qApp->installEventFilter(this);
    FGrid.setFocus(Qt::OtherFocusReason);
    MoveTo({FSelectionBefore.Left, FSelectionBefore.Top});
}

void TFloatingPaste::MoveBy(int cols, int rows)
{
    MoveTo({FAt.Col + cols, FAt.Row + rows});
}

void TFloatingPaste::MoveTo(TCellPos topLeft)
{
    if (!FBlock)
        return;
    const TPicture& picture = FGrid.Picture();
    topLeft = {std::clamp(topLeft.Col, 1, std::max(picture.Cols(), 1)),
               std::clamp(topLeft.Row, 1, std::max(picture.Rows(), 1))};
    const TGridRect before = Rect();
    FAt = topLeft;
    FGrid.UpdateCells(before);
    FGrid.UpdateCells(Rect());
    // The selection covers the block (as far as the picture goes): its tint
    // and outline show where the paste would land.
    FGrid.SetSelection(Rect());
    FGrid.ScrollToCell(FAt.Col, FAt.Row);
}

void TFloatingPaste::Place()
{
    if (!FBlock)
        return;
    const TPicture block = std::move(*FBlock);
    // Landed first: the question a paste past the edges asks is answered
    // with the program's events flowing as usual.
    Land();
    if (OnPlace)
        OnPlace(block);
}

void TFloatingPaste::Drop()
{
    if (!FBlock)
        return;
    Land();
    FGrid.SetSelection(FSelectionBefore);
}

void TFloatingPaste::Land()
{
    if (!FBlock)
        return;
    const TGridRect shown = Rect();
    FBlock.reset();
    FGrabbed.reset();
    qApp->removeEventFilter(this);
    FGrid.UpdateCells(shown);
}

TCellPos TFloatingPaste::CellAt(const QPoint& pos) const
{
    const TGridGeometry g = FGrid.Geometry();
    return {g.LeftCol + SlotAt(pos.x(), g.HeaderPitch(), g.ColPitch()),
            g.TopRow + SlotAt(pos.y(), g.RowPitch(), g.RowPitch())};
}

bool TFloatingPaste::eventFilter(QObject* watched, QEvent* event)
{
    if (!FBlock)
        return false;
    if (watched == FGrid.viewport())
        return GridMouse(event);
    if (watched == &FGrid && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        return GridKey(static_cast<QKeyEvent*>(event));
    switch (event->type()) {
    case QEvent::Shortcut:
        // A command's key: the command finds the paste made.
        Place();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A press elsewhere in the program (a tool, a tab, a menu); the
        // grid's scroll bars only move the view.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget != &FGrid && !FGrid.isAncestorOf(widget))
            Place();
        break;
    }
    case QEvent::KeyPress: {
        // Typing elsewhere (a size box, a panel, a menu).
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && !ModifierKey(static_cast<QKeyEvent*>(event)->key()))
            Place();
        break;
    }
    case QEvent::Close:
    case QEvent::Drop:
        if (watched == FGrid.window())
            Place();
        break;
    default:
        break;
    }
    return false;
}

bool TFloatingPaste::GridMouse(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const TCellPos at = CellAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && Rect().Holds(at.Col, at.Row)) {
            FGrabbed = TCellPos{at.Col - FAt.Col, at.Row - FAt.Row};
            return true;
        }
        // A left click outside the block only places it; another button
        // places it and goes on (the context menu).
        Place();
        return mouse->button() == Qt::LeftButton;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (FGrabbed && (mouse->buttons() & Qt::LeftButton)) {
            const TCellPos at = CellAt(mouse->position().toPoint());
            MoveTo({at.Col - FGrabbed->Col, at.Row - FGrabbed->Row});
        } else {
            FGrabbed.reset();
        }
        // The tools do not hear the pointer while the block floats.
        return true;
    }
    case QEvent::MouseButtonRelease:
        FGrabbed.reset();
        return true;
    case QEvent::ContextMenu:
        Place();
        return false;
    case QEvent::Wheel:
        // Zooming keeps the block floating; a notch that would move the cursor places it.
        if (!(static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier))
            Place();
        return false;
    default:
        return false;
    }
}

bool TFloatingPaste::GridKey(QKeyEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // The block's own keys come as key presses, whatever shortcut they match.
        if (!OwnKey(event))
            return false;
        event->accept();
        return true;
    }
    if (ModifierKey(event->key()))
        return false;
    if (!OwnKey(event)) {
        // Any other key places the block, then does what it does.
        Place();
        return false;
    }
    const int key = event->key();
    if (const std::optional<TCellPos> step = Step(key))
        MoveBy(step->Col, step->Row);
    else if (key == Qt::Key_Escape)
        Drop();
    else
        Place();
    return true;
}
