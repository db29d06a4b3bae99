#pragma once

#include "CellShape.h"

#include <QObject>

class QAction;
struct TEditorContext;

// Visualizza's zoom and cell shape: the grid's zoom (also Ctrl and the
// wheel), remembered between runs and kept by each document, and the shape
// of its cells.
class TViewPart : public QObject {
    Q_OBJECT

public:
    explicit TViewPart(TEditorContext& context);

    // Applies a zoom to the grid and remembers it in the user's settings.
    void SetZoom(int percent);
    // Gives the grid's cells a shape, checks its menu entry, and remembers it.
    void SetCellShapeShown(ECellShape shape, bool remember = true);

    void Ingrandisci1Click();
    void Riduci1Click();
    void DimensioneNormale1Click();

signals:
    // The grid shows another zoom, in percent.
    void ZoomShown(int percent);

private:
    TEditorContext& FContext;
    QAction* Ingrandisci1 = nullptr;
    QAction* Riduci1 = nullptr;
    QAction* DimensioneNormale1 = nullptr;
    QAction* FormaClient1 = nullptr;
    QAction* FormaClassica1 = nullptr;
};
