// The "File" menu: new, open, save, save as, exit, and the question asked
// before the window closes.
#include "Main.h"

#include "DecodedStream.h"
#include "Dialogs.h"
#include "DocumentFile.h"
#include "DocumentRead.h"
#include "FileErrors.h"
#include "FileReader.h"
#include "FileReading.h"
#include "DiskChange.h"
#include "FileStamp.h"
#include "FileWriter.h"
#include "Picture.h"
#include "PictureFormats.h"
#include "StatusBar.h"
#include "StringGrid.h"
#include "UntitledNames.h"
#include "document/Document.h"
#include "documents/DocumentManager.h"
#include "view/TracingPart.h"

#include <QAction>
#include <QFileInfo>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <vector>
#include <sstream>

namespace {

// Open shows every picture it reads; a save is IRC text or ANSI art by the name's extension.
const QString OpenFilter = QStringLiteral(
    "Disegni|*.txt;*.ans;*.asc;*.tesselvo|File di testo|*.txt|ANSI art|*.ans;*.asc|Progetti Tesselvo|*.tesselvo");
const QString SaveFilter = QStringLiteral("File di testo|*.txt|ANSI art|*.ans|Progetto Tesselvo|*.tesselvo");
const QString ProjectSuffix = QStringLiteral("tesselvo");

bool IsProjectName(const QString& name)
{
    return QFileInfo(name).suffix().compare(ProjectSuffix, Qt::CaseInsensitive) == 0;
}

// The project beside a file: its name with the project's extension.
QString ProjectNameOf(const QString& name)
{
    const QFileInfo file(name);
    return file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('.') + ProjectSuffix;
}

// A name the program made up (an extension added, a project beside a text
// file) was never confirmed by the user: a file under it is replaced only
// when the user says so. False: the save is given up.
bool MayReplaceUnchosen(const QString& name)
{
    if (!QFileInfo(name).isFile())
        return true;
    using TButton = TDialogs::TMsgButton;
    return Dialogs().MessageDlg(QStringLiteral("Il file \"%1\" esiste già. Sostituirlo?").arg(QFileInfo(name).fileName()),
                                TDialogs::TMsgKind::Confirmation, {TButton::Yes, TButton::No}) == TButton::Yes;
}

const QString New = QStringLiteral("Nuovo");
const QString Saved = QStringLiteral("Salvato");
const QString Unmodified = QStringLiteral("Non Modificato");

void SetFileName(TFrmMain& form, const QString& name)
{
    form.SetDocumentFileName(name);
}

// An empty picture of the grid's size: no cell of the old picture, also
// none hidden by a narrower grid, comes back when the grid widens later.
void ClearDocument(TFrmMain& form)
{
    TStringGrid& grid = *form.StringGrid1;
    form.Document().Replace(TPicture(grid.ColCount() - 1, grid.RowCount() - 1, BlankCell));
    form.ResetHistory(New);
    SetFileName(form, QString());
    form.Document().Disk().Forget();
    form.Document().SetArtEncoding(std::nullopt);
    form.SetDocumentEncoding(ETextEncoding::Ansi);
    form.SetPictureInfo({});
}

// The size controls show the grid's size; their handlers find nothing to change.
void ShowGridSize(TFrmMain& form)
{
    form.SELarghezza->setValue(form.StringGrid1->ColCount() - 1);
    form.SEAltezza->setValue(form.StringGrid1->RowCount() - 1);
}

} // namespace

bool TFrmMain::ConfirmDiscard()
{
    const TDialogs::TMsgButton answer =
        Dialogs().MessageDlg(QStringLiteral("Le modifiche non salvate andranno perse, Continuare?"),
                             TDialogs::TMsgKind::Information,
                             {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No});
    if (answer != TDialogs::TMsgButton::Yes)
        return false;
    SetStateWord(New);
    return true;
}

// Only the file name is taken here: the document counts as saved once it has
// been written.
bool TFrmMain::ChooseSaveFile()
{
    // A document with layers or a tracing image is proposed as a project.
    const QString current = FDocument->FileName();
    const bool project = HasProjectParts();
    std::optional<QString> name = Dialogs().SaveFileName(
        SaveFilter, project && !current.isEmpty() ? ProjectNameOf(current) : current,
        project ? ProjectSuffix : QStringLiteral("txt"));
    if (!name)
        return false;
    // A name typed without an extension is IRC text: it gets ".txt", so the
    // open dialog lists the file afterwards (ANSI art is saved by typing ".ans").
    // A name that is there already (a file, a folder, a device) is taken as typed.
    // A document with layers or a tracing image is a project unless told otherwise.
    const bool extended = QFileInfo(*name).suffix().isEmpty() && !name->endsWith(u'.') && !QFileInfo::exists(*name);
    if (extended)
        *name += project ? QStringLiteral(".") + ProjectSuffix : QStringLiteral(".txt");
    if (HeldByAnotherTab(*name) || (extended && !MayReplaceUnchosen(*name)))
        return false;
    SetFileName(*this, *name);
    return true;
}

