#pragma once

#include "CellShape.h"
#include "ImageImport.h"
#include "Picture.h"
#include "Pixels.h"
#include "UserSettings.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// File > "Importa immagine..." and "Incolla immagine": the choices for turning
// an image into a picture of half-block cells, with a preview that follows
// every change. Previews are made from a reduced copy of the image, so they
// stay quick whatever its size; the import itself reads the whole image.
// The dialog shows how many bytes the longest row of the preview takes
// against the IRC line limit, and finds the widest width whose rows fit.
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
    QComboBox* CBForma = nullptr;         // the cells' shape: "Client IRC" or "Classica"
    QLabel* LBByteRiga = nullptr;         // "Riga più lunga: N / L byte", red when over
    QPushButton* BAdatta = nullptr;       // "Adatta alla riga IRC"
    QRadioButton* RBTrasparentePredefinito = nullptr; // transparent pixels in the default colour (99)
    QRadioButton* RBTrasparenteColore = nullptr;      // ... or in the colour of CBColoreTrasparente
    QComboBox* CBColoreTrasparente = nullptr;         // colours 0..98
    QRadioButton* RBNuovoDocumento = nullptr;
    QRadioButton* RBIncollaCursore = nullptr;
    QLabel* LBImmagine = nullptr;         // the image
    QLabel* LBAnteprima = nullptr;        // the preview, in the cells' shape

    TImageImportOptions Options() const;
    bool PasteAtCursor() const;
    // The choices remembered between imports, and the cells' shape.
    void SetChoices(const UserSettings::TImportChoices& choices, ECellShape shape);
    UserSettings::TImportChoices Choices() const;
    ECellShape CellShape() const;
    // The line limit the rows are measured against (bytes).
    void SetLineLimit(int bytes);
    int LineLimit() const { return FLineLimit; }
    // The longest row of the preview, in bytes as saved.
    int LongestRow() const { return FLongestRow; }
    // "Adatta alla riga IRC": the largest width, not above the chosen one,
    // whose import has no row over the limit. Says so when none fits.
    void FitLine();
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
    void ShowRowBytes();

    QImage FImage;
    QImage FReduced;
    TPixelImage FPreview;
    int FPreviewCount = 0;
    int FLineLimit = UserSettings::DefaultLineLimit;
    int FLongestRow = 0;
    QTimer FPreviewTimer;
};
