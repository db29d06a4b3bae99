#include "StringGrid.h"

#include "Ansi.h"
#include "CellLine.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

namespace {

// One notch of an ordinary mouse wheel, in eighths of a degree.
constexpr int WheelNotchDelta = 120;

// Cells are painted by default in a fixed-pitch face small enough for a 12 x 16
// cell, crisp like a bitmap face: each character is a few pixels of one colour.
QFont DefaultCellFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
    font.setFixedPitch(true);
    font.setPixelSize(11);
    return font;
}

// Header numbers are meant for a small serif face.
QFont DefaultHeaderFont()
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(9);
    return font;
}

bool Contains(const TGridRect& rect, int col, int row)
{
    return col >= rect.Left && col <= rect.Right && row >= rect.Top && row <= rect.Bottom;
}

} // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
    , FCellFont(DefaultCellFont())
    , FHeaderFont(DefaultHeaderFont())
{
    FCellPainter.SetFont(FCellFont);
    setFocusPolicy(Qt::StrongFocus);
    // Every exposed pixel is painted by paintEvent, background included.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    FDragTimer.setInterval(DragStepMs);
    connect(&FDragTimer, &QTimer::timeout, this, &TStringGrid::DragStep);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollBars();
}

TStringGrid::~TStringGrid() = default;

// ---------------------------------------------------------------- size and cells

void TStringGrid::SetColCount(int n)
{
    n = std::max(n, 2);
    if (n == FColCount)
        return;
    FColCount = n;
    FAnchorCol = std::min(FAnchorCol, n - 1);
    UpdateScrollBars();
    viewport()->update();
    if (FCol > n - 1) {
        // The cursor is pulled back into the grid; the handler cannot keep it outside.
        MayEnter(n - 1, FRow);
        PlaceCursor(n - 1, FRow, false);
        ScrollToCell(FCol, FRow);
    }
}

void TStringGrid::SetRowCount(int n)
{
    n = std::max(n, 2);
    if (n == FRowCount)
        return;
    FRowCount = n;
    FAnchorRow = std::min(FAnchorRow, n - 1);
    UpdateScrollBars();
    viewport()->update();
    if (FRow > n - 1) {
        MayEnter(FCol, n - 1);
        PlaceCursor(FCol, n - 1, false);
        ScrollToCell(FCol, FRow);
    }
}

std::string TStringGrid::Cell(int col, int row) const
{
    auto it = FCells.find({row, col});
    return it == FCells.end() ? std::string() : it->second;
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || row < 0)
        return;
    auto it = FCells.find({row, col});
    if (it == FCells.end()) {
        if (text.empty())
            return;
        FCells.emplace(std::make_pair(row, col), text);
    } else if (text.empty()) {
        FCells.erase(it);
    } else if (it->second != text) {
        it->second = text;
    } else {
        return;
    }
    UpdateCell(col, row);
}

TGridRect TStringGrid::Selection() const
{
    return {std::min(FCol, FAnchorCol), std::min(FRow, FAnchorRow), std::max(FCol, FAnchorCol),
            std::max(FRow, FAnchorRow)};
}

// ---------------------------------------------------------------- cursor and selection

void TStringGrid::SetCursor(int col, int row)
{
    PlaceCursor(col, row, false);
    ScrollToCell(FCol, FRow);
}

void TStringGrid::SetSelection(const TGridRect& rect)
{
    // The anchor takes the top-left corner and the cursor the bottom-right one.
    auto [left, top] = ClampToDocument(std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom));
    auto [right, bottom] =
        ClampToDocument(std::max(rect.Left, rect.Right), std::max(rect.Top, rect.Bottom));
    FAnchorCol = left;
    FAnchorRow = top;
    PlaceCursor(right, bottom, true);
    ScrollToCell(FCol, FRow);
}

void TStringGrid::SetRangeSelect(bool on)
{
    // Switching off leaves the selection on screen; the next move collapses it.
    FRangeSelect = on;
}

void TStringGrid::SetGridLines(bool on)
{
    if (on == FGridLines)
        return;
    FGridLines = on;
    UpdateScrollBars();
    viewport()->update();
}

void TStringGrid::SetCellFont(const QFont& font)
{
    FCellFont = font;
    FCellPainter.SetFont(font);
    viewport()->update();
}

void TStringGrid::SetHeaderFont(const QFont& font)
{
    FHeaderFont = font;
    viewport()->update();
}

TStringGrid::TCellPos TStringGrid::ClampToDocument(int col, int row) const
{
    return {std::clamp(col, 1, FColCount - 1), std::clamp(row, 1, FRowCount - 1)};
}

bool TStringGrid::MayEnter(int col, int row)
{
    bool mayMove = true;
    if (OnSelectCell)
        OnSelectCell(col, row, mayMove);
    return mayMove;
}

