#include "StringGrid.h"

#include "SelectionLook.h"

#include "Ansi.h"
#include "ZoomSteps.h"
#include "CellLine.h"
#include "PictureImage.h"
#include "TextEncoding.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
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

QFont Scaled(const QFont& font, int percent) { return ZoomedFont(font, percent); }

} // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractScrollArea(parent)
    , FBaseCellFont(DefaultCellFont())
    , FBaseHeaderFont(DefaultHeaderFont())
{
    ApplyZoom();
    setFocusPolicy(Qt::StrongFocus);
    // Every exposed pixel is painted by paintEvent, background included.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    FDragTimer.setInterval(DragStepMs);
    connect(&FDragTimer, &QTimer::timeout, this, &TStringGrid::DragStep);
    FAntsTimer.setInterval(AntsStepMs);
    connect(&FAntsTimer, &QTimer::timeout, this, &TStringGrid::StepAnts);
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollBars();
    SetPicture(nullptr);
}

TStringGrid::~TStringGrid()
{
    if (FWatching)
        FPicture->OnChanged = nullptr;
}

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
    UpdateHeaderWidth();
    UpdateScrollBars();
    viewport()->update();
    if (FRow > n - 1) {
        MayEnter(FCol, n - 1);
        PlaceCursor(FCol, n - 1, false);
        ScrollToCell(FCol, FRow);
    }
}

void TStringGrid::SetPicture(TPicture* picture, bool watch)
{
    if (FWatching)
        FPicture->OnChanged = nullptr;
    FPicture = picture ? picture : &FOwnPicture;
    FWatching = watch || !picture;
    if (FWatching)
        FPicture->OnChanged = [this](const TGridRect& rect) { PictureChanged(rect); };
    viewport()->update();
}

void TStringGrid::PictureChanged(const TGridRect& rect)
{
    // A changed row may change its number's colour (OnRowHeaderAlert).
    if (OnRowHeaderAlert)
        UpdateRowHeaders(rect.Top, rect.Bottom);
    UpdateCells(rect);
}

void TStringGrid::UpdateRowHeaders(int top, int bottom)
{
    const TGridGeometry g = Geometry();
    const int first = std::max(top, g.TopRow);
    const int last = std::min({bottom, FRowCount - 1, g.TopRow + g.ViewHeight / std::max(g.RowPitch(), 1) + 1});
    if (first > last)
        return;
    const QRect strip(0, g.RowY(first), g.HeaderPitch(), g.RowY(last) + g.CellHeight - g.RowY(first));
    viewport()->update(strip & viewport()->rect());
}

void TStringGrid::UpdateRowHeaders()
{
    viewport()->update(QRect(0, 0, Geometry().HeaderPitch(), viewport()->height()));
}

void TStringGrid::UpdateCells(const TGridRect& rect)
{
    if (rect.Left == rect.Right && rect.Top == rect.Bottom) {
        UpdateCell(rect.Left, rect.Top);
        return;
    }
    // The changed cells that show, as one rectangle of the viewport.
    const TGridGeometry g = Geometry();
    const int left = std::max(rect.Left, g.LeftCol);
    const int top = std::max(rect.Top, g.TopRow);
    const int right = std::min(rect.Right, FColCount - 1);
    const int bottom = std::min(rect.Bottom, FRowCount - 1);
    if (left > right || top > bottom)
        return;
    const QRect first = CellRect(left, top);
    const QRect last = CellRect(std::min(right, g.LeftCol + g.ViewWidth / std::max(g.ColPitch(), 1) + 1),
                                std::min(bottom, g.TopRow + g.ViewHeight / std::max(g.RowPitch(), 1) + 1));
    viewport()->update(QRect(first.topLeft(), last.bottomRight()) & viewport()->rect());
}

void TStringGrid::SetNumberedHeaders(bool on)
{
    FNumberedHeaders = on;
    UpdateHeaderWidth();
    viewport()->update();
}

const std::string* TStringGrid::HeaderText(int col, int row, std::string& number) const
{
    if (FNumberedHeaders) {
        if (col == 0 && row == 0)
            return nullptr;
        number = std::to_string(col == 0 ? row : col);
        return &number;
    }
    auto it = FHeaderCells.find({row, col});
    return it == FHeaderCells.end() ? nullptr : &it->second;
}

