// Pictures from images: File > "Importa immagine..." and "Incolla immagine".
#include "Main.h"

#include "Dialogs.h"
#include "ImageFile.h"
#include "ImageImportDialog.h"
#include "Picture.h"
#include "StringGrid.h"
#include "UserSettings.h"
#include "WaitCursor.h"
#include "view/ViewPart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QSpinBox>
#include <QUndoStack>

#include <algorithm>

namespace {

const QString ImageFilter = ImageFileFilter();

const QString ImportCaption = QStringLiteral("Importa immagine");

} // namespace

void TFrmMain::ImportaImmagine1Click()
{
    const std::optional<QString> name = Dialogs().OpenFileName(ImageFilter);
    if (!name)
        return;
    // Read no larger than the widest import needs (a large JPEG is decoded reduced).
    ImportImage(ReadImageFile(*name, TPicture::MaxCols));
}

void TFrmMain::IncollaImmagine1Click()
{
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull())
        return;
    ImportImage(ImportableImage(image));
}

void TFrmMain::ImportImage(const QImage& image)
{
    TImageImportDialog dialog(image, this);
    dialog.SetChoices(UserSettings::ImportChoices(), StringGrid1->CellShape());
    dialog.SetLineLimit(UserSettings::LineLimit());
    dialog.UpdatePreview();
    if (dialog.exec() != QDialog::Accepted)
        return;
    UserSettings::SetImportChoices(dialog.Choices());
    // The picture shows in the shape its preview had.
    FView->SetCellShapeShown(dialog.CellShape());
    // The whole image is read now: a large one at 1,000 cells takes a moment.
    const TPicture picture = [&] {
        const TWaitCursor wait;
        return dialog.Picture();
    }();
    PlaceImportedPicture(picture, dialog.PasteAtCursor());
}

void TFrmMain::PlaceImportedPicture(const TPicture& picture, bool atCursor)
{
    if (picture.Cols() <= 0 || picture.Rows() <= 0)
        return;
    if (!atCursor) {
        // A new document of its own; a window's untouched first one takes it.
        if (!IsUntouched(*FDocument))
            NewDocumentTab();
        StringGrid1->SetCursor(1, 1);
    }
    const TGridRect at = StringGrid1->Selection();
    const int shownCols = StringGrid1->ColCount() - 1, shownRows = StringGrid1->RowCount() - 1;
    const int right = std::min(at.Left + picture.Cols() - 1, TPicture::MaxCols);
    const int bottom = std::min(at.Top + picture.Rows() - 1, TPicture::MaxRows);
    // A new document takes the picture's size; a paste widens the grid as far as it needs.
    const int cols = atCursor ? std::max(shownCols, right) : right;
    const int rows = atCursor ? std::max(shownRows, bottom) : bottom;

    PasteSized(picture, ImportCaption, cols, rows);
    StringGrid1->viewport()->update();
}
