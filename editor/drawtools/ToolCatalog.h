#pragma once

#include <QKeySequence>
#include <QPixmap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TAddressing;
class TTool;
struct TToolContext;

// What a tool is made with besides the context: the band's toggles.
struct TToolOptions {
    bool Filled = false; // rectangles and ellipses filled, not outlined
};

using TToolMaker =
    std::function<std::unique_ptr<TTool>(TToolContext&, const TToolOptions&, const TAddressing&)>;

// One tool of the "Strumenti" band: its caption (also its status-bar text and
// undo caption), its hint, its key, and the model tool that does its work,
// on cells and, in pixel mode, on pixels. Adding a tool is adding a row to
// the catalog.
struct TToolKind {
    QString Caption;
    QString Hint;
    QKeySequence Key;       // empty for the tools whose keys the grid handles
    bool OwnButton = true;  // false for Inserisci and Cancella, whose buttons came first
    bool Paints = true;     // paints by the insert mode: the "Edit Mode" band shows
    // The tool, made for an addressing.
    TToolMaker Make;
    // Whether it is made on cells: false where the grid's cell entries do the work.
    bool OnCells = true;
    // Whether pixel mode makes it on pixels: false where it stays on cells (text).
    bool OnPixels = true;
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
