// Pictures in other formats: File > "Esporta" (IRC text, ANSI art, HTML,
// plain text, PNG) and "Proprietà del disegno", the title, author and group
// an ANSI file keeps.
#include "Main.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "FileWriter.h"
#include "PictureFormats.h"
#include "PictureInfoCommand.h"
#include "PictureInfoDialog.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "document/Document.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>

namespace {

// One filter entry, caption and pattern with "|" between them. The extension comes without its
// dot: this pattern and ProposedName each put the dot in themselves.
QString SaveFilter(EDocumentFormat format)
{
    const QString caption = QString::fromUtf8(FormatCaption(format));
    const QString extension = QString::fromUtf8(FormatExtension(format));
    return QStringLiteral("%1|*.%2").arg(caption, extension);
}

// The document's name with the format's extension, in the document's folder.
QString ProposedName(const QString& document, EDocumentFormat format)
{
    // An untitled document has no folder or name to build on, so the dialog gets an empty
    // proposal.
    if (document.isEmpty())
        return QString();
    const QFileInfo info(document);
    // Only the last suffix is cut: "prova.v2.txt" gives "prova.v2". For IRC or plain text it
    // becomes "prova.v2-esportato", so the proposal differs from the document's own file even
    // where the extension is the same.
    QString base = info.completeBaseName();
    if (format == EDocumentFormat::PlainText || format == EDocumentFormat::IrcText)
        base += QStringLiteral("-esportato");
    return info.dir().filePath(base + QLatin1Char('.') + QString::fromUtf8(FormatExtension(format)));
}

} // namespace

void TFrmMain::BuildFormatMenus()
{
    // The File menu is found through its entry: EsportaImmagine1 must have that menu as its
    // parent.
    auto* file = qobject_cast<QMenu*>(EsportaImmagine1->parent());
    Esporta1 = new QMenu(QStringLiteral("Es&porta"), this);
    // Addresses of the action members, so that the loop below can fill each member with the action
    // it creates.
    const std::pair<QAction**, EDocumentFormat> formats[] = {
        {&EsportaIrc1, EDocumentFormat::IrcText},   {&EsportaAnsi1, EDocumentFormat::Ansi},
        {&EsportaHtml1, EDocumentFormat::Html},     {&EsportaTesto1, EDocumentFormat::PlainText},
        {&EsportaPng1, EDocumentFormat::Png},
    };
    for (const auto& [item, format] : formats) {
        *item = Esporta1->addAction(QString::fromUtf8(FormatCaption(format)) + QStringLiteral("..."));
        // The format is captured by value, as the slot runs long after the loop has ended. PNG
        // goes to a handler of its own; the other four share EsportaClick.
        connect(*item, &QAction::triggered, this, [this, format] {
            RunGuarded([&] { format == EDocumentFormat::Png ? EsportaImmagine1Click() : EsportaClick(format); });
        });
    }
    file->insertMenu(EsportaImmagine1, Esporta1);
    ProprietaDisegno1 = new QAction(QStringLiteral("Pr&oprietà del disegno..."), this);
    // After "Importa immagine...", before the separator above "Esci".
    const QList<QAction*> items = file->actions();
    // The new entry goes before the one that follows "Importa immagine...": with that at index 5
    // of 9, before items[6]. If it is the last entry, the null action makes insertAction append.
    const qsizetype at = items.indexOf(ImportaImmagine1);
    file->insertAction(at + 1 < items.size() ? items[at + 1] : nullptr, ProprietaDisegno1);
    connect(ProprietaDisegno1, &QAction::triggered, this, [this] { RunGuarded([&] { ProprietaDisegno1Click(); }); });
}

// Writes the shown picture to a file in another format. The document keeps its name and its
// history: nothing here counts as a save.
void TFrmMain::EsportaClick(EDocumentFormat format)
{
    const std::optional<QString> name = Dialogs().SaveFileName(
        SaveFilter(format), ProposedName(FDocument->FileName(), format), QString::fromUtf8(FormatExtension(format)));
    if (!name)
        return;
    // The title handed on for a picture that may have none of its own: the file's name without its
    // last suffix, or "Disegno" while untitled.
    const QString fallbackTitle =
        FDocument->FileName().isEmpty() ? QStringLiteral("Disegno") : QFileInfo(FDocument->FileName()).completeBaseName();
    QString notice;
    // All bytes are made before the file is written, so an exception while converting leaves an
    // existing file as it was. The notice is shown last, once the write has returned without a
    // failure.
    const std::string bytes =
        PictureBytes(*FPicture, FDocument->Info(), format, fallbackTitle, StringGrid1->Zoom(), StringGrid1->CellShape(), &notice);
    WriteFileSafely(*name, bytes);
    if (!notice.isEmpty())
        Dialogs().MessageDlg(notice, TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
}

void TFrmMain::ProprietaDisegno1Click()
{
    TPictureInfoDialog dialog(FDocument->Info(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TPictureInfo info = dialog.Info();
    // Accepting the dialog without a change must add no step: an empty one would stand in the undo
    // list and take the history out of its clean state.
    if (info == FDocument->Info())
        return;
    // The stack owns the command and runs its redo() during push, so the new info is not set here
    // as well.
    FUndoStack->push(new TPictureInfoCommand(*this, info));
}

// Sets the info directly, with no history step of its own. A change the user makes goes through
// ProprietaDisegno1Click, which pushes a command.
void TFrmMain::SetPictureInfo(const TPictureInfo& info)
{
    FDocument->SetInfo(info);
}
