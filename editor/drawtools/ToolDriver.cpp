/*
 * Turns the mouse and key events caught on the grid and its viewport into calls on the current
 * tool, or into moves of the selected block. The event filter offers an event first to the
 * block-move handlers, which start a move just when no tool is chosen, and then to the tool
 * handlers. The tools work through one shared context, whose callbacks hand finished steps and
 * picked colours outward. A change of kind, picture, fill or pixel mode ends what is in progress
 * and makes the tools anew. What the grid draws over the picture follows from the block being
 * dragged, else from the tool's preview.
 */
#include "drawtools/ToolDriver.h"

#include "StringGrid.h"
#include "tools/Brush.h"
#include "tools/Mirror.h"
#include "tools/PickerTool.h"
#include "tools/Tool.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Characters that the text tool takes from a key's text.
bool Printable(char32_t ch)
{
    // Leaves out the control characters below 0x20 and those from 0x7F to 0x9F; 0xA0 is the first
    // one taken again.
    return ch >= 0x20 && !(ch >= 0x7F && ch <= 0x9F);
}

bool FunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// The index of the pitch-wide slot that a position falls in, counting from
// the slot that starts at `start`, also before it (negative).
int SlotAt(int pos, int start, int pitch)
{
    // floor instead of integer division, which rounds toward zero: with start 40 and pitch 10,
    // position 35 gives -0.5 and so slot -1, where division would give 0. max keeps a pitch of 0
    // from dividing by zero.
    return static_cast<int>(std::floor(static_cast<double>(pos - start) / std::max(pitch, 1)));
}

} // namespace

TToolDriver::TToolDriver(TStringGrid& grid, TPicture& picture)
    : FGrid(grid)
    , FContext(picture)
{
    // FDropping is read when the step arrives, so a tool needs no notion of a use being abandoned.
    FContext.OnStep = [this](std::string_view tool, TCellRecord record) {
        if (!FDropping && OnStep)
            OnStep(QString::fromUtf8(tool.data(), static_cast<qsizetype>(tool.size())), std::move(record));
    };
    FContext.OnPicked = [this](const TCell& current) {
        if (OnPicked)
            OnPicked(current);
    };
    // A dragged block answers before any tool preview. For a tool, cells outside FShownPreview get
    // nothing even if the tool has something to show there, so the drawing agrees with what
    // ShowPreview repainted.
    FGrid.OnPreviewCell = [this](int col, int row) -> std::optional<TCell> {
        if (FMoving)
            return FMoving->Shown(Picture(), col, row, BlankCell);
        TTool* shower = Previewer();
        if (FShownPreview.empty() || !shower || !SpansHold(FShownPreview, col, row))
            return std::nullopt;
        return shower->Shown(col, row);
    };
    // Both filters are needed: eventFilter takes keys from the grid itself and mouse events from
    // its viewport.
    FGrid.installEventFilter(this);
    FGrid.viewport()->installEventFilter(this);
    // Moves without a button show the brush under the pointer.
    FGrid.viewport()->setMouseTracking(true);
    // FKind is still null here, so this makes just the picker, which Alt+click needs from the
    // start.
    Rebuild();
}

TToolDriver::~TToolDriver()
{
    // The grid outlives this object's members, so its ways back into the driver are cut before the
    // tools are destroyed.
    FGrid.removeEventFilter(this);
    FGrid.viewport()->removeEventFilter(this);
    FGrid.OnPreviewCell = nullptr;
    // Nothing is handed on while the window goes.
    FDropping = true;
    // FHeld points at a tool owned by one of the pointers below, so it goes first.
    FHeld = nullptr;
    FTool.reset();
    FStandIn.reset();
    FPicker.reset();
}

void TToolDriver::Choose(const TToolKind* kind)
{
    // The address is compared and kept, not a copy, so the row must live as long as it is chosen.
    if (kind == FKind)
        return;
    FKind = kind;
    Rebuild();
}

void TToolDriver::SetPicture(TPicture& picture, const TPicture* shown)
{
    // What was begun on the cells left behind makes no step on these.
    Abandon();
    // Changed after Abandon, so the tools leave while the context still points at the picture they
    // worked on. The Finish inside Rebuild then finds nothing held or dragged.
    FContext.Picture = &picture;
    FContext.Shown = shown;
    Rebuild();
}

void TToolDriver::SetFilled(bool filled)
{
    if (filled == FOptions.Filled)
        return;
    FOptions.Filled = filled;
    Rebuild();
}

void TToolDriver::SetPixelMode(bool on)
{
    if (on == FPixelMode)
        return;
    FPixelMode = on;
    Rebuild();
}