void TFrmMain::Nuovo1Click()
{
    // The documents open stay as they are: the new one has a tab of its own.
    NewDocumentTab();
}

void TFrmMain::Apri1Click()
{
    const std::optional<QString> name = Dialogs().OpenFileName(OpenFilter);
    if (name)
        OpenInTab(*name);
}

void TFrmMain::OpenFromOutside(const QString& name)
{
    OpenInTab(name);
}

ETextEncoding TFrmMain::DocumentEncoding() const
{
    return FDocument->Encoding();
}

const TPictureInfo& TFrmMain::PictureInfo() const
{
    return FDocument->Info();
}

void TFrmMain::ReopenWithEncoding(EFileEncoding encoding)
{
    const QString name = FDocument->FileName();
    if (name.isEmpty())
        return;
    const QString stateBefore = StateWord();
    if (IsModified() && !ConfirmDiscard())
        return;
    if (!OpenDocument(name, encoding))
        SetStateWord(stateBefore);
}

bool TFrmMain::OpenDocument(const QString& name, std::optional<EFileEncoding> encoding)
{
    // The file as it was before it was read: a change made meanwhile by
    // another program still shows (DiskChange).
    const TFileStamp before = TFileStamp::Of(name);
    const bool opened = [&] {
        if (!encoding && IsProjectFile(name))
            return OpenProjectDocument(name);
        // A file of ANSI art, told by its name or its first bytes; reopening
        // in a chosen encoding reads it as text.
        if (!encoding && IsAnsiFile(name))
            return OpenAnsiDocument(name);
        return OpenTextDocument(name, encoding);
    }();
    if (opened)
        FDocument->Disk().Read(name, before);
    return opened;
}

bool TFrmMain::OpenTextDocument(const QString& name, std::optional<EFileEncoding> encoding)
{
    std::optional<TDocumentRead> loaded;
    try {
        loaded = ReadDocumentFile(name, encoding);
    } catch (...) {
        // A file that fails leaves an empty document, whose changes the user
        // has agreed to lose.
        ClearDocument(*this);
        throw;
    }
    if (!loaded)
        return false;
    const TReadResult read = loaded->Read;
    const EFileEncoding source = loaded->Encoding;
    InstallDocument(std::move(*loaded), name);
    NoteDocumentFile(name);
    TellReadNotices(read);
    TellSourceEncoding(source);
    return true;
}

std::optional<TDocumentRead> TFrmMain::ReadDocumentFile(const QString& name,
                                                                    std::optional<EFileEncoding> encoding)
{
    // Without an encoding the file is read twice; both passes report to the
    // same dialog, which shows within half a second whatever the file's size.
    // The state word itself is the document's, which stays as it is.
    const std::uint64_t size = FileSize(name);
    TFileReading progress(this, FPanelState, FDocument->StateWord(), name,
                          static_cast<std::int64_t>(encoding ? size : 2 * size));
    TDocumentRead read;
    try {
        // A file that is no text (an image given by mistake) is refused, so
        // that a save cannot write text over it; a chosen encoding reads anything.
        read = ::ReadDocumentFile(name, encoding, !encoding,
                                  [&progress](std::uint64_t before) { return progress.Callback(before); });
    } catch (const EReadCancelled&) {
        return std::nullopt;
    }
    return read;
}

void TFrmMain::InstallDocument(TDocumentRead&& loaded, const QString& name)
{
    // The file's cells and sizes come in without steps: the history starts
    // afresh with the document.
    const QScopedValueRollback<bool> loading(FLoading, true);
    ClearDocument(*this);
    // The cursor leaves the old picture's cells before the grid shrinks, so
    // moving it back inside paints nothing into the new one; a file opens
    // at its top-left.
    StringGrid1->SetCursor(1, 1);
    TPicture& picture = loaded.Picture;
    picture.Resize(std::max(picture.Cols(), 1), std::max(picture.Rows(), 1));
    FDocument->Replace(std::move(picture));
    ApplySizeControl(SELarghezza, FPicture->Cols());
    ApplySizeControl(SEAltezza, FPicture->Rows());
    SetFileName(*this, name);
    SetDocumentEncoding(loaded.ReadAs);
    ShowGridSize(*this);
    ResetHistory(Unmodified);
    StringGrid1->horizontalScrollBar()->setValue(0);
    StringGrid1->verticalScrollBar()->setValue(0);
    StringGrid1->viewport()->update();
}

