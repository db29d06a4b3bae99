#pragma once

#include "CellRunPainter.h"
#include "CellShape.h"
#include "GlyphCache.h"
#include "GridAccess.h"
#include "GridCellPainter.h"
#include "GridGeometry.h"
#include "HeaderNumbers.h"
#include "Picture.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QImage>
#include <QPalette>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

// What a cell is while it is painted.
struct TGridDrawState {
    bool Selected = false; // inside the selection (the cursor cell always is)
    bool Focused = false;  // the cursor cell while the grid has the keyboard focus
    bool Fixed = false;    // a header cell (column 0 or row 0)
};

// The colours of a document cell in a grid that shows a coloured picture.
struct TCellColours {
    QRgb Back = 0;
    QRgb Font = 0;
};

// A grid of cells painted by hand, with one fixed header column and row.
// The document cells show a picture (TPicture) that the grid does not own:
// the grid asks it for the exposed cells only and repaints the cells it says
// changed. Cells beyond the current counts are kept by the picture and shown
// again when the grid grows over them. Header cells hold texts of their own. The cell-entry event is
// raised *before* the cursor moves onto a document cell, on navigation keys,
// mouse presses, drags (for every cell on the line between successive pointer
// positions, and stepping every 60 ms while the pointer is outside the
// cells), wheel notches and when shrinking pulls the cursor back.
class TStringGrid : public QAbstractScrollArea, public TGridAccess {
    Q_OBJECT

public:
    static constexpr int DefaultColWidth = 12;
    static constexpr int DefaultRowHeight = 16;
    static constexpr int DragStepMs = 60;
    // How often the selection's outline steps a pixel.
    static constexpr int AntsStepMs = 150;

    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // Counts include the header column and row: ColCount 21 means 20 document columns.
    int ColCount() const { return FColCount; }
    int RowCount() const { return FRowCount; }
    void SetColCount(int n); // at least 2
    void SetRowCount(int n); // at least 2

    // Header cells show their column or row number instead of a text of their own.
    bool NumberedHeaders() const { return FNumberedHeaders; }
    void SetNumberedHeaders(bool on);

    // The picture shown; until one is set the grid shows a picture of its own.
    // The grid follows its changes (OnChanged) unless told that its owner
    // reports them through PictureChanged.
    TPicture& Picture() const { return *FPicture; }
    void SetPicture(TPicture* picture, bool watch = true);
    // Repaints the changed cells of the picture shown.
    void PictureChanged(const TGridRect& rect);

    // TGridAccess: cells of any address >= 0, also beyond the counts. A
    // document cell's text is its character (UTF-8); writing it keeps the
    // cell's colours.
    std::string Cell(int col, int row) const override;
    void SetCell(int col, int row, const std::string& text) override;
    TGridRect Selection() const override;

    // The cursor cell, always a document cell.
    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // Moves the cursor (and collapses the selection to it) without raising the
    // cell-entry event.
    void SetCursor(int col, int row);
    void SetSelection(const TGridRect& rect);

