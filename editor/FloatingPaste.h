#pragma once

#include "GridAccess.h"
#include "Picture.h"
#include "tools/Spans.h"

#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QPoint;
class TStringGrid;

// A pasted block floating over the picture before it is written. It shows
// over the cells with the selection round it; a drag from inside it or the
// arrow keys move it (its top-left cell stays inside the picture); Enter or
// a click outside it places it, Esc drops it and gives the selection back.
// Whatever else the user does first (a command, a key, a click elsewhere in
// the program, closing the window) places it before that is done, so a
// paste is never lost.
class TFloatingPaste : public QObject {
    Q_OBJECT

public:
    explicit TFloatingPaste(TStringGrid& grid);
    ~TFloatingPaste() override;

    // Lifts the block over the picture with its top-left cell at the
    // selection's; a block already floating is placed first.
    void Lift(TPicture block);
    bool Floating() const { return FBlock.has_value(); }
    // The cells the block covers, also beyond the picture's edges.
    TGridRect Rect() const;
    // Moves the block by cells, stopped where its top-left cell would leave the picture.
    void MoveBy(int cols, int rows);
    // Places the floating block, if any: the selection covers it and OnPlace writes it.
    void Place();
    // Drops the floating block, if any: nothing changes.
    void Drop();

    // Writes the block with its top-left cell at the selection's top-left
    // cell, as one step of the history.
    std::function<void(const TPicture& block)> OnPlace;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the event was the floating block's.
    bool GridMouse(QEvent* event);
    bool GridKey(QKeyEvent* event);
    // The cell under a viewport point, outside the cells the nearest one.
    TCellPos CellAt(const QPoint& pos) const;
    // Puts the block's top-left cell there (kept inside the picture) and shows it.
    void MoveTo(TCellPos topLeft);
    // Stops floating: the grid shows the picture again.
    void Land();

    TStringGrid& FGrid;
    std::optional<TPicture> FBlock;
    TCellPos FAt{1, 1};                 // the block's top-left cell
    TGridRect FSelectionBefore{};       // given back when the block is dropped
    std::optional<TCellPos> FGrabbed;   // the block's cell held by a drag, from its top-left
};
