/*
 * Asks the user what to do when a document's file has changed on disk. MaySave asks before a save
 * and tells by its result whether that save goes on; CheckShown asks when the window becomes
 * active, reached through the event filter. Both mark the change as seen before the dialog opens
 * and set FAsking, so a check that arrives while the dialog is up does nothing.
 */
#include "DiskChange.h"

#include "CommandGuard.h"
#include "Dialogs.h"
#include "document/Document.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QWidget>

namespace {

using TButton = TDialogs::TMsgButton;

bool SameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a), second(b);
    const QString firstPath = first.canonicalFilePath(), secondPath = second.canonicalFilePath();
    // A canonical path is empty for a file that does not exist; then the absolute paths are
    // compared, without following links.
    if (!firstPath.isEmpty() && !secondPath.isEmpty())
        return firstPath == secondPath;
    return first.absoluteFilePath() == second.absoluteFilePath();
}

TButton Ask(const TDocument& document)
{
    const QString lose = document.IsModified()
                             ? QStringLiteral("\"Ricarica\" lo legge di nuovo e perde le modifiche non salvate; ")
                             : QStringLiteral("\"Ricarica\" lo legge di nuovo; ");
    // Both texts go in with one arg call, so a "%2" inside the file name stays as it is.
    return Dialogs().MessageDlg(QStringLiteral("Il file è stato modificato da un altro programma.\n%1\n%2"
                                               "\"Sovrascrivi\" lo sostituisce con questo disegno.")
                                    .arg(QDir::toNativeSeparators(document.FileName()), lose),
                                TDialogs::TMsgKind::Warning, {TButton::Reload, TButton::Overwrite, TButton::Cancel});
}

} // namespace

TDiskChangeCheck::TDiskChangeCheck(QWidget& window) : QObject(&window), FWindow(window)
{
    window.installEventFilter(this);
}

bool TDiskChangeCheck::MaySave(TDocument& document, const QString& target)
{
    TDiskFile& disk = document.Disk();
    // A save to another file than the one being watched needs no question.
    if (!SameFile(target, disk.Path()) || !disk.Changed())
        return true;
    // Told now: coming to the front does not ask again about this change.
    disk.MarkSeen();
    const QScopedValueRollback<bool> asking(FAsking, true);
    switch (Ask(document)) {
    case TButton::Overwrite:
        disk.Accept();
        return true;
    case TButton::Reload:
        Reload(document);
        // The save is dropped, as the document has just been told to reload.
        return false;
    default:
        return false;
    }
}

void TDiskChangeCheck::CheckShown()
{
    TDocument* document = FAsking || !Shown ? nullptr : Shown();
    // An empty file name never matches, so such a document is not asked about.
    if (!document || !SameFile(document->FileName(), document->Disk().Path()))
        return;
    TDiskFile& disk = document->Disk();
    if (!disk.ChangedUnseen())
        return;
    // Asked once for each change, whatever the answer: "Annulla" leaves the
    // question to the next save.
    disk.MarkSeen();
    const QScopedValueRollback<bool> asking(FAsking, true);
    switch (Ask(*document)) {
    case TButton::Reload:
        Reload(*document);
        break;
    case TButton::Overwrite:
        disk.Accept();
        Save(*document);
        break;
    default:
        break;
    }
}

bool TDiskChangeCheck::eventFilter(QObject* watched, QEvent* event)
{
    // Asked once the window has come to the front, not while it does.
    if (watched == &FWindow && event->type() == QEvent::ActivationChange && FWindow.isActiveWindow())
        QMetaObject::invokeMethod(this, [this] { RunGuarded([this] { CheckShown(); }); }, Qt::QueuedConnection);
    // The event still goes on to the window.
    return QObject::eventFilter(watched, event);
}