std::optional<TCell> TStringGrid::OverlaidCell(int col, int row) const
{
    if (OnFloatingCell) {
        if (std::optional<TCell> floating = OnFloatingCell(col, row))
            return floating;
    }
    if (OnPreviewCell)
        return OnPreviewCell(col, row);
    return std::nullopt;
}

TCell TStringGrid::ShownCell(int col, int row) const
{
    if (const std::optional<TCell> shown = OverlaidCell(col, row))
        return *shown;
    return FPicture->At(col, row);
}

std::string TStringGrid::Cell(int col, int row) const
{
    if (col == 0 || row == 0) {
        std::string number;
        const std::string* text = HeaderText(col, row, number);
        return text ? *text : std::string();
    }
    const char32_t ch = FPicture->At(col, row).Char;
    std::string text;
    if (ch == NulChar)
        text.push_back('\0'); // the NUL byte of a file
    else if (ch != 0)
        AppendUtf8(text, ch);
    return text;
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    if (col < 0 || row < 0)
        return;
    if (col > 0 && row > 0) {
        TCell cell = FPicture->At(col, row);
        std::size_t pos = 0;
        cell.Char = text.empty() ? 0 : text[0] == '\0' ? NulChar : NextUtf8Char(text, pos);
        FPicture->Set(col, row, cell);
        return;
    }
    auto it = FHeaderCells.find({row, col});
    if (it == FHeaderCells.end()) {
        if (text.empty())
            return;
        FHeaderCells.emplace(std::make_pair(row, col), text);
    } else if (text.empty()) {
        FHeaderCells.erase(it);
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
    FBaseCellFont = font;
    ApplyZoom();
}

void TStringGrid::SetHeaderFont(const QFont& font)
{
    FBaseHeaderFont = font;
    ApplyZoom();
}

void TStringGrid::SetZoom(int percent)
{
    percent = ZoomSteps::Clamp(percent);
    if (percent == FZoom)
        return;
    FZoom = percent;
    ApplyZoom();
    ScrollToCell(FCol, FRow);
}

void TStringGrid::SetCellShape(ECellShape shape)
{
    if (shape == FCellShape)
        return;
    FCellShape = shape;
    ApplyZoom();
    ScrollToCell(FCol, FRow);
}

int TStringGrid::CellWidth() const { return CellSizeAt(FCellShape, FZoom).Width; }

int TStringGrid::CellHeight() const { return CellSizeAt(FCellShape, FZoom).Height; }

void TStringGrid::ApplyZoom()
{
    FCellFont = Scaled(FBaseCellFont, FZoom);
    FHeaderFont = Scaled(FBaseHeaderFont, FZoom);
    FCellPainter.SetFont(FCellFont);
    FCellGlyphs.SetFont(FCellFont);
    // Header numbers are never drawn smaller than the cells' characters.
    const int cellPixels = QFontInfo(FCellFont).pixelSize();
    if (QFontInfo(FHeaderFont).pixelSize() < cellPixels)
        FHeaderFont.setPixelSize(cellPixels);
    FHeaderNumbers = THeaderNumbers(FHeaderFont);
    UpdateHeaderWidth();
    UpdateScrollBars();
    viewport()->update();
}

void TStringGrid::UpdateHeaderWidth()
{
    // The header column widens to show its largest number whole, clear of
    // the cells beside it.
    FHeaderWidth = FHeaderNumbers.WidestUpTo(FRowCount - 1) + 2 * THeaderNumbers::Gap;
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
    const bool moved = c != FCol || r != FRow;
    const TGridRect before = Selection();
    FCol = c;
    FRow = r;
    if (!keepAnchor) {
        FAnchorCol = c;
        FAnchorRow = r;
    }
    SelectionMoved(before);
    if (moved && OnCursorMoved)
        OnCursorMoved();
}

void TStringGrid::PlaceAnchor(int col, int row)
{
    auto [c, r] = ClampToDocument(col, row);
    const TGridRect before = Selection();
    FAnchorCol = c;
    FAnchorRow = r;
    SelectionMoved(before);
}

void TStringGrid::SelectionMoved(const TGridRect& before)
{
    // Only the cells whose highlight or focus frame changed are painted
    // again: a cursor step repaints two cells, whatever the view holds.
    const TGridRect after = Selection();
    if (after == before)
        return UpdateCell(FCol, FRow);
    // A dragged block shows the selection at its place only while the
    // selection it came from stays put: what is drawn follows the selection.
    if (const std::optional<TGridRect> shown = std::exchange(FShownSelection, std::nullopt))
        UpdateCells(*shown);
    UpdateCells(before);
    UpdateCells(after);
    UpdateAnts();
}

void TStringGrid::SetShownSelection(const std::optional<TGridRect>& rect)
{
    if (rect == FShownSelection)
        return;
    UpdateCells(ShownSelection());
    FShownSelection = rect;
    UpdateCells(ShownSelection());
    UpdateAnts();
}

void TStringGrid::UpdateAnts()
{
    const TGridRect selection = ShownSelection();
    const bool block = selection.Left != selection.Right || selection.Top != selection.Bottom;
    if (block && OnCellColours && isVisible()) {
        if (!FAntsTimer.isActive())
            FAntsTimer.start();
    } else {
        FAntsTimer.stop();
    }
}

void TStringGrid::StepAnts()
{
    UpdateAnts();
    if (!FAntsTimer.isActive())
        return;
    FAntsOffset = (FAntsOffset + 1) % SelectionLook::DashPeriod;
    // Only the outline's one-pixel edges: paintEvent paints each part of the
    // region on its own, so the cells inside are not drawn again.
    const QRect block = SelectionBlock(ShownSelection(), Geometry());
    QRegion edges(block);
    edges -= QRegion(block.adjusted(1, 1, -1, -1));
    viewport()->update(edges & viewport()->rect());
}

void TStringGrid::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    UpdateAnts();
}