void TStringGrid::PlaceCursor(int col, int row, bool keepAnchor)
{
    auto [c, r] = ClampToDocument(col, row);
    FCol = c;
    FRow = r;
    if (!keepAnchor) {
        FAnchorCol = c;
        FAnchorRow = r;
    }
    viewport()->update();
}

void TStringGrid::PlaceAnchor(int col, int row)
{
    auto [c, r] = ClampToDocument(col, row);
    FAnchorCol = c;
    FAnchorRow = r;
    viewport()->update();
}

void TStringGrid::EnterCell(int col, int row, bool keepAnchor)
{
    if (!MayEnter(col, row))
        return;
    PlaceCursor(col, row, keepAnchor);
    ScrollToCell(FCol, FRow);
}

// ---------------------------------------------------------------- geometry and scrolling

int TStringGrid::LeftCol() const { return std::max(horizontalScrollBar()->value(), 1); }

int TStringGrid::TopRow() const { return std::max(verticalScrollBar()->value(), 1); }

TGridGeometry TStringGrid::Geometry() const
{
    TGridGeometry g;
    g.ColCount = FColCount;
    g.RowCount = FRowCount;
    g.LeftCol = LeftCol();
    g.TopRow = TopRow();
    g.CellWidth = DefaultColWidth;
    g.CellHeight = DefaultRowHeight;
    g.LineWidth = FGridLines ? 1 : 0;
    g.ViewWidth = viewport()->width();
    g.ViewHeight = viewport()->height();
    return g;
}

void TStringGrid::UpdateScrollBars()
{
    // The scroll bars count whole cells: their value is the first document
    // column (row) shown after the headers.
    const TGridGeometry g = Geometry();
    horizontalScrollBar()->setRange(1, g.MaxLeftCol());
    horizontalScrollBar()->setPageStep(g.FitCols());
    verticalScrollBar()->setRange(1, g.MaxTopRow());
    verticalScrollBar()->setPageStep(g.FitRows());
}

QRect TStringGrid::CellRect(int col, int row) const
{
    const TGridGeometry g = Geometry();
    const bool colShown = col == 0 || (col >= g.LeftCol && col < FColCount);
    const bool rowShown = row == 0 || (row >= g.TopRow && row < FRowCount);
    if (!colShown || !rowShown)
        return {};
    return {g.ColX(col), g.RowY(row), g.CellWidth, g.CellHeight};
}

std::pair<int, int> TStringGrid::CellAt(const QPoint& viewportPos) const
{
    const TGridGeometry g = Geometry();
    const int col = g.ColAt(viewportPos.x());
    const int row = g.RowAt(viewportPos.y());
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

void TStringGrid::ScrollToCell(int col, int row)
{
    const TGridGeometry g = Geometry();
    if (col >= 1)
        horizontalScrollBar()->setValue(
            TGridGeometry::ScrolledFirst(g.LeftCol, col, g.FitCols(), g.MaxLeftCol()));
    if (row >= 1)
        verticalScrollBar()->setValue(
            TGridGeometry::ScrolledFirst(g.TopRow, row, g.FitRows(), g.MaxTopRow()));
}

void TStringGrid::scrollContentsBy(int, int) { viewport()->update(); }

void TStringGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// ---------------------------------------------------------------- keyboard

void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown)
        OnKeyDown(event->key(), event->modifiers());
    if (OnKeyPress) {
        for (QChar ch : event->text()) {
            if (auto byte = AnsiByte(ch))
                OnKeyPress(*byte);
        }
    }
    NavigateKey(event->key(), event->modifiers());
    event->accept();
}

bool TStringGrid::NavigateKey(int key, Qt::KeyboardModifiers modifiers)
{
    const TGridGeometry g = Geometry();
    const int pageRows = g.LastFullRow() - g.TopRow + 1;
    const int pageCols = g.LastFullCol() - g.LeftCol + 1;
    int col = FCol;
    int row = FRow;
    int left = g.LeftCol;
    int top = g.TopRow;
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_Up: --top; break; // Ctrl+Up and Ctrl+Down scroll without moving the cursor
        case Qt::Key_Down: ++top; break;
        case Qt::Key_Left: col -= pageCols; left -= pageCols; break;
        case Qt::Key_Right: col += pageCols; left += pageCols; break;
        case Qt::Key_PageUp: row = g.TopRow; break;
        case Qt::Key_PageDown: row = g.LastFullRow(); break;
        case Qt::Key_Home: col = 1; row = 1; break;
        case Qt::Key_End: col = FColCount - 1; row = FRowCount - 1; break;
        default: return false;
        }
    } else {
        switch (key) {
        case Qt::Key_Up: --row; break;
        case Qt::Key_Down: ++row; break;
        case Qt::Key_Left: --col; break;
        case Qt::Key_Right: ++col; break;
        case Qt::Key_PageUp: row -= pageRows; top -= pageRows; break;
        case Qt::Key_PageDown: row += pageRows; top += pageRows; break;
        case Qt::Key_Home: col = 1; break;
        case Qt::Key_End: col = FColCount - 1; break;
        default: return false;
        }
    }
    // The scroll bars clamp the new first column and row to their ranges.
    horizontalScrollBar()->setValue(left);
    verticalScrollBar()->setValue(top);
    auto [c, r] = ClampToDocument(col, row);
    if (c != FCol || r != FRow)
        EnterCell(c, r, FRangeSelect && (modifiers & Qt::ShiftModifier));
    return true;
}