void TToolDriver::Rebuild()
{
    Finish();
    const TAddressing& addressing = FPixelMode ? PixelAddressing() : CellAddressing();
    FTool = nullptr;
    FStandIn = nullptr;
    FHovered.reset();
    if (FKind && FPixelMode && FKind->OnPixels)
        FTool = FKind->Make(FContext, FOptions, addressing);
    else if (FKind && FKind->OnCells)
        FTool = FKind->Make(FContext, FOptions, CellAddressing());
    else if (FKind)
        FStandIn = FKind->Make(FContext, FOptions, CellAddressing());
    FPicker = std::make_unique<TPickerTool>(FContext, addressing);
    ShowState();
}

void TToolDriver::Refresh()
{
    if (OnRefresh)
        OnRefresh(FContext);
}

bool TToolDriver::Busy() const
{
    // A tool with a cursor counts as busy although no button is held: that is text being typed.
    return FHeld || FMoving || (FTool && FTool->Cursor());
}

void TToolDriver::Finish()
{
    // A dragged selection lands where it was shown last.
    if (const std::optional<TBlockMove> move = FMoving) {
        // The grid's selection shows where it is again before the move takes it along.
        ShowMove(std::nullopt);
        // The local copy is used because ShowMove has cleared FMoving by now. A block dragged back
        // to its start makes no step.
        if (!move->Still() && !FDropping && OnMove)
            OnMove(*move, 0);
    }
    // No Release is sent; Leave ends the use instead. A button release that comes later finds
    // nothing held and passes on to the grid.
    FHeld = nullptr;
    FHovered.reset();
    if (FTool)
        FTool->Leave();
    if (FStandIn)
        FStandIn->Leave();
    ShowState();
}

void TToolDriver::Abandon()
{
    // Finish runs in full, so drag, hover and tools are reset as usual; the flag just holds back
    // OnStep and OnMove.
    FDropping = true;
    Finish();
    FDropping = false;
}

TSpans TToolDriver::BrushCells(int col, int row)
{
    // Refreshed first, because brush size and mirrors are read from the context. Clipping comes
    // last, as the block and its images can reach past the picture's edge.
    Refresh();
    TSpans cells = MirroredSpans(StampSpans({col, row}, FContext.BrushWidth, FContext.BrushHeight),
                                 Picture().Cols(), Picture().Rows(), FContext.Mirror);
    ClipSpans(cells, Picture().Bounds());
    return cells;
}

bool TToolDriver::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FGrid.viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // A press takes the hover image away before the handlers below see the event; during a
            // drag Hover returns at once. A release changes nothing here, and the image comes back
            // with the next move without a button.
            if (mouse->buttons() == Qt::NoButton && event->type() == QEvent::MouseMove)
                Hover(mouse->position().toPoint());
            else if (event->type() != QEvent::MouseButtonRelease)
                Hover(std::nullopt);
            // What the block drag takes never reaches the tool, and true keeps the event from the
            // grid as well.
            return MoveMouseEvent(mouse) || MouseEvent(mouse);
        }
        case QEvent::Leave:
            Hover(std::nullopt);
            break;
        default:
            break;
        }
    } else if (watched == &FGrid) {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            return MoveKeyEvent(key) || KeyEvent(key);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TToolDriver::MoveMouseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A plain press inside a selection of more than one cell grabs it;
        // any other press selects, as ever.
        if (FKind || event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
            return false;
        const TGridRect selection = FGrid.Selection();
        const std::optional<TCellPos> at = CellAt(pos, false);
        // A selection equal to the cursor's own cell is the one-cell case, which is left to the
        // grid.
        if (!at || selection == TGridRect{FGrid.Col(), FGrid.Row(), FGrid.Col(), FGrid.Row()} ||
            !selection.Holds(at->Col, at->Row))
            return false;
        FGrid.setFocus(Qt::MouseFocusReason);
        FGrabbed = *at;
        // The block starts at its own corner, so it counts as still until the pointer reaches
        // another cell.
        ShowMove(TBlockMove{selection, selection.Left, selection.Top});
        return true;
    }
    case QEvent::MouseMove: {
        if (!FMoving)
            return false;
        // With clamp set CellAt gives a cell for any point, also outside the viewport, so the
        // result can be dereferenced.
        const TCellPos at = *CellAt(pos, true);
        // Measured from the grabbed cell and the first position, not from the last move: grabbed
        // in column 4 with the pointer now in 7, the block is 3 columns away, whatever the path
        // was.
        ShowMove(MoveWithin(FMoving->From, at.Col - FGrabbed.Col, at.Row - FGrabbed.Row, Picture()));
        // The release went elsewhere: the block lands where it is.
        if (!(event->buttons() & Qt::LeftButton))
            Finish();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!FMoving || event->button() != Qt::LeftButton)
            return false;
        if (FMoving->Still()) {
            // A click without a drag puts the cursor on the cell, as a press
            // outside the selection would.
            ShowMove(std::nullopt);
            FGrid.SetCursor(FGrabbed.Col, FGrabbed.Row);
            return true;
        }
        Finish();
        return true;
    }
    default:
        return false;
    }
}

