#pragma once

#include "ImageImport.h"
#include "Picture.h"
#include "Pixels.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// File > "Importa immagine..." and "Incolla immagine": the choices for turning
// an image into a picture of half-block cells, with a preview that follows
// every change. Previews are made from a reduced copy of the image, so they
// stay quick whatever its size; the import itself reads the whole image.
class TImageImportDialog : public QDialog {
    Q_OBJECT

public:
    // The most pixels of the copy the previews are made from.
    static constexpr qint64 PreviewBudget = 1024 * 1024;

    // `image` in RGBA 8888 (ReadImageFile, ImportableImage).
    explicit TImageImportDialog(const QImage& image, QWidget* parent = nullptr);

    QSpinBox* SELarghezza = nullptr;      // width in cells, 1..1000, 80 at start
    QLabel* LBAltezza = nullptr;          // the height that follows, in cells
    QComboBox* CBColori = nullptr;        // "16 colori" or "99 colori"
    QComboBox* CBDithering = nullptr;     // "Nessuno" or "Floyd–Steinberg"
    QRadioButton* RBTrasparentePredefinito = nullptr; // transparent pixels in the default colour (99)
    QRadioButton* RBTrasparenteColore = nullptr;      // ... or in the colour of CBColoreTrasparente
    QComboBox* CBColoreTrasparente = nullptr;         // colours 0..98
    QRadioButton* RBNuovoDocumento = nullptr;
    QRadioButton* RBIncollaCursore = nullptr;
    QLabel* LBImmagine = nullptr;         // the image
    QLabel* LBAnteprima = nullptr;        // the preview, pixels square as IRC clients show them

    TImageImportOptions Options() const;
    bool PasteAtCursor() const;
    // The whole image imported with the chosen options.
    TPicture Picture() const;

    // Makes the preview at once; after a change it is made when the event
    // loop next runs, once for any number of changes.
    void UpdatePreview();
    const TPixelImage& PreviewPixels() const { return FPreview; }
    int PreviewCount() const { return FPreviewCount; }

private:
    void BuildLayout();
    void OptionsChanged();

    QImage FImage;
    QImage FReduced;
    TPixelImage FPreview;
    int FPreviewCount = 0;
    QTimer FPreviewTimer;
};
