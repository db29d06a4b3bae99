// Files as a desktop program keeps them: standard keys, the recent files, the
// window title, the further encodings, the copy kept aside while a document
// is unsaved, and how long each row is when sent to IRC.
#include "Main.h"

#include "AutoSave.h"
#include "CommandGuard.h"
#include "Dialogs.h"
#include "DiskChange.h"
#include "DocumentFile.h"
#include "FileStamp.h"
#include "LineLength.h"
#include "RecentFiles.h"
#include "StandardKeys.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "UserSettings.h"
#include "PictureFormats.h"
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include "window/EditorContext.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QUndoStack>

#include <algorithm>
#include <cstdio>

namespace {

const QString Modified = QStringLiteral("Modificato");

// What the encoding panel tells (as its tip) after a file was read from an
// encoding that is never written; the panel itself shows "UTF-8".
QString TranscodedPanelTip(EFileEncoding encoding)
{
    return QStringLiteral("Letto da %1, sarà salvato in UTF-8")
        .arg(QString::fromUtf8(FileEncodingName(encoding)));
}

QMenu* MenuOf(QAction* item)
{
    return qobject_cast<QMenu*>(item->parent());
}

// A recovered document takes its file as it is now: a change another
// program makes later is told before a save.
void RememberOriginal(TDocument& document, const TAutoSave::TCopy& copy)
{
    document.Disk().Forget();
    if (!copy.OpensUntitled() && !copy.OriginalName.isEmpty())
        document.Disk().Read(copy.OriginalName, TFileStamp::Of(copy.OriginalName));
}

} // namespace

void TFrmMain::BuildFileExtras()
{
    FCaption = windowTitle();
    AssignFileShortcuts(*this);

    FileRecenti1 = new QMenu(QStringLiteral("File &recenti"), this);
    MenuOf(Apri1)->insertMenu(Salva1, FileRecenti1);
    FRecentFiles = std::make_unique<TRecentFilesMenu>(FileRecenti1);
    FRecentFiles->OnOpen = [this](const QString& file) {
        RunGuarded([&] { OpenFromOutside(file); });
    };

    const std::pair<QAction**, EFileEncoding> reopen[] = {
        {&RiapriUtf16Le1, EFileEncoding::Utf16Le},
        {&RiapriUtf16Be1, EFileEncoding::Utf16Be},
        {&RiapriCp4371, EFileEncoding::Cp437},
    };
    for (const auto& [item, encoding] : reopen) {
        const QString caption = encoding == EFileEncoding::Cp437
                                    ? QStringLiteral("DOS (CP437)")
                                    : QString::fromUtf8(FileEncodingName(encoding));
        *item = RiapriCodifica1->addAction(caption);
        connect(*item, &QAction::triggered, this,
                [this, encoding] { RunGuarded([&] { ReopenWithEncoding(encoding); }); });
    }

    // The IRC line length: the limit in Opzioni, the cursor row's bytes in the
    // status bar, row numbers over the limit in red.
    FLineLimit = UserSettings::LineLimit();
    LunghezzaRiga1 = FContext->Menus.Options->addAction(QStringLiteral("&Lunghezza riga IRC..."));
    connect(LunghezzaRiga1, &QAction::triggered, this,
            [this] { RunGuarded([&] { LunghezzaRiga1Click(); }); });
    FPanelLineBytes = StatusBar->AddPanel(QString(), 0, Qt::AlignHCenter, true);
    FPanelLineBytes->setTextFormat(Qt::PlainText);
    FPanelLineBytes->SetFlexible();
    // Room for a row's count at least: the file name's panel gives it up
    // when the window is narrow.
    FPanelLineBytes->setMinimumWidth(
        FPanelLineBytes->fontMetrics().horizontalAdvance(QStringLiteral("0000 / 0000")) + 8);
    StringGrid1->OnRowHeaderAlert = [this](int row) { return RowBytes(row) > FLineLimit; };
    StringGrid1->OnCursorMoved = [this] {
        FPanelNote.clear();
        RunGuarded([&] { UpdateLineBytes(); });
    };
    FClipboard.OnPut = [this](const std::string& text) { NoteCopiedText(text); };

    // A file another program changed is told before a save and when the
    // window comes to the front.
    FDiskChange = new TDiskChangeCheck(*this);
    FDiskChange->Shown = [this] { return FDocument; };
    FDiskChange->Reload = [this](TDocument& document) {
        ShowDocument(&document);
        OpenDocument(document.FileName());
    };
    FDiskChange->Save = [this](TDocument& document) {
        ShowDocument(&document);
        SaveDocument();
    };

    DocumentStateChanged();
}