bool TFrmMain::OpenAnsiDocument(const QString& name)
{
    TAnsiReadResult read;
    try {
        // Read whole, then parsed: the parse reports, as a text read does.
        TFileReading progress(this, FPanelState, FDocument->StateWord(), name,
                              static_cast<std::int64_t>(FileSize(name)));
        read = ReadAnsiFile(name, progress.Callback());
    } catch (const EReadCancelled&) {
        return false;
    } catch (...) {
        ClearDocument(*this);
        throw;
    }
    // Characters of CP437 are mostly beyond Windows-1252: saved as IRC text, UTF-8.
    TDocumentRead loaded;
    loaded.Picture = std::move(read.Picture);
    loaded.Encoding = EFileEncoding::Cp437;
    loaded.ReadAs = ETextEncoding::Utf8;
    InstallDocument(std::move(loaded), name);
    FDocument->SetArtEncoding(read.Utf8 ? EFileEncoding::Utf8 : EFileEncoding::Cp437);
    ShowEncoding();
    NoteDocumentFile(name);
    FDocument->SetInfo(read.Info);
    QStringList notices;
    if (const QString cut = CutNotice(AnsiReadSizes(read)); !cut.isEmpty())
        notices << cut;
    if (const QString skipped = SkippedEscapesNotice(read.Skipped); !skipped.isEmpty())
        notices << skipped;
    if (!notices.isEmpty())
        Dialogs().MessageDlg(notices.join(QLatin1Char('\n')), TDialogs::TMsgKind::Information,
                             {TDialogs::TMsgButton::Ok});
    return true;
}

bool TFrmMain::OpenProjectDocument(const QString& name)
{
    // Read whole before anything changes: a damaged project leaves the
    // document as it was.
    TProjectRead read = ReadProjectFile(name);
    {
        const QScopedValueRollback<bool> loading(FLoading, true);
        StringGrid1->SetCursor(1, 1);
        FDocument->ReplaceLayers(std::move(read.Stack));
        ApplySizeControl(SELarghezza, std::max(FPicture->Cols(), 1));
        ApplySizeControl(SEAltezza, std::max(FPicture->Rows(), 1));
    }
    SetFileName(*this, name);
    SetDocumentEncoding(ETextEncoding::Utf8);
    SetPictureInfo({});
    ShowGridSize(*this);
    ResetHistory(Unmodified);
    StringGrid1->horizontalScrollBar()->setValue(0);
    StringGrid1->verticalScrollBar()->setValue(0);
    NoteDocumentFile(name);
    FTracing->TakeTracingSettings(read.Tracing);
    StringGrid1->viewport()->update();
    return true;
}

bool TFrmMain::HeldByAnotherTab(const QString& name)
{
    // Two tabs never hold the same file: the other one's changes would be
    // lost at its next save, or this one's.
    const TDocument* other = DocumentOfFile(name);
    if (!other || other == FDocument)
        return false;
    Dialogs().MessageDlg(QStringLiteral("Il file è aperto in un'altra scheda: chiudila prima di salvarci sopra.\n%1").arg(name),
                         TDialogs::TMsgKind::Warning, {TDialogs::TMsgButton::Ok});
    return true;
}

bool TFrmMain::HasProjectParts() const
{
    return FDocument->Layers().Count() > 1 || !FDocument->TracingPath.isEmpty();
}

std::string TFrmMain::ProjectBytes() const
{
    return WriteProject(FDocument->Layers(), FDocument->TracingSettings());
}