bool TToolDriver::MoveKeyEvent(QKeyEvent* event)
{
    // Alt must be the only modifier, so Alt+Shift with an arrow passes on. The keypad flag is
    // masked out because Qt sets it on arrow keys on some platforms.
    if (FKind || event->type() != QEvent::KeyPress || (event->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    int cols = 0, rows = 0;
    switch (event->key()) {
    case Qt::Key_Left: cols = -1; break;
    case Qt::Key_Right: cols = 1; break;
    case Qt::Key_Up: rows = -1; break;
    case Qt::Key_Down: rows = 1; break;
    default: return false;
    }
    // Counted before the move is worked out, so a press at the edge uses up a number too.
    if (!event->isAutoRepeat())
        ++FMovePress;
    // At the picture's edge the key does nothing; it never moves the cursor.
    const TBlockMove move = MoveWithin(FGrid.Selection(), cols, rows, Picture());
    if (!move.Still() && OnMove)
        OnMove(move, FMovePress);
    return true;
}

void TToolDriver::ShowMove(const std::optional<TBlockMove>& move)
{
    // Pointer moves within one cell end here, without a repaint.
    if (FMoving == move)
        return;
    // FMoving changes before any repaint is asked for, since OnPreviewCell reads it. The old area
    // is repainted as well as the new one, or the block would leave a trail.
    const std::optional<TBlockMove> before = std::exchange(FMoving, move);
    if (before)
        FGrid.UpdateCells(before->Touched());
    if (FMoving)
        FGrid.UpdateCells(FMoving->Touched());
    // The tint and the outline go with the dragged block.
    FGrid.SetShownSelection(FMoving ? std::optional<TGridRect>(FMoving->To()) : std::nullopt);
}

std::optional<TCellPos> TToolDriver::CellAt(const QPoint& pos, bool clamp) const
{
    const TGridGeometry g = FGrid.Geometry();
    // Positions before the first visible cell give negative slots. With a row pitch of 16 and
    // TopRow 5, y = 40 falls in slot 1, row 6, while y = 10, on the header, falls in slot -1, row
    // 4.
    int col = g.LeftCol + SlotAt(pos.x(), g.HeaderPitch(), g.ColPitch());
    int row = g.TopRow + SlotAt(pos.y(), g.RowPitch(), g.RowPitch());
    // Row and column 0 are the headers, so the picture's cells run from 1 to the count less one.
    const int cols = FGrid.ColCount() - 1;
    const int rows = FGrid.RowCount() - 1;
    // The point is tested as well as the cell: in a scrolled grid a point on a header also works
    // out to an existing row or column, one that is out of view.
    const bool inside = pos.x() >= g.HeaderPitch() && pos.y() >= g.RowPitch() && col >= 1 && row >= 1 &&
                        col <= cols && row <= rows;
    if (!inside && !clamp)
        return std::nullopt;
    return TCellPos{std::clamp(col, 1, cols), std::clamp(row, 1, rows)};
}

std::optional<TCellPos> TToolDriver::PointerAt(const QPoint& pos, bool clamp) const
{
    const std::optional<TCellPos> cell = CellAt(pos, clamp);
    if (!cell || !FPixelMode)
        return cell;
    // The pointer's half of the cell decides the pixel.
    const TGridGeometry g = FGrid.Geometry();
    // A clamped point above the picture counts as the upper half and one below it as the lower, so
    // a drag past the edge ends on the outermost pixel.
    const bool upper = pos.y() - g.RowY(cell->Row) < g.CellHeight / 2.0;
    // Pixel rows count from 1, two to a cell: cell row 3 gives 5 for its upper half and 6 for its
    // lower. Columns stay as they are.
    return TCellPos{cell->Col, upper ? 2 * cell->Row - 1 : 2 * cell->Row};
}

bool TToolDriver::MouseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const TToolModifiers modifiers{(event->modifiers() & Qt::ShiftModifier) != 0,
                                   (event->modifiers() & Qt::AltModifier) != 0};
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (event->button() != Qt::LeftButton)
            return false;
        // Alt brings the picker under any tool, also when FTool is null. Without Alt and without a
        // tool the press goes back to the grid.
        TTool* tool = modifiers.Alt ? FPicker.get() : FTool.get();
        const std::optional<TCellPos> at = PointerAt(pos, false);
        if (!tool || !at)
            return false;
        // The name is compared besides the pointer, so a chosen tool with the picker's name also
        // starts without asking MayPaint.
        if (tool != FPicker.get() && tool->Name() != FPicker->Name() && MayPaint && !MayPaint())
            return true; // refused, and told by MayPaint
        FGrid.setFocus(Qt::MouseFocusReason);
        Refresh();
        // The use stays with this tool until the release, even if Alt is let go or pressed
        // meanwhile.
        FHeld = tool;
        tool->Press(*at, modifiers);
        break;
    }
    case QEvent::MouseMove:
        if (!FHeld)
            return false;
        if (!(event->buttons() & Qt::LeftButton)) {
            // The release went elsewhere: the use ends where the pointer is.
            std::exchange(FHeld, nullptr)->Release(*PointerAt(pos, true), modifiers);
            break;
        }
        FHeld->Move(*PointerAt(pos, true), modifiers);
        break;
    case QEvent::MouseButtonRelease:
        if (!FHeld || event->button() != Qt::LeftButton)
            return false;
        // FHeld is cleared before Release runs, so a callback made from it finds no button use in
        // progress.
        std::exchange(FHeld, nullptr)->Release(*PointerAt(pos, true), modifiers);
        break;
    default:
        return false;
    }
    ShowState();
    return true;
}