void TFrmMain::DocumentStateChanged()
{
    if (FCaption.isEmpty() || !FDocument)
        return; // still being built
    const QString name = FDocument->FileName();
    // A path is shown as it is, never read as markup.
    FPanelFile->setTextFormat(Qt::PlainText);
    FPanelFile->setText(name);
    FPanelState->setText(FDocument->StateWord());
    setWindowFilePath(name);
    // Qt shows "[*]" as the modified mark; a name's own "[*]" is doubled to stay text.
    QString title = FCaption;
    if (!name.isEmpty())
        title += QStringLiteral(" - ") +
                 QFileInfo(name).fileName().replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(title + QStringLiteral("[*]"));
    setWindowModified(IsModified());
    // An unmodified document needs no copy aside.
    if (!IsModified())
        FAutoSave->Discard();
    UpdateLineBytes();
}

void TFrmMain::SetDocumentFileName(const QString& name)
{
    // The document tells the window (DocumentStateChanged).
    FDocument->SetFileName(name);
}

void TFrmMain::NoteDocumentFile(const QString& name)
{
    // A recovered copy is read from the autosave folder; that is no file of the user's.
    if (QFileInfo(name).absolutePath() == QFileInfo(FAutoSave->CopyFile()).absolutePath())
        return;
    FRecentFiles->Add(name);
}

