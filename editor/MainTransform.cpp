// Modifica > Trasforma: the selection, or the whole picture when a single
// cell is selected, flipped or rotated as one step of the history.
#include "Main.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "GridSizeCommand.h"
#include "Picture.h"
#include "StringGrid.h"
#include "TurnCommand.h"
#include "drawtools/ToolDriver.h"
#include "tools/BlockTurn.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include <algorithm>

namespace {

// Builds the turn submenu from a table and carries out the chosen flip or rotation. A brush gets
// the turn first; otherwise the code works out the source rectangle, the turned size and the
// target rectangle, asking whether to enlarge the picture when a turned selection does not fit.
// The result goes to the undo stack as a single step, or as a macro when the grid must change size
// too.
struct TTurnEntry {
    const char* Caption;
    ETurn Turn;
    QKeyCombination Key;
};
const TTurnEntry TurnEntries[] = {
    {"Rifletti in orizzontale", ETurn::FlipH, Qt::CTRL | Qt::ALT | Qt::Key_H},
    {"Rifletti in verticale", ETurn::FlipV, Qt::CTRL | Qt::ALT | Qt::Key_V},
    {"Ruota di 90° a destra", ETurn::RotateRight, Qt::CTRL | Qt::ALT | Qt::Key_R},
    {"Ruota di 90° a sinistra", ETurn::RotateLeft, Qt::CTRL | Qt::ALT | Qt::Key_L},
    {"Ruota di 180°", ETurn::Rotate180, QKeyCombination()},
};

} // namespace

void TFrmMain::BuildTransformMenu(QMenu* edit)
{
    Trasforma1 = edit->addMenu(QStringLiteral("Trasforma"));
    // The captions hold a degree sign as UTF-8 bytes, hence fromUtf8. An empty key combination, as
    // for the half turn, leaves the action without a shortcut.
    for (const TTurnEntry& entry : TurnEntries) {
        QAction* action = Trasforma1->addAction(QString::fromUtf8(entry.Caption));
        if (entry.Key != QKeyCombination())
            action->setShortcut(QKeySequence(entry.Key));
        const ETurn turn = entry.Turn;
        connect(action, &QAction::triggered, this, [this, turn, action] {
            RunGuarded([&] { TurnClick(turn, action->text()); });
        });
        TurnActions << action;
    }
}

// Rectangles are 1-based with both edges included. The turned block keeps the source's top left
// corner, so only its right and bottom edges can pass the picture's.
void TFrmMain::TurnClick(ETurn turn, const QString& caption)
{
    // Any tool use under way is finished first, so the turn works on settled cells and gets its
    // own place in the history.
    FTools->Finish();
    if (TurnBrush(turn))
        return;
    const TGridRect selection = StringGrid1->Selection();
    const bool whole = selection.Left == selection.Right && selection.Top == selection.Bottom;
    const TGridRect from = whole ? FPicture->Bounds() : selection;
    if (from.Right < from.Left || from.Bottom < from.Top)
        return;
    // In pixel mode a quarter turn turns the half-block pixels; cells turn
    // where they stand, or from a copy when the picture cuts the turned block.
    const bool pixels = FTools->PixelMode() && SwapsSides(turn);
    std::optional<TPicture> block;
    // This block is already turned, so its own columns and rows are the final ones: swap stays
    // false below, and the command later gets no turn to make.
    if (pixels)
        block = TurnPixelBlock(FCanvas->Copy(from), turn);
    const bool swap = !pixels && SwapsSides(turn);
    const int blockCols = block ? block->Cols() : from.Right - from.Left + 1;
    const int blockRows = block ? block->Rows() : from.Bottom - from.Top + 1;
    // A quarter turn of 20 by 5 cells gives 5 by 20. Each side is then capped at the largest
    // picture size.
    const int turnedCols = std::min(swap ? blockRows : blockCols, TPicture::MaxCols);
    const int turnedRows = std::min(swap ? blockCols : blockRows, TPicture::MaxRows);
    // The source has at least one cell here, so a zero side can come only from the turned pixel
    // block.
    if (turnedCols == 0 || turnedRows == 0) {
        ShowPanelNote(QStringLiteral("Il blocco ruotato supera i limiti del disegno"));
        return;
    }
    int cols = FPicture->Cols();
    int rows = FPicture->Rows();
    TGridRect to{from.Left, from.Top, from.Left + turnedCols - 1, from.Top + turnedRows - 1};
    if (whole) {
        // The picture takes the turned size.
        cols = turnedCols;
        rows = turnedRows;
    } else if (to.Right > cols || to.Bottom > rows) {
        const bool grow =
            Dialogs().MessageDlg(QStringLiteral("Il blocco ruotato è di %1 x %2 celle: ingrandire il disegno?")
                                     .arg(turnedCols)
                                     .arg(turnedRows),
                                 TDialogs::TMsgKind::Confirmation,
                                 {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No}) == TDialogs::TMsgButton::Yes;
        if (grow) {
            // The clamp never shrinks the picture nor passes its maximum. In a picture of 25 rows,
            // a 20 by 5 selection at row 10 turns into rows 10 to 29: Yes makes 29 rows, No cuts
            // the target at row 25 and drops the last four.
            cols = std::clamp(to.Right, cols, TPicture::MaxCols);
            rows = std::clamp(to.Bottom, rows, TPicture::MaxRows);
        }
        // What lies beyond the picture's edges is left out.
        to.Right = std::min(to.Right, cols);
        to.Bottom = std::min(to.Bottom, rows);
        // The pixel block is already turned, so it is trimmed to the cut target, from its own top
        // left cell.
        if (pixels)
            block = block->Copy({1, 1, to.Right - to.Left + 1, to.Bottom - to.Top + 1});
    }
    const std::optional<ETurn> turning = pixels ? std::nullopt : std::optional<ETurn>(turn);
    // A target that differs from the full turned rectangle has been cut, so the command gets an
    // unturned copy of the source together with the turn to make.
    if (!pixels && to != TurnedRect(from, turn))
        block = FCanvas->Copy(from);
    const int shownCols = StringGrid1->ColCount() - 1;
    const int shownRows = StringGrid1->RowCount() - 1;
    // With the size unchanged a single command is enough and no macro is needed.
    if (cols == shownCols && rows == shownRows) {
        FUndoStack->push(new TTurnCommand(*this, caption, from, to, std::move(block), turning, !whole));
        return;
    }
    // A grid that narrows pulls the cursor back and paints the cell entered:
    // the cursor goes where every size keeps it first.
    if (whole)
        StringGrid1->SetCursor(1, 1);
    // The macro makes size changes and turn one entry to undo. Sizes go first so that added rows
    // and columns exist before the turn writes to them; undo runs backwards, restoring the cells
    // before the size.
    FUndoStack->beginMacro(caption);
    if (cols != shownCols)
        FUndoStack->push(new TGridSizeCommand(*this, QStringLiteral("Larghezza"), SELarghezza, shownCols, cols));
    if (rows != shownRows)
        FUndoStack->push(new TGridSizeCommand(*this, QStringLiteral("Altezza"), SEAltezza, shownRows, rows));
    FUndoStack->push(new TTurnCommand(*this, caption, from, to, std::move(block), turning, !whole));
    FUndoStack->endMacro();
}

