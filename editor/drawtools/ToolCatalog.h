#pragma once

#include <QKeySequence>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TTool;
struct TToolContext;

// What a tool is made with besides the context: the band's toggles.
struct TToolOptions {
    bool Filled = false; // rectangles and ellipses filled, not outlined
};

using TToolMaker = std::function<std::unique_ptr<TTool>(TToolContext&, const TToolOptions&)>;

// One tool of the "Strumenti" band: its caption (also its status-bar text and
// undo caption), its hint, its key, and the model tools that do its work on
// cells and on pixels. Adding a tool is adding a row to the catalog.
struct TToolKind {
    QString Caption;
    QString Hint;
    QKeySequence Key;       // empty for the tools whose keys the grid handles
    bool OwnButton = true;  // false for Inserisci and Cancella, whose buttons came first
    bool Paints = true;     // paints by the insert mode: the "Edit Mode" band shows
    // The tool on cells; unset where the grid's cell entries do the work.
    TToolMaker Cells;
    // The tool in pixel mode; unset where the cell tool serves (text).
    TToolMaker Pixels;
    // Draws the button's 16 x 16 image.
    std::function<void(QPainter&)> Draw;

    QPixmap Image() const;
};

// Every tool the driver knows, in the band's order.
const std::vector<TToolKind>& ToolCatalog();
// The tool with that caption, or null.
const TToolKind* FindToolKind(const QString& caption);

// Images of the band's toggles and buttons that are not tools.
QPixmap ToggleImage(const QString& caption);