// ---------------------------------------------------------------- mouse

void TStringGrid::mousePressEvent(QMouseEvent* event)
{
    // Only the left button acts; a right press leaves the selection for the context menu.
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    auto [col, row] = CellAt(pos);
    if (col < 1 || row < 1)
        return;
    if (FRangeSelect && (event->modifiers() & Qt::ShiftModifier)) {
        PlaceAnchor(col, row);
        ScrollToCell(col, row);
    } else if (MayEnter(col, row)) {
        PlaceCursor(col, row, false);
        ScrollToCell(col, row);
    }
    FDragging = true;
    FDragPos = pos;
    FDragTimer.start();
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!FDragging)
        return;
    if (!(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere: the drag is over.
        FDragging = false;
        FDragTimer.stop();
        return;
    }
    FDragPos = event->position().toPoint();
    DragTo(FDragPos);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FDragging = false;
    FDragTimer.stop();
}

void TStringGrid::DragTo(const QPoint& viewportPos)
{
    // Cells not wholly in view are left to the stepping timer.
    const TGridGeometry g = Geometry();
    auto [col, row] = CellAt(viewportPos);
    if (col < 1 || row < 1 || col > g.LastFullCol() || row > g.LastFullRow())
        return;
    if (FRangeSelect) {
        if (col != FAnchorCol || row != FAnchorRow)
            PlaceAnchor(col, row);
    } else if (col != FCol || row != FRow) {
        // The cursor walks the line to the pointer, so a fast drag skips no cell.
        const std::vector<TCellPos> line = CellsOnLine({FCol, FRow}, {col, row});
        for (std::size_t i = 1; i < line.size(); ++i) {
            EnterCell(line[i].first, line[i].second, false);
            if (TCellPos(FCol, FRow) != line[i])
                break; // the handler kept the cursor where it was
        }
    }
}

void TStringGrid::DragStep()
{
    if (!FDragging) {
        FDragTimer.stop();
        return;
    }
    // Over a header or past the last whole cell, the moving end of the
    // selection steps one cell toward the pointer on that axis; on an axis
    // where the pointer is over a whole cell, it takes that cell.
    const TGridGeometry g = Geometry();
    const int x = FDragPos.x();
    const int y = FDragPos.y();
    const int fullRight = g.ColX(g.LastFullCol()) + g.CellWidth;
    const int fullBottom = g.RowY(g.LastFullRow()) + g.CellHeight;
    const bool outsideX = x < g.ColPitch() || x >= fullRight;
    const bool outsideY = y < g.RowPitch() || y >= fullBottom;
    if (!outsideX && !outsideY)
        return;
    const int activeCol = FRangeSelect ? FAnchorCol : FCol;
    const int activeRow = FRangeSelect ? FAnchorRow : FRow;
    const int col = x < g.ColPitch() ? activeCol - 1 : x >= fullRight ? activeCol + 1 : g.ColAt(x);
    const int row = y < g.RowPitch() ? activeRow - 1 : y >= fullBottom ? activeRow + 1 : g.RowAt(y);
    auto [c, r] = ClampToDocument(col, row);
    if (c == activeCol && r == activeRow)
        return;
    if (FRangeSelect) {
        PlaceAnchor(c, r);
        ScrollToCell(c, r);
    } else {
        EnterCell(c, r, false);
    }
}

void TStringGrid::wheelEvent(QWheelEvent* event)
{
    // The wheel moves the cursor only while the grid has the keyboard focus.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    FWheelRest += event->angleDelta().y();
    while (FWheelRest >= WheelNotchDelta) {
        FWheelRest -= WheelNotchDelta;
        WheelNotch(-1);
    }
    while (FWheelRest <= -WheelNotchDelta) {
        FWheelRest += WheelNotchDelta;
        WheelNotch(1);
    }
    event->accept();
}

void TStringGrid::WheelNotch(int rows)
{
    const int row = FRow + rows;
    if (row < 1 || row > FRowCount - 1)
        return;
    EnterCell(FCol, row, false);
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QRect cursorRect = CellRect(FCol, FRow);
        if (!cursorRect.isEmpty())
            global = viewport()->mapToGlobal(cursorRect.center());
    }
    if (OnContextPopup)
        OnContextPopup(global);
    event->accept();
}

void TStringGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    UpdateCell(FCol, FRow);
}

void TStringGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    UpdateCell(FCol, FRow);
}

// ---------------------------------------------------------------- painting

void TStringGrid::UpdateCell(int col, int row)
{
    const QRect rect = CellRect(col, row);
    if (!rect.isEmpty() && rect.intersects(viewport()->rect()))
        viewport()->update(rect);
}

QColor TStringGrid::LineColor() const
{
    // Silver lines, grey when the cells themselves are silver.
    const QColor silver(192, 192, 192);
    return palette().color(QPalette::Base) == silver ? QColor(128, 128, 128) : silver;
}

void TStringGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRect exposed = event->rect();
    const TGridGeometry g = Geometry();
    PaintBackground(painter, exposed, g);

    // The exposed rectangle gives the first and last document column and row to draw.
    const int colPitch = g.ColPitch();
    const int rowPitch = g.RowPitch();
    const int firstCol = g.LeftCol + std::max(exposed.left() - colPitch, 0) / colPitch;
    const int lastCol = std::min(FColCount - 1, g.LeftCol + (exposed.right() - colPitch) / colPitch);
    const int firstRow = g.TopRow + std::max(exposed.top() - rowPitch, 0) / rowPitch;
    const int lastRow = std::min(FRowCount - 1, g.TopRow + (exposed.bottom() - rowPitch) / rowPitch);
    const bool headerCol = exposed.left() < colPitch;
    const bool headerRow = exposed.top() < rowPitch;
    const bool docCols = exposed.right() >= colPitch && firstCol <= lastCol;
    const bool docRows = exposed.bottom() >= rowPitch && firstRow <= lastRow;

    FCellPainter.Begin(painter);
    const TPaintContext context{g, Selection(), palette(), hasFocus()};
    auto paintRow = [&](int row) {
        if (headerCol)
            PaintCell(painter, context, 0, row);
        if (docCols) {
            for (int col = firstCol; col <= lastCol; ++col)
                PaintCell(painter, context, col, row);
        }
    };
    if (headerRow)
        paintRow(0);
    if (docRows) {
        for (int row = firstRow; row <= lastRow; ++row)
            paintRow(row);
    }
}

void TStringGrid::PaintBackground(QPainter& painter, const QRect& exposed, const TGridGeometry& g)
{
    // Beyond the cells the window colour shows; the gaps in the header area
    // take the header colour and those between document cells the line colour.
    const QPalette& pal = palette();
    painter.fillRect(exposed, pal.color(QPalette::Base));
    const int right = std::min(g.GridRight(), g.ViewWidth);
    const int bottom = std::min(g.GridBottom(), g.ViewHeight);
    const QColor header = pal.color(QPalette::Button);
    painter.fillRect(QRect(0, 0, right, g.RowPitch()) & exposed, header);
    painter.fillRect(QRect(0, 0, g.ColPitch(), bottom) & exposed, header);
    if (g.LineWidth > 0) {
        const QRect cells(QPoint(g.ColPitch(), g.RowPitch()), QPoint(right - 1, bottom - 1));
        painter.fillRect(cells & exposed, LineColor());
    }
}

void TStringGrid::PaintCell(QPainter& painter, const TPaintContext& context, int col, int row)
{
    const TGridGeometry& g = context.Geometry;
    const QRect rect(g.ColX(col), g.RowY(row), g.CellWidth, g.CellHeight);
    TGridDrawState state;
    state.Fixed = col == 0 || row == 0;
    state.Selected = !state.Fixed && Contains(context.Selection, col, row);
    state.Focused = col == FCol && row == FRow && context.Focused;

    // First stage: the default drawing.
    const QPalette& pal = context.Palette;
    const QColor fill = state.Selected ? pal.color(QPalette::Highlight)
                        : state.Fixed  ? pal.color(QPalette::Button)
                                       : pal.color(QPalette::Base);
    const QColor text = state.Selected ? pal.color(QPalette::HighlightedText)
                                       : pal.color(QPalette::WindowText);
    painter.fillRect(rect, fill);
    painter.setBrush(fill);
    painter.setPen(text);
    auto it = FCells.find({row, col});
    if (it != FCells.end())
        FCellPainter.DrawText(painter, rect, it->second);

    // Second stage: the owner's drawing, with the painter as the first stage
    // left it; whatever the owner changes is undone for the next cell.
    if (OnDrawCell) {
        OnDrawCell(painter, col, row, rect, state);
        FCellPainter.Reset(painter);
    }
    if (state.Focused)
        TGridCellPainter::DrawFocusRect(painter, rect, pal.color(QPalette::HighlightedText));
}
