// The picture export of the "File" menu and files dropped on the window.
#include "Main.h"
#include "document/Document.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "FileWriter.h"
#include "PictureExport.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QUrl>


namespace {

const QString PngFilter = QStringLiteral("Immagini PNG|*.png");

// The document's name with ".png" in place of its extension; a document
// without a file proposes a plain name.
QString ProposedImageName(const QString& documentName)
{
    if (documentName.isEmpty())
        return QStringLiteral("immagine.png");
    const QFileInfo info(documentName);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".png"));
}

// The local files among the dragged addresses.
QStringList DroppedFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            files << url.toLocalFile();
    }
    return files;
}

} // namespace

void TFrmMain::EsportaImmagine1Click()
{
    const std::optional<QString> name = Dialogs().SaveFileName(
        PngFilter, ProposedImageName(FDocument->FileName()), QStringLiteral("png"));
    if (!name)
        return;
    const std::string png = PngBytes(StringGrid1->PictureImage());
    // Written like a document: a failure leaves any old file as it was.
    WriteFileSafely(*name, png);
}

void TFrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFrmMain::dropEvent(QDropEvent* event)
{
    const QStringList names = DroppedFiles(event->mimeData());
    if (names.isEmpty())
        return;
    event->acceptProposedAction();
    // Each file in a tab of its own; one that fails is told and the rest open.
    for (const QString& name : names)
        RunGuarded([&] { OpenFromOutside(name); });
}
