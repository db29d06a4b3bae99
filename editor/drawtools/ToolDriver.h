#pragma once

#include "drawtools/ToolCatalog.h"
#include "tools/BlockMove.h"
#include "tools/Spans.h"
#include "tools/ToolContext.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class TStringGrid;
class TTool;

// Drives the model's drawing tools from the grid: pointer presses, drags and
// releases over the cells (or, in pixel mode, over the cells' halves), the
// keys a tool listens to, and the preview the grid lays over the picture.
// Under a tool of its own the driver takes the pointer from the grid; under
// Seleziona, and Inserisci and Cancella on cells, the grid's cell entries do
// the work and the driver only answers Alt+click (the picker). Under
// Seleziona it also moves the selection's cells: a drag that starts inside a
// selection of more than one cell, or Alt and an arrow key. While no button
// is held, the tool shows under the pointer what a press would paint (the
// brushes: where the grid's cell entries paint, a tool of the kind stands in
// to show it).
class TToolDriver : public QObject {
    Q_OBJECT

public:
    TToolDriver(TStringGrid& grid, TPicture& picture);
    ~TToolDriver() override;

    TToolContext& Context() { return FContext; }

    // Called before every use, to bring the context in step with the window
    // (current character and colours, insert mode, brush, mirrors).
    std::function<void(TToolContext&)> OnRefresh;
    // Whether the picture may be painted on now (a locked layer may not):
    // asked before a tool other than the picker starts.
    std::function<bool()> MayPaint;
    // A use ended with changes: one step of the history, named after the tool.
    std::function<void(const QString& caption, TCellRecord record)> OnStep;
    // The picker took a cell's (or pixel's) colours, and character, as current.
    std::function<void(const TCell& current)> OnPicked;
    // The selection's cells are to move: one step of the history, which
    // writes them and takes the selection along. press numbers the press of
    // Alt and an arrow that made the move (its repeats share it); 0 for a drag.
    std::function<void(const TBlockMove& move, int press)> OnMove;

    // Points the tools at other cells (the active layer or the document
    // shown changed), and at what the picker takes from; the chosen tool and
    // its options stay. A use in progress is dropped without a step.
    void SetPicture(TPicture& picture, const TPicture* shown);

    // Chooses a tool of the catalog, or none (Seleziona); a use in progress ends.
    void Choose(const TToolKind* kind);
    const TToolKind* Chosen() const { return FKind; }
    void SetFilled(bool filled);
    bool PixelMode() const { return FPixelMode; }
    void SetPixelMode(bool on);

    // The tool that has the pointer now (null when the grid has it).
    TTool* Tool() const { return FTool.get(); }
    // Whether a use is in progress: a shape dragged, text being typed, a
    // selection dragged.
    bool Busy() const;
    // Ends a use in progress; what it changed becomes its step.
    void Finish();
    // Drops a use in progress without a step (the document is replaced).
    void Abandon();

    // The cells the brush of Inserisci and Cancella covers when the grid
    // enters (col, row): the block and its mirror images, inside the picture.
    TSpans BrushCells(int col, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TPicture& Picture() const { return *FContext.Picture; }
    void Rebuild();
    void Refresh();
    bool MouseEvent(QMouseEvent* event);
    bool KeyEvent(QKeyEvent* event);
    // A drag of the selection's cells under Seleziona: true when the event
    // was one of it.
    bool MoveMouseEvent(QMouseEvent* event);
    bool MoveKeyEvent(QKeyEvent* event);
    // Shows the dragged block where it would land.
    void ShowMove(const std::optional<TBlockMove>& move);
    // The tool shows what a press at the viewport point would paint; nothing:
    // the pointer left the grid, or a press begins.
    void Hover(const std::optional<QPoint>& pos);
    // The tool whose preview the grid shows: the one with the pointer, else
    // the stand-in.
    TTool* Previewer() const { return FTool ? FTool.get() : FStandIn.get(); }
    // The cell under a viewport point; clamped to the picture when clamp,
    // else nothing outside its cells.
    std::optional<TCellPos> CellAt(const QPoint& pos, bool clamp) const;
    // The cell, or in pixel mode the pixel, under a viewport point.
    std::optional<TCellPos> PointerAt(const QPoint& pos, bool clamp) const;
    // Repaints the cells of the old and the new preview, and puts the grid's
    // cursor where the text tool types.
    void ShowState();
    void ShowPreview();

    TStringGrid& FGrid;
    TToolContext FContext;
    const TToolKind* FKind = nullptr;
    bool FPixelMode = false;
    TToolOptions FOptions;
    std::unique_ptr<TTool> FTool;
    std::unique_ptr<TTool> FPicker;   // Alt+click under any tool
    std::unique_ptr<TTool> FStandIn;  // shows the brush where the grid paints
    TTool* FHeld = nullptr;           // the tool the pointer is pressed on
    bool FDropping = false;           // steps are dropped, not made
    TSpans FShownPreview;             // cells the grid shows from the preview
    std::optional<TCellPos> FHovered; // the position the tool was last shown at
    std::optional<TBlockMove> FMoving; // the selection being dragged
    TCellPos FGrabbed;                 // the cell the drag started on
    int FMovePress = 0;                // presses of Alt and an arrow so far
};