void TStringGrid::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    FAntsTimer.stop();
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
    g.CellWidth = CellWidth();
    g.CellHeight = CellHeight();
    g.LineWidth = FGridLines ? 1 : 0;
    g.ViewWidth = viewport()->width();
    g.ViewHeight = viewport()->height();
    g.HeaderWidth = FHeaderWidth;
    return g;
}

int TStringGrid::ColNumberStep() const
{
    return THeaderNumbers::Step(FHeaderNumbers.WidestUpTo(FColCount - 1), Geometry().ColPitch());
}

int TStringGrid::RowNumberStep() const
{
    return THeaderNumbers::Step(FHeaderNumbers.DigitHeight(), Geometry().RowPitch());
}

QRect TStringGrid::HeaderNumberRect(int col, int row) const
{
    return NumberRect(Geometry(), col, row);
}

QRect TStringGrid::NumberRect(const TGridGeometry& g, int col, int row) const
{
    const bool columnNumber = row == 0 && col >= g.LeftCol && col < FColCount;
    const bool rowNumber = col == 0 && row >= g.TopRow && row < FRowCount;
    if (!columnNumber && !rowNumber)
        return {};
    if (columnNumber) {
        const int step = THeaderNumbers::Step(FHeaderNumbers.WidestUpTo(FColCount - 1), g.ColPitch());
        if (!THeaderNumbers::Shown(col, step))
            return {};
        const QRect box = FHeaderNumbers.Rect(col, {g.ColX(col), 0, g.CellWidth, g.CellHeight});
        // A number that would run under the corner or out of the view is left out.
        return box.left() >= g.HeaderPitch() && box.right() < g.ViewWidth ? box : QRect();
    }
    const int step = THeaderNumbers::Step(FHeaderNumbers.DigitHeight(), g.RowPitch());
    if (!THeaderNumbers::Shown(row, step))
        return {};
    const QRect box = FHeaderNumbers.Rect(row, {0, g.RowY(row), g.HeaderCellWidth(), g.CellHeight});
    return box.top() >= g.RowPitch() && box.bottom() < g.ViewHeight ? box : QRect();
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
    return {g.ColX(col), g.RowY(row), g.ColWidth(col), g.CellHeight};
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
    if (OnKeyChar) {
        for (const char32_t ch : event->text().toUcs4())
            OnKeyChar(ch);
    }
    if (IsContextMenuKey(event->key(), event->modifiers())) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        contextMenuEvent(&menu);
    } else {
        NavigateKey(event->key(), event->modifiers());
    }
    event->accept();
}