void TFrmMain::TellReadNotices(const TReadResult& read)
{
    if (const QString notice = CutNotice(read); !notice.isEmpty())
        Dialogs().MessageDlg(notice, TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
}

void TFrmMain::SetDocumentEncoding(ETextEncoding encoding)
{
    FDocument->SetEncoding(encoding);
    ShowEncoding();
}

ETextEncoding TFrmMain::EncodingInUse() const
{
    if (FDocument->Encoding() == ETextEncoding::Utf8 || !FitsAnsi(*FPicture))
        return ETextEncoding::Utf8;
    return ETextEncoding::Ansi;
}

void TFrmMain::ShowEncoding()
{
    if (!FPanelEncoding)
        return;
    const bool utf8 = EncodingInUse() == ETextEncoding::Utf8;
    // A document saved as ANSI art shows the art's own encoding: CP437 (the
    // bytes of DOS), or UTF-8 for art read so or holding what CP437 lacks.
    const bool art = FormatOfName(FDocument->FileName().toStdString()) == EDocumentFormat::Ansi;
    if (art)
        FPanelEncoding->setText(QString::fromUtf8(
            FileEncodingName(FDocument->ArtEncoding().value_or(EFileEncoding::Cp437))));
    else
        FPanelEncoding->setText(utf8 ? QStringLiteral("UTF-8") : QStringLiteral("ANSI"));
    RiapriUtf81->setChecked(utf8);
    RiapriAnsi1->setChecked(!utf8);
}

std::string TFrmMain::SavedBytes(ETextEncoding& written) const
{
    std::ostringstream text;
    written = WriteDocument(text, *FPicture, SaveEncoding());
    return std::move(text).str();
}

ETextEncoding TFrmMain::SaveEncoding() const
{
    return EncodingToSave(*FPicture, FDocument->Encoding());
}

void TFrmMain::Salva1Click()
{
    SaveDocument();
}

bool TFrmMain::SaveDocument()
{
    if (FDocument->FileName().isEmpty())
        return SaveDocumentAs();
    QString name = FDocument->FileName();
    if (!IsProjectName(name) && HasProjectParts()) {
        // A text file keeps only what shows: ask before the layers are lost.
        using TButton = TDialogs::TMsgButton;
        const TButton answer = Dialogs().MessageDlg(
            QStringLiteral("Il disegno ha livelli o un'immagine di riferimento, che un file di testo non conserva.\n"
                           "Salvare un progetto Tesselvo (.%1) che li conserva?\n"
                           "No: il file di testo riceve i livelli appiattiti.")
                .arg(ProjectSuffix),
            TDialogs::TMsgKind::Confirmation, {TButton::Yes, TButton::No, TButton::Cancel});
        if (answer == TButton::Cancel)
            return false;
        if (answer == TButton::Yes) {
            const QString project = ProjectNameOf(name);
            if (HeldByAnotherTab(project) || !MayReplaceUnchosen(project))
                return false;
            name = project;
        }
    }
    // Another program may have written the file since it was read or saved here.
    if (!FDiskChange->MaySave(*FDocument, name))
        return false;
    if (IsProjectName(name)) {
        // A failed write throws before the name or the state word changes.
        const std::string project = ProjectBytes();
        WriteFileSafely(name, project);
        FDocument->Disk().Wrote(name, project);
        SetFileName(*this, name);
        MarkClean(Saved);
        NoteDocumentFile(name);
        return true;
    }
    QString notice;
    ETextEncoding written = FDocument->Encoding();
    // A name of an ANSI file keeps the picture ANSI art, with its SAUCE record.
    const bool ansi = FormatOfName(name.toStdString()) == EDocumentFormat::Ansi;
    const std::string bytes = ansi ? PictureBytes(*FPicture, FDocument->Info(), EDocumentFormat::Ansi, QString(),
                                                  StringGrid1->Zoom(), StringGrid1->CellShape(), &notice)
                                   : SavedBytes(written);
    // A failed write throws before the state word changes.
    WriteFileSafely(name, bytes);
    FDocument->Disk().Wrote(name, bytes);
    if (!ansi)
        SetDocumentEncoding(written);
    else {
        // The notice tells that the art went out in UTF-8.
        FDocument->SetArtEncoding(notice.isEmpty() ? EFileEncoding::Cp437 : EFileEncoding::Utf8);
        ShowEncoding();
    }
    MarkClean(Saved);
    NoteDocumentFile(name);
    if (!notice.isEmpty())
        Dialogs().MessageDlg(notice, TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
    return true;
}

void TFrmMain::Salvaconnome1Click()
{
    SaveDocumentAs();
}

bool TFrmMain::SaveDocumentAs()
{
    const QString before = FDocument->FileName();
    if (!ChooseSaveFile())
        return false;
    // A save that fails or is given up leaves the document under the name it had.
    bool saved = false;
    try {
        saved = SaveDocument();
    } catch (...) {
        SetFileName(*this, before);
        throw;
    }
    if (!saved)
        SetFileName(*this, before);
    return saved;
}

void TFrmMain::Esci1Click()
{
    close();
}

void TFrmMain::FormCloseQuery(bool& canClose)
{
    std::vector<TDocument*> modified;
    QStringList names;
    for (const auto& document : FDocuments->All())
        if (document->IsModified()) {
            modified.push_back(document.get());
            names << UntitledNames::NameOf(*document);
        }
    if (modified.empty())
        return;
    // One question for every document not saved.
    using TButton = TDialogs::TMsgButton;
    const TButton answer = Dialogs().MessageDlg(
        QStringLiteral("Documenti non salvati:\n%1\n\nSalvare le modifiche prima di uscire?")
            .arg(names.join(QLatin1Char('\n'))),
        TDialogs::TMsgKind::Confirmation, {TButton::SaveAll, TButton::DontSave, TButton::Cancel});
    if (answer == TButton::DontSave)
        return;
    if (answer != TButton::SaveAll) {
        canClose = false;
        return;
    }
    // A save the user gives up (no name chosen) keeps the window open.
    for (TDocument* document : modified) {
        ShowDocument(document);
        Salva1Click();
        if (document->IsModified()) {
            canClose = false;
            return;
        }
    }
}
