/*
 * Draws a picture into an image and encodes images as PNG in memory. An image that could not be
 * made comes to PngBytes as null and becomes an exception there.
 */
#include "PictureExport.h"

#include "Fonts.h"
#include "Images.h"
#include "InOutError.h"
#include "Picture.h"
#include "PictureImage.h"
#include "ZoomSteps.h"

#include <QBuffer>

QImage PictureExportImage(const TPicture& picture, int zoom, ECellShape shape)
{
    // Clamped first, so that the font and the cell size below use the same zoom.
    zoom = ZoomSteps::Clamp(zoom);
    TGlyphCache glyphs(ZoomedFont(GridCellFont(), zoom));
    // The colours the editor gives its grid (TFrmMain::StringGrid1CellColours).
    const auto look = [&picture](int col, int row) {
        const TCell cell = picture.At(col, row);
        return TCellLook{PaletteColor(cell.Back, false).rgb(), PaletteColor(cell.Font, true).rgb(), true};
    };
    const TCellSize cell = CellSizeAt(shape, zoom);
    return DrawPictureImage(picture, picture.Cols(), picture.Rows(), cell.Width, cell.Height, glyphs, look);
}

std::string PngBytes(const QImage& image)
{
    if (image.isNull())
        throw EInOutError("Il disegno è troppo grande per un'immagine a questo ingrandimento.");
    QByteArray png;
    // The buffer writes straight into png, so png must be declared before it and outlive it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw EInOutError("Impossibile creare l'immagine PNG.");
    return png.toStdString();
}