// Shift+F10 asks for the context menu as the Menu key does (the desktop
// convention); the Menu key itself reaches the grid as a context-menu event.
bool TStringGrid::IsContextMenuKey(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_F10 && (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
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
    const bool outsideX = x < g.HeaderPitch() || x >= fullRight;
    const bool outsideY = y < g.RowPitch() || y >= fullBottom;
    if (!outsideX && !outsideY)
        return;
    const int activeCol = FRangeSelect ? FAnchorCol : FCol;
    const int activeRow = FRangeSelect ? FAnchorRow : FRow;
    const int col = x < g.HeaderPitch() ? activeCol - 1 : x >= fullRight ? activeCol + 1 : g.ColAt(x);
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
    // Ctrl and the wheel zoom, one level per notch, focused or not.
    if (event->modifiers() & Qt::ControlModifier) {
        FWheelRest += event->angleDelta().y();
        const int notches = FWheelRest / WheelNotchDelta;
        FWheelRest -= notches * WheelNotchDelta;
        if (notches != 0) {
            ZoomAbout(ZoomSteps::Step(FZoom, notches), event->position().toPoint());
            if (OnZoom)
                OnZoom(FZoom);
        }
        event->accept();
        return;
    }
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

void TStringGrid::ZoomAbout(int percent, const QPoint& viewportPos)
{
    percent = ZoomSteps::Clamp(percent);
    if (percent == FZoom)
        return;
    // The document column and row under the point (the first shown one where
    // the point is over a header), and how far into the cells the point lies.
    const TGridGeometry before = Geometry();
    const int x = viewportPos.x() - before.HeaderPitch();
    const int y = viewportPos.y() - before.RowPitch();
    const int col = x >= 0 ? before.LeftCol + x / before.ColPitch() : before.LeftCol;
    const int row = y >= 0 ? before.TopRow + y / before.RowPitch() : before.TopRow;
    FZoom = percent;
    ApplyZoom();
    // The same cell goes under the point again, as far as the scroll range allows.
    const TGridGeometry after = Geometry();
    const int xAfter = viewportPos.x() - after.HeaderPitch();
    const int yAfter = viewportPos.y() - after.RowPitch();
    horizontalScrollBar()->setValue(xAfter >= 0 ? col - xAfter / after.ColPitch() : col);
    verticalScrollBar()->setValue(yAfter >= 0 ? row - yAfter / after.RowPitch() : row);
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
    const TGridGeometry g = Geometry();
    const TPaintContext context{g, ShownSelection(), palette(), hasFocus()};
    // A region of a few thin parts (the selection's outline) is painted part
    // by part, so its cells are drawn, not every cell of its bounding box.
    const QRegion& region = event->region();
    constexpr int MaxParts = 8;
    const bool byParts = region.rectCount() > 1 && region.rectCount() <= MaxParts;
    const auto paint = [&](const QRect& exposed) {
        PaintBackground(painter, exposed, g);
        const TExposed cells = ExposedCells(exposed, g);
        if (OnDrawCell)
            PaintCellByCell(painter, cells, context);
        else
            PaintRuns(painter, cells, context);
    };
    if (!byParts) {
        paint(event->rect());
    } else {
        for (const QRect& part : region) {
            painter.save();
            painter.setClipRect(part);
            paint(part);
            painter.restore();
        }
    }
    PaintTracing(painter, g);
}

void TStringGrid::SetTracing(const TTracing& tracing)
{
    FTracing = tracing;
    FTracing.Scale = std::clamp(FTracing.Scale, 0.05, 20.0);
    FTracing.Opacity = std::clamp(FTracing.Opacity, 0, 100);
    viewport()->update();
}

QRectF TStringGrid::TracingRect() const
{
    if (FTracing.Image.isNull() || !FTracing.Visible || FTracing.Opacity == 0)
        return {};
    const TGridGeometry g = Geometry();
    const double width = (FColCount - 1) * g.ColPitch() * FTracing.Scale;
    const double height = width * FTracing.Image.height() / FTracing.Image.width();
    const double left = g.ColX(1) + FTracing.OffsetX * g.ColPitch();
    const double top = g.RowY(1) + FTracing.OffsetY * g.RowPitch();
    return {left, top, width, height};
}

void TStringGrid::PaintTracing(QPainter& painter, const TGridGeometry& g)
{
    const QRectF target = TracingRect();
    if (target.isEmpty())
        return;
    // Over the document cells only: the headers stay readable.
    painter.save();
    painter.setClipRect(QRect(g.HeaderPitch(), g.RowPitch(), viewport()->width(), viewport()->height()),
                        Qt::IntersectClip);
    painter.setOpacity(FTracing.Opacity / 100.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, FTracing.Image);
    painter.restore();
}

TStringGrid::TExposed TStringGrid::ExposedCells(const QRect& exposed, const TGridGeometry& g) const
{
    // The exposed rectangle gives the first and last document column and row to draw.
    const int colPitch = g.ColPitch();
    const int rowPitch = g.RowPitch();
    const int headerPitch = g.HeaderPitch();
    TExposed cells;
    cells.FirstCol = g.LeftCol + std::max(exposed.left() - headerPitch, 0) / colPitch;
    cells.LastCol = std::min(FColCount - 1, g.LeftCol + (exposed.right() - headerPitch) / colPitch);
    cells.FirstRow = g.TopRow + std::max(exposed.top() - rowPitch, 0) / rowPitch;
    cells.LastRow = std::min(FRowCount - 1, g.TopRow + (exposed.bottom() - rowPitch) / rowPitch);
    cells.HeaderCol = exposed.left() < headerPitch;
    cells.HeaderRow = exposed.top() < rowPitch;
    cells.DocCols = exposed.right() >= headerPitch && cells.FirstCol <= cells.LastCol;
    cells.DocRows = exposed.bottom() >= rowPitch && cells.FirstRow <= cells.LastRow;
    return cells;
}

void TStringGrid::PaintCellByCell(QPainter& painter, const TExposed& cells,
                                  const TPaintContext& context)
{
    FCellPainter.Begin(painter);
    auto paintRow = [&](int row) {
        if (cells.HeaderCol)
            PaintCell(painter, context, 0, row);
        if (cells.DocCols) {
            for (int col = cells.FirstCol; col <= cells.LastCol; ++col)
                PaintCell(painter, context, col, row);
        }
    };
    if (cells.HeaderRow)
        paintRow(0);
    if (cells.DocRows) {
        for (int row = cells.FirstRow; row <= cells.LastRow; ++row)
            paintRow(row);
    }
}

void TStringGrid::RowTexts(int row, int firstCol, int lastCol, std::vector<const std::string*>& texts)
{
    const auto count = static_cast<std::size_t>(std::max(lastCol - firstCol + 1, 0));
    texts.assign(count, nullptr);
    FRowTexts.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        texts[i] = HeaderText(firstCol + static_cast<int>(i), row, FRowTexts[i]);
}

void TStringGrid::RowGlyphs(int row, int firstCol, int lastCol, std::vector<const TGlyphCache::TText*>& shaped)
{
    const auto count = static_cast<std::size_t>(std::max(lastCol - firstCol + 1, 0));
    shaped.assign(count, nullptr);
    // Only the stored part of the row is looked at; beyond it every cell is the blank.
    const std::span<const TCell> stored = FPicture->StoredRow(row);
    const char32_t blank = FPicture->Blank().Char;
    for (std::size_t i = 0; i < count; ++i) {
        const auto col = static_cast<std::size_t>(firstCol) + i;
        char32_t ch = col <= stored.size() ? stored[col - 1].Char : blank;
        if (OnPreviewCell || OnFloatingCell) {
            if (const std::optional<TCell> shown = OverlaidCell(static_cast<int>(col), row))
                ch = shown->Char;
        }
        if (ch != 0)
            shaped[i] = &FCellGlyphs.Lookup(ch);
    }
}

TCellLook TStringGrid::DocumentLook(int col, int row, bool selected, const QPalette& pal) const
{
    if (!OnCellColours) {
        if (selected)
            return {pal.color(QPalette::Highlight).rgb(), pal.color(QPalette::HighlightedText).rgb(), false};
        return {pal.color(QPalette::Base).rgb(), pal.color(QPalette::WindowText).rgb(), false};
    }
    // A picture's selected cells keep their colours under a tint (SelectionLook).
    const TCellColours colours = OnCellColours(col, row);
    const TCellLook own{colours.Back, colours.Font, true};
    return selected ? SelectionLook::Tinted(own, pal.color(QPalette::Highlight).rgb()) : own;
}

void TStringGrid::PaintRuns(QPainter& painter, const TExposed& cells, const TPaintContext& context)
{
    const TGridGeometry& g = context.Geometry;
    const QPalette& pal = context.Palette;
    // A coloured picture shows its own header numbers (PaintHeaderNumbers);
    // otherwise header cells look like any other cell.
    const bool picture = static_cast<bool>(OnCellColours);
    const TCellLook headerLook{pal.color(QPalette::Button).rgb(), pal.color(QPalette::WindowText).rgb(),
                               false};
    TCellLook alertLook = headerLook;
    alertLook.Font = qRgb(255, 0, 0);
    TCellRunPainter headers(painter, FCellGlyphs);
    TCellRunPainter documentCells(painter, FCellGlyphs);
    std::vector<const TGlyphCache::TText*> shaped;
    std::vector<TCellLook> looks;
    FCellGlyphs.Trim();

    auto paintHeader = [&](int col, int row) {
        std::string number;
        const std::string* text = HeaderText(col, row, number);
        const QRect rect(g.ColX(col), g.RowY(row), g.ColWidth(col), g.CellHeight);
        const bool alert = col == 0 && row > 0 && OnRowHeaderAlert && OnRowHeaderAlert(row);
        headers.Row(rect, 0, alert ? &alertLook : &headerLook, &text, 1);
    };
    // A picture's header numbers are drawn after the cells; a plain grid's
    // header cells show their texts as any cell does.
    if (cells.HeaderRow && !picture) {
        if (cells.HeaderCol)
            paintHeader(0, 0);
        if (cells.DocCols)
            PaintColumnHeaders(cells, g, headerLook, headers);
    }
    if (cells.DocRows) {
        for (int row = cells.FirstRow; row <= cells.LastRow; ++row) {
            if (cells.HeaderCol && !picture)
                paintHeader(0, row);
            if (!cells.DocCols)
                continue;
            RowGlyphs(row, cells.FirstCol, cells.LastCol, shaped);
            looks.resize(shaped.size());
            for (int col = cells.FirstCol; col <= cells.LastCol; ++col)
                looks[static_cast<std::size_t>(col - cells.FirstCol)] =
                    DocumentLook(col, row, context.Selection.Holds(col, row), pal);
            const QRect first(g.ColX(cells.FirstCol), g.RowY(row), g.CellWidth, g.CellHeight);
            documentCells.Row(first, g.ColPitch(), looks.data(), shaped.data(),
                              static_cast<int>(shaped.size()));
        }
    }
    PaintLines(painter, cells, g);
    documentCells.Finish();
    headers.Finish();
    if (picture && cells.DocCols && cells.DocRows)
        PaintSelectionOutline(painter, context);
    if (picture)
        PaintHeaderNumbers(painter, cells, g);
    if (context.Focused) {
        const QRect cursor(g.ColX(FCol), g.RowY(FRow), g.CellWidth, g.CellHeight);
        if (FCol >= cells.FirstCol && FCol <= cells.LastCol && FRow >= cells.FirstRow &&
            FRow <= cells.LastRow && cells.DocCols && cells.DocRows)
            TGridCellPainter::DrawFocusRect(painter, cursor, pal.color(QPalette::HighlightedText));
    }
}

void TStringGrid::PaintSelectionOutline(QPainter& painter, const TPaintContext& context)
{
    const TGridRect& selection = context.Selection;
    if (selection.Left == selection.Right && selection.Top == selection.Bottom)
        return; // the cursor cell has its focus rectangle
    const TGridGeometry& g = context.Geometry;
    // Header cells stay clear of the outline.
    painter.save();
    painter.setClipRect(QRect(QPoint(g.HeaderPitch(), g.RowPitch()), QPoint(g.ViewWidth, g.ViewHeight)),
                        Qt::IntersectClip);
    SelectionLook::DrawOutline(painter, SelectionBlock(selection, g), FAntsOffset);
    painter.restore();
}

QRect TStringGrid::SelectionBlock(const TGridRect& selection, const TGridGeometry& g) const
{
    return QRect(QPoint(g.ColX(selection.Left), g.RowY(selection.Top)),
                 QPoint(g.ColX(selection.Right) + g.CellWidth - 1, g.RowY(selection.Bottom) + g.CellHeight - 1));
}

void TStringGrid::PaintColumnHeaders(const TExposed& cells, const TGridGeometry& g,
                                     const TCellLook& look, TCellRunPainter& headers)
{
    std::vector<const std::string*> texts;
    RowTexts(0, cells.FirstCol, cells.LastCol, texts);
    const std::vector<TCellLook> looks(texts.size(), look);
    const QRect first(g.ColX(cells.FirstCol), 0, g.CellWidth, g.CellHeight);
    headers.Row(first, g.ColPitch(), looks.data(), texts.data(), static_cast<int>(texts.size()));
}

void TStringGrid::PaintHeaderNumbers(QPainter& painter, const TExposed& cells, const TGridGeometry& g)
{
    // A number may reach into the cells beside its own, by less than a step
    // on each side: the numbers of a step beyond the exposed cells are drawn too.
    // The last numbers may reach past the grid's end: the header's face is
    // laid under each number, a gap wide on either side.
    const QColor face = palette().color(QPalette::Button);
    constexpr int gap = THeaderNumbers::Gap;
    painter.setFont(FHeaderFont);
    painter.setPen(palette().color(QPalette::WindowText));
    if (cells.HeaderRow && cells.DocCols) {
        const int step = ColNumberStep();
        const int first = std::max(1, cells.FirstCol - step);
        const int last = std::min(FColCount - 1, cells.LastCol + step);
        for (int col = (first + step - 1) / step * step; col <= last; col += step) {
            const QRect box = NumberRect(g, col, 0);
            if (box.isEmpty())
                continue;
            painter.fillRect(QRect(box.left() - gap, 0, box.width() + 2 * gap, g.CellHeight), face);
            FHeaderNumbers.Draw(painter, col, box);
        }
    }
    if (cells.HeaderCol && cells.DocRows) {
        const int step = RowNumberStep();
        const int first = std::max(1, cells.FirstRow - step);
        const int last = std::min(FRowCount - 1, cells.LastRow + step);
        for (int row = (first + step - 1) / step * step; row <= last; row += step) {
            const QRect box = NumberRect(g, 0, row);
            if (box.isEmpty())
                continue;
            painter.fillRect(QRect(0, box.top() - gap, g.HeaderCellWidth(), box.height() + 2 * gap), face);
            const bool alert = OnRowHeaderAlert && OnRowHeaderAlert(row);
            painter.setPen(alert ? QColor(Qt::red) : palette().color(QPalette::WindowText));
            FHeaderNumbers.Draw(painter, row, box);
        }
    }
}

void TStringGrid::PaintLines(QPainter& painter, const TExposed& cells, const TGridGeometry& g)
{
    // The gaps between rows keep the line colour of the background; the runs
    // of one colour covered the gaps between columns, which get their lines
    // back here in one call.
    if (g.LineWidth == 0 || !cells.DocCols || !cells.DocRows)
        return;
    const int top = g.RowY(cells.FirstRow);
    const int bottom = g.RowY(cells.LastRow) + g.CellHeight - 1;
    QVector<QLine> lines;
    lines.reserve(cells.LastCol - cells.FirstCol + 1);
    for (int col = cells.FirstCol; col <= cells.LastCol; ++col) {
        const int x = g.ColX(col) + g.CellWidth;
        lines.append(QLine(x, top, x, bottom));
    }
    painter.setPen(QPen(LineColor(), 0));
    painter.drawLines(lines);
}

QImage TStringGrid::PictureImage()
{
    const QPalette& pal = palette();
    return DrawPictureImage(*FPicture, FColCount - 1, FRowCount - 1, CellWidth(), CellHeight(), FCellGlyphs,
                            [&](int col, int row) { return DocumentLook(col, row, false, pal); });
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
    painter.fillRect(QRect(0, 0, g.HeaderPitch(), bottom) & exposed, header);
    if (g.LineWidth > 0) {
        const QRect cells(QPoint(g.HeaderPitch(), g.RowPitch()), QPoint(right - 1, bottom - 1));
        painter.fillRect(cells & exposed, LineColor());
    }
}

void TStringGrid::PaintCell(QPainter& painter, const TPaintContext& context, int col, int row)
{
    const TGridGeometry& g = context.Geometry;
    const QRect rect(g.ColX(col), g.RowY(row), g.ColWidth(col), g.CellHeight);
    TGridDrawState state;
    state.Fixed = col == 0 || row == 0;
    state.Selected = !state.Fixed && context.Selection.Holds(col, row);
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
    const std::string cellText = Cell(col, row);
    if (!cellText.empty())
        FCellPainter.DrawText(painter, rect, cellText);

    // Second stage: the owner's drawing, with the painter as the first stage
    // left it; whatever the owner changes is undone for the next cell.
    if (OnDrawCell) {
        OnDrawCell(painter, col, row, rect, state);
        FCellPainter.Reset(painter);
    }
    if (state.Focused)
        TGridCellPainter::DrawFocusRect(painter, rect, pal.color(QPalette::HighlightedText));
}