bool TToolDriver::KeyEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->type() == QEvent::ShortcutOverride) {
        // A command key (undo, a tool's key, ...) first ends what is being
        // drawn or typed, so the command finds it as a step of its own.
        if (Busy() && ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) || FunctionKey(key)))
            Finish();
        // False lets the key go on to its shortcut; only the use in progress has been ended.
        return false;
    }
    if (!FTool)
        return false;
    // Taken before the cursor test, since a dragged shape may have no cursor. FHeld stays set, so
    // the later release still goes to the tool.
    if (FHeld == FTool.get() && key == Qt::Key_Escape) {
        FTool->Key({TToolKeyKind::Escape});
        ShowState();
        return true;
    }
    if (!FTool->Cursor())
        return false;
    if (MayPaint && !MayPaint())
        return true;

    Refresh();
    std::optional<TToolKeyKind> kind;
    switch (key) {
    case Qt::Key_Escape: kind = TToolKeyKind::Escape; break;
    case Qt::Key_Backspace: kind = TToolKeyKind::Backspace; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: kind = TToolKeyKind::Enter; break;
    case Qt::Key_Left: kind = TToolKeyKind::Left; break;
    case Qt::Key_Right: kind = TToolKeyKind::Right; break;
    case Qt::Key_Up: kind = TToolKeyKind::Up; break;
    case Qt::Key_Down: kind = TToolKeyKind::Down; break;
    default: break;
    }
    if (kind) {
        FTool->Key({*kind});
    } else {
        // toUcs4 joins surrogate pairs, so a character beyond U+FFFF reaches the tool as one.
        const QList<uint> text = event->text().toUcs4();
        if (text.isEmpty() || (modifiers & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        // The whole text is checked before any of it is sent: one control character in it means
        // nothing is typed, not just the part before it.
        for (const uint ch : text)
            if (!Printable(ch))
                return false;
        for (const uint ch : text)
            FTool->Key({TToolKeyKind::Char, static_cast<char32_t>(ch)});
    }
    ShowState();
    return true;
}

void TToolDriver::Hover(const std::optional<QPoint>& pos)
{
    TTool* shower = Previewer();
    if (!shower || FHeld || FMoving)
        return;
    const std::optional<TCellPos> at = pos ? PointerAt(*pos, false) : std::nullopt;
    // Moves within the same cell or pixel stop here, which spares a refresh of the context and a
    // repaint.
    if (at == FHovered)
        return;
    FHovered = at;
    if (at)
        Refresh();
    shower->Hover(at);
    ShowPreview();
}

void TToolDriver::ShowState()
{
    ShowPreview();
    if (FTool) {
        // The typing position can lie past the last column. With ColCount 81, column 81 is shown
        // as 80, the last one.
        if (const std::optional<TCellPos> cursor = FTool->Cursor())
            FGrid.SetCursor(std::min(cursor->Col, FGrid.ColCount() - 1), cursor->Row);
    }
}

void TToolDriver::ShowPreview()
{
    const TSpans now = Previewer() ? Previewer()->PreviewCells() : TSpans{};
    const TGridGeometry g = FGrid.Geometry();
    // Reaches one row beyond FitRows rows counted from TopRow, so a row cut off at the bottom is
    // repainted too.
    const int lastRow = g.TopRow + g.FitRows();
    auto repaint = [&](const TSpans& spans) {
        for (const TSpan& span : spans)
            if (span.Row >= g.TopRow && span.Row <= lastRow)
                FGrid.UpdateCells({span.Left, span.Row, span.Right, span.Row});
    };
    repaint(FShownPreview);
    // The whole preview is kept, rows out of view included, because OnPreviewCell tests cells
    // against it when scrolling brings them in. The old cells were repainted above so that those
    // no longer covered lose the preview.
    FShownPreview = now;
    repaint(FShownPreview);
}