void TFrmMain::TellSourceEncoding(EFileEncoding encoding)
{
    FPanelEncoding->setToolTip(IsTranscoded(encoding) ? TranscodedPanelTip(encoding) : QString());
    if (!IsTranscoded(encoding))
        return;
    Dialogs().MessageDlg(
        QStringLiteral("Il file è in %1: è stato letto come tale e sarà salvato in UTF-8, "
                       "la codifica dei testi IRC.")
            .arg(QString::fromUtf8(FileEncodingName(encoding))),
        TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
}

void TFrmMain::OfferRecovery()
{
    using TButton = TDialogs::TMsgButton;
    const std::vector<TAutoSave::TCopy> copies = FAutoSave->Abandoned();
    if (const QString problem = FAutoSave->FallbackProblem(); !problem.isEmpty())
        Dialogs().MessageDlg(QStringLiteral("Le copie di sicurezza non sono al sicuro: %1.\n"
                                            "Le copie che vi si trovano non vengono proposte e nessuna copia vi "
                                            "sarà scritta.")
                                 .arg(problem),
                             TDialogs::TMsgKind::Warning, {TButton::Ok});
    for (const TAutoSave::TCopy& copy : copies) {
        const QString what = copy.OriginalName.isEmpty()
                                 ? QStringLiteral("Disegno senza nome")
                                 : copy.OriginalName;
        const QString when = QLocale(QLocale::Italian).toString(copy.Written, QLocale::ShortFormat);
        QString question = QStringLiteral("Ripristina il disegno non salvato?\n%1, %2").arg(what, when);
        if (copy.OlderThanFile)
            question = QStringLiteral("%1 è stato salvato dopo la copia non salvata del %2.\n"
                                      "Aprire la copia come nuovo disegno senza nome?")
                           .arg(what, when);
        else if (copy.ForeignTarget)
            question = QStringLiteral("La copia non salvata del %2 nomina il file\n%1\n"
                                      "che non è un tuo file né in una tua cartella.\n"
                                      "Aprire la copia come nuovo disegno senza nome?")
                           .arg(QDir::toNativeSeparators(what), when);
        // Escape answers "No": the copy is kept and offered at the next start.
        const TButton answer = Dialogs().MessageDlg(question, TDialogs::TMsgKind::Confirmation,
                                                    {TButton::Yes, TButton::DeleteCopy, TButton::No});
        if (answer == TButton::DeleteCopy)
            FAutoSave->Forget(copy);
        if (answer != TButton::Yes)
            continue;
        // Each copy comes back in a tab of its own.
        TDocument* before = FDocument;
        const bool inPlace = IsUntouched(*FDocument);
        TDocument* document = inPlace ? FDocument : NewDocumentTab();
        if (!RecoverCopy(copy) && !inPlace)
            RemoveDocument(document, before);
    }
}

bool TFrmMain::RecoverCopy(const TAutoSave::TCopy& copy)
{
    // A document of layers was kept as a project.
    if (IsProjectFile(copy.File)) {
        try {
            OpenProjectDocument(copy.File);
        } catch (const std::exception& failure) {
            ShowFailure(QStringLiteral("La copia non può essere letta; resta da parte per il prossimo avvio.\n%1")
                            .arg(QString::fromUtf8(failure.what())));
            return false;
        }
        SetDocumentFileName(copy.OpensUntitled() ? QString() : copy.OriginalName);
        RememberOriginal(*FDocument, copy);
        SetDocumentEncoding(copy.DocumentEncoding);
        ResetHistory(Modified);
        FAutoSave->KeepRecovered(copy);
        return true;
    }
    // Until the recovered picture is the document, the copy and the document
    // stay as they are: a cancelled or failed read loses neither.
    std::optional<TDocumentRead> loaded;
    try {
        loaded = ReadDocumentFile(copy.File, copy.CopyEncoding == ETextEncoding::Utf8 ? EFileEncoding::Utf8
                                                                                     : EFileEncoding::Ansi);
    } catch (const std::exception& failure) {
        ShowFailure(QStringLiteral("La copia non può essere letta; resta da parte per il prossimo avvio.\n%1")
                        .arg(QString::fromUtf8(failure.what())));
        return false;
    }
    if (!loaded)
        return false;
    // A copy older than its file is a document of its own: a save must not
    // replace the newer file without a question; nor a file not the user's.
    InstallDocument(std::move(*loaded), copy.OpensUntitled() ? QString() : copy.OriginalName);
    RememberOriginal(*FDocument, copy);
    SetDocumentEncoding(copy.DocumentEncoding);
    // Unsaved, whatever the history does: its clean state is "Modificato".
    ResetHistory(Modified);
    // The copy goes once the document is saved or given up.
    FAutoSave->KeepRecovered(copy);
    return true;
}

void TFrmMain::AutoSaveNow()
{
    FAutoSave->WriteNow();
}

void TFrmMain::AutoSaveBeforeEnd()
{
    for (const auto& document : FDocuments->All()) {
        const QString problem = document->AutoSave().WriteBeforeEnd();
        if (!problem.isEmpty())
            std::fprintf(stderr, "Tesselvo: la copia del disegno non salvato non è stata scritta:\n%s\n",
                         problem.toLocal8Bit().constData());
    }
}

void TFrmMain::ShowAutoSaveProblem(const QString& problem)
{
    const QString prefix = QStringLiteral("Copia di sicurezza non scritta: ");
    if (!problem.isEmpty())
        ShowPanelNote(prefix + QString(problem).replace(u'\n', u' '));
    else if (FPanelNote.startsWith(prefix))
        ShowPanelNote(QString());
}

int TFrmMain::RowBytes(int row)
{
    // Only the rows asked for are written (the cursor's, the rows in view),
    // and each again only after it changed: a cursor step writes nothing.
    bool recounted = false;
    const int bytes = FDocument->RowBytes(row, SaveEncoding(), &recounted);
    // Every row's count changes: the row numbers show it.
    if (recounted)
        StringGrid1->UpdateRowHeaders();
    return bytes;
}

void TFrmMain::UpdateLineBytes()
{
    if (!FPanelLineBytes)
        return;
    const int bytes = RowBytes(StringGrid1->Row());
    const bool alert = bytes > FLineLimit || !FPanelNote.isEmpty();
    FPanelLineBytes->setText(FPanelNote.isEmpty()
                                 ? QStringLiteral("%1 / %2").arg(bytes).arg(FLineLimit)
                                 : FPanelNote);
    // A note may be longer than the panel: its start shows, and its tooltip
    // shows it whole.
    FPanelLineBytes->setAlignment((FPanelNote.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    FPanelLineBytes->setToolTip(
        !FPanelNote.isEmpty()
            ? FPanelNote
            : QStringLiteral("Byte della riga %1 una volta salvata; oltre %2 un server IRC la taglia.")
                  .arg(StringGrid1->Row())
                  .arg(FLineLimit));
    QPalette colours = FPanelLineBytes->palette();
    colours.setColor(QPalette::WindowText,
                     alert ? QColor(Qt::red) : palette().color(QPalette::WindowText));
    FPanelLineBytes->setPalette(colours);
}

void TFrmMain::SetLineLimit(int bytes)
{
    FLineLimit = std::clamp(bytes, UserSettings::MinLineLimit, UserSettings::MaxLineLimit);
    UserSettings::SetLineLimit(FLineLimit);
    UpdateLineBytes();
    // The row numbers show which rows are over the limit.
    StringGrid1->UpdateRowHeaders();
}

void TFrmMain::LunghezzaRiga1Click()
{
    const std::optional<QString> text = Dialogs().InputQuery(
        QStringLiteral("Lunghezza riga IRC"),
        QStringLiteral("Byte al massimo per riga (da %1 a %2):")
            .arg(UserSettings::MinLineLimit)
            .arg(UserSettings::MaxLineLimit),
        QString::number(FLineLimit), 6);
    if (!text)
        return;
    bool ok = false;
    const int bytes = text->trimmed().toInt(&ok);
    if (!ok || bytes < UserSettings::MinLineLimit || bytes > UserSettings::MaxLineLimit) {
        Dialogs().MessageDlg(QStringLiteral("'%1' non è un numero da %2 a %3.")
                                 .arg(*text)
                                 .arg(UserSettings::MinLineLimit)
                                 .arg(UserSettings::MaxLineLimit),
                             TDialogs::TMsgKind::Error, {TDialogs::TMsgButton::Ok});
        return;
    }
    SetLineLimit(bytes);
}

void TFrmMain::NoteCopiedText(const std::string& ircText)
{
    const int over = LinesOverLimit(ircText, FLineLimit);
    if (over == 0)
        ShowPanelNote(QString());
    else
        ShowPanelNote(over == 1 ? QStringLiteral("Copia: 1 riga > %1 byte").arg(FLineLimit)
                                : QStringLiteral("Copia: %1 righe > %2 byte").arg(over).arg(FLineLimit));
}

void TFrmMain::ShowPanelNote(const QString& note)
{
    FPanelNote = note;
    UpdateLineBytes();
}