    bool RangeSelect() const { return FRangeSelect; }
    void SetRangeSelect(bool on);
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool on);

    // The fonts are given at the normal size; CellFont() and HeaderFont()
    // are the fonts in use at the current zoom. Header numbers are never
    // smaller than the cell font.
    QFont CellFont() const { return FCellFont; }
    void SetCellFont(const QFont& font);
    QFont HeaderFont() const { return FHeaderFont; }
    void SetHeaderFont(const QFont& font);

    // Cell size and fonts scaled together, in percent of the normal size (50..400).
    int Zoom() const { return FZoom; }
    void SetZoom(int percent);
    int CellWidth() const;
    int CellHeight() const;
    // The cells' shape (CellSizeAt); "Client IRC" at first.
    ECellShape CellShape() const { return FCellShape; }
    void SetCellShape(ECellShape shape);

    // The document cells as a picture at the current zoom, in their colours
    // (OnCellColours), without lines, headers or selection; null when too
    // large for an image (DrawPictureImage).
    QImage PictureImage();

    // Geometry, in viewport coordinates, for painting, hit tests and tests.
    QRect CellRect(int col, int row) const; // without the grid line
    // The cell under a viewport point; {-1,-1} outside every cell.
    std::pair<int, int> CellAt(const QPoint& viewportPos) const;
    void ScrollToCell(int col, int row); // keeps the cell in view
    // The first document column and row shown after the headers.
    int LeftCol() const;
    int TopRow() const;
    // The whole arithmetic of the current layout.
    TGridGeometry Geometry() const;
    // Header numbers of a coloured picture (OnCellColours): only every
    // ColNumberStep()th column number and RowNumberStep()th row number is
    // drawn, in a box of HeaderNumberRect() centred on its header cell: the
    // box of (col, 0) or (0, row), empty where no number is drawn (not a
    // multiple of the step, out of view, or it would be cut).
    int ColNumberStep() const;
    int RowNumberStep() const;
    QRect HeaderNumberRect(int col, int row) const;

    // Raised before the cursor moves onto (col, row); the handler may clear mayMove.
    std::function<void(int col, int row, bool& mayMove)> OnSelectCell;
    // Called after the default drawing of every painted cell. While it is set,
    // the grid paints cell by cell; leave it unset for speed.
    std::function<void(QPainter& painter, int col, int row, const QRect& rect,
                       const TGridDrawState& state)>
        OnDrawCell;
    // When set (and OnDrawCell is not), the grid shows a coloured picture:
    // each document cell outside the selection in these colours with its text
    // centred; the grid numbers its header cells itself (HeaderNumberRect),
    // whatever texts they hold. Selected cells keep
    // the highlight and their text 2 pixels inside the corner.
    std::function<TCellColours(int col, int row)> OnCellColours;
    // A preview laid over the picture (a shape being dragged, not yet part of
    // it): the cell to show instead of the picture's, or nothing. Whoever
    // changes what it gives repaints those cells with UpdateCells.
    std::function<std::optional<TCell>(int col, int row)> OnPreviewCell;
    // A block floating over the picture and the preview (a paste not yet
    // placed): the cell to show, or nothing. Repainted as the preview is.
    std::function<std::optional<TCell>(int col, int row)> OnFloatingCell;
    // The document cell as it shows: the floating block's, else the
    // preview's, else the picture's.
    TCell ShownCell(int col, int row) const;
    // Repaints the document cells of the rectangle that are in view.
    void UpdateCells(const TGridRect& rect);
    // Repaints the row numbers (all, or of rows top..bottom) that are in view.
    void UpdateRowHeaders();
    void UpdateRowHeaders(int top, int bottom);
    // The zoom the user chose with Ctrl and the wheel.
    std::function<void(int percent)> OnZoom;
    // Called before the grid's own handling of a key press.
    std::function<void(int qtKey, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // A typed character, as its Windows-1252 byte, after OnKeyDown.
    std::function<void(unsigned char ch)> OnKeyPress;
    // A typed character as Unicode, after OnKeyPress, for any character.
    std::function<void(char32_t ch)> OnKeyChar;
    // Context-menu request (right click, Menu key or Shift+F10); the selection does not move.
    std::function<void(const QPoint& globalPos)> OnContextPopup;
    // Whether a row's header number is drawn in the alert colour (red).
    std::function<bool(int row)> OnRowHeaderAlert;
    // Called after the cursor cell has changed (by any means).
    std::function<void()> OnCursorMoved;

    // The outline of a picture's selection marches: its dashes step on a
    // timer that runs only while more than one cell is selected and the grid
    // shows; each step repaints the outline's edges alone.
    int AntsOffset() const { return FAntsOffset; }
    // Where the selection shows while its block is dragged elsewhere (the
    // tint and the outline go with the block), or back at the selection.
    // Any change of the selection itself brings it back.
    void SetShownSelection(const std::optional<TGridRect>& rect);
    TGridRect ShownSelection() const { return FShownSelection.value_or(Selection()); }
    bool AntsMarching() const { return FAntsTimer.isActive(); }

    // An image to trace over: shown across the document cells, see-through,
    // never part of the picture. Its width fits the picture's columns times
    // Scale; the offset moves it by cells.
    struct TTracing {
        QImage Image;
        double Scale = 1.0;
        double OffsetX = 0; // in columns
        double OffsetY = 0; // in rows
        int Opacity = 50;   // percent
        bool Visible = true;
    };
    void SetTracing(const TTracing& tracing);
    const TTracing& Tracing() const { return FTracing; }
    // Where the image shows, in viewport coordinates (empty when it does not).
    QRectF TracingRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static bool IsContextMenuKey(int key, Qt::KeyboardModifiers modifiers);
    // Cell positions as a (column, row) pair.
    using TCellPos = std::pair<int, int>;

    void UpdateScrollBars();
    TCellPos ClampToDocument(int col, int row) const;
    // Raises the cell-entry event; true when the handler lets the cursor move.
    bool MayEnter(int col, int row);
    // Moves the cursor; the selection collapses onto it unless keepAnchor.
    void PlaceCursor(int col, int row, bool keepAnchor);
    void PlaceAnchor(int col, int row);
    // Repaints what a change of the selection from `before` changed.
    void SelectionMoved(const TGridRect& before);
    // Raises the event for a cell other than the cursor's and moves there.
    void EnterCell(int col, int row, bool keepAnchor);
    bool NavigateKey(int key, Qt::KeyboardModifiers modifiers);
    void DragTo(const QPoint& viewportPos);
    void DragStep();
    void WheelNotch(int rows);

    // What every cell of one paint event shares.
    struct TPaintContext {
        TGridGeometry Geometry;
        TGridRect Selection;
        QPalette Palette;
        bool Focused;
    };
    // The exposed cells: first and last document column and row, and whether
    // the header column, the header row and any document cells show.
    struct TExposed {
        int FirstCol, LastCol, FirstRow, LastRow;
        bool HeaderCol, HeaderRow, DocCols, DocRows;
    };
    TExposed ExposedCells(const QRect& exposed, const TGridGeometry& g) const;
    // What shows over the picture's cell: the floating block's or the preview's.
    std::optional<TCell> OverlaidCell(int col, int row) const;
    void PaintCellByCell(QPainter& painter, const TExposed& cells, const TPaintContext& context);
    void PaintCell(QPainter& painter, const TPaintContext& context, int col, int row);
    void PaintRuns(QPainter& painter, const TExposed& cells, const TPaintContext& context);
    void PaintLines(QPainter& painter, const TExposed& cells, const TGridGeometry& g);
    // The selected block's outline over a coloured picture.
    void PaintSelectionOutline(QPainter& painter, const TPaintContext& context);
    // The outline's rectangle in viewport pixels (the selected cells' outer edges).
    QRect SelectionBlock(const TGridRect& selection, const TGridGeometry& g) const;
    // Starts or stops the marching outline for the selection shown.
    void UpdateAnts();
    void StepAnts();
    // Texts of the header cells firstCol..lastCol of a row (0 for the header
    // row), null where empty; the texts live in FRowTexts until the next call.
    void RowTexts(int row, int firstCol, int lastCol, std::vector<const std::string*>& texts);
    // The shaped characters of a document row's cells firstCol..lastCol (as
    // shown, previews included), null where empty.
    void RowGlyphs(int row, int firstCol, int lastCol, std::vector<const TGlyphCache::TText*>& shaped);
    TCellLook DocumentLook(int col, int row, bool selected, const QPalette& pal) const;
    void PaintBackground(QPainter& painter, const QRect& exposed, const TGridGeometry& g);
    void ApplyZoom();
    void PaintColumnHeaders(const TExposed& cells, const TGridGeometry& g, const TCellLook& look,
                            TCellRunPainter& headers);
    void PaintHeaderNumbers(QPainter& painter, const TExposed& cells, const TGridGeometry& g);
    QRect NumberRect(const TGridGeometry& g, int col, int row) const;
    // Zooms to `percent` keeping the cell under the viewport point where it is.
    void ZoomAbout(int percent, const QPoint& viewportPos);
    void UpdateHeaderWidth();
    QColor LineColor() const;
    void UpdateCell(int col, int row);

    int FColCount = 5;
    int FRowCount = 5;
    int FCol = 1;
    int FRow = 1;
    // The other corner of the selection; equal to the cursor when one cell is selected.
    int FAnchorCol = 1;
    int FAnchorRow = 1;
    bool FRangeSelect = true;
    bool FGridLines = true;
    QFont FBaseCellFont;
    QFont FBaseHeaderFont;
    QFont FCellFont;   // at the current zoom
    QFont FHeaderFont; // at the current zoom
    int FZoom = 100;
    ECellShape FCellShape = ECellShape::Client;
    int FHeaderWidth = 0; // what the widest row number needs
    TGlyphCache FCellGlyphs;
    THeaderNumbers FHeaderNumbers;
    // Header texts (column 0 and row 0), keyed by (row, column).
    std::map<std::pair<int, int>, std::string> FHeaderCells;
    bool FNumberedHeaders = false;
    // A header cell's text, null when empty; a number lives in `number`.
    const std::string* HeaderText(int col, int row, std::string& number) const;
    TPicture FOwnPicture;
    TPicture* FPicture = &FOwnPicture;
    std::vector<std::string> FRowTexts;

    bool FDragging = false;
    QPoint FDragPos;
    QTimer FDragTimer;
    QTimer FAntsTimer;
    int FAntsOffset = 0; // 0..DashPeriod-1
    std::optional<TGridRect> FShownSelection;
    TTracing FTracing;
    bool FWatching = true; // the grid set the picture's OnChanged
    void PaintTracing(QPainter& painter, const TGridGeometry& g);
    int FWheelRest = 0; // angle delta not yet worth a notch
    TGridCellPainter FCellPainter;
};
