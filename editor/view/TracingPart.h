#pragma once

#include <QObject>
#include <QString>

class QAction;
class TTracingPanel;
struct TEditorContext;
struct TTracingSettings;

// The image traced over (Visualizza > "Immagine di riferimento..."): shown
// see-through over the shown document's cells, never part of the picture,
// its exports or its saves. Each document keeps its own image; the grid,
// the show key and the panel follow the shown one.
class TTracingPart : public QObject {
    Q_OBJECT

public:
    explicit TTracingPart(TEditorContext& context);

    // Asks for an image file and makes it the shown document's image.
    void ChooseTracingImage();
    // Reads an image file as the shown document's image; throws EInOutError
    // naming the file, leaving the image there was.
    void SetTracingImage(const QString& name);
    void RemoveTracingImage();
    // The shown document takes a project's image settings (an image that
    // cannot be read is told in the status bar; its settings stay).
    void TakeTracingSettings(const TTracingSettings& settings);
    // The grid, the show key and the panel follow the shown document.
    void ApplyTracing();

    void ImmagineRiferimento1Click();

private:
    TEditorContext& FContext;
    QAction* ImmagineRiferimento1 = nullptr; // Visualizza: the panel of the image
    QAction* MostraRiferimento1 = nullptr;   // Ctrl+Shift+R: shows or hides it
    TTracingPanel* FTracingPanel = nullptr;  // made at its first use
};
