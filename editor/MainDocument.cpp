// The "File" menu: new, open, save, save as, exit, and the question asked
// before the window closes.
#include "Main.h"

#include "DecodedStream.h"
#include "Dialogs.h"
#include "DocumentFile.h"
#include "FileErrors.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "LoadProgress.h"
#include "Picture.h"
#include "PictureFormats.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <vector>
#include <sstream>

namespace {

// Open shows every picture it reads; a save is IRC text or ANSI art by the name's extension.
const QString OpenFilter = QStringLiteral("Disegni|*.txt;*.ans;*.asc|File di testo|*.txt|ANSI art|*.ans;*.asc");
const QString SaveFilter = QStringLiteral("File di testo|*.txt|ANSI art|*.ans");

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
    form.FPicture->Reset(grid.ColCount() - 1, grid.RowCount() - 1, BlankCell);
    form.FPicture->Changed(form.FPicture->Bounds());
    form.ResetHistory(New);
    SetFileName(form, QString());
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
    const std::optional<QString> name =
        Dialogs().SaveFileName(SaveFilter, FPanelFile->text(), QString());
    if (!name)
        return false;
    SetFileName(*this, *name);
    return true;
}

void TFrmMain::Nuovo1Click()
{
    if (IsModified() && !ConfirmDiscard())
        return;
    ClearDocument(*this);
    StringGrid1->viewport()->update();
}

void TFrmMain::Apri1Click()
{
    const QString stateBefore = StateWord();
    if (IsModified() && !ConfirmDiscard())
        return;
    const std::optional<QString> name = Dialogs().OpenFileName(OpenFilter);
    // Agreeing to lose the changes was for the open: without it (no file
    // chosen, or the read cancelled) the document still counts as modified.
    if (!name || !OpenDocument(*name)) {
        SetStateWord(stateBefore);
        ShowGridSize(*this);
    }
}

void TFrmMain::OpenFromOutside(const QString& name)
{
    const QString stateBefore = StateWord();
    if (IsModified() && !ConfirmDiscard())
        return;
    if (!OpenDocument(name))
        SetStateWord(stateBefore);
}

void TFrmMain::ReopenWithEncoding(EFileEncoding encoding)
{
    const QString name = FPanelFile->text();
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
    // The file's cells and sizes come in without steps: the history starts
    // afresh with the document.
    const QScopedValueRollback<bool> loading(FLoading, true);
    // A file that fails leaves an empty document, whose changes the user
    // has agreed to lose.
    const auto fail = [&](int error) {
        ClearDocument(*this);
        RaiseInOutError(name, error);
    };
    // A file of ANSI art, told by its name or its first bytes; reopening
    // in a chosen encoding reads it as text.
    if (!encoding && IsAnsiFile(name))
        return OpenAnsiDocument(name);

    TFileReader file;
    if (const int error = file.Open(name))
        fail(error);
    if (!encoding) {
        encoding = DetectFileEncoding(file.Stream());
        if (file.ReadError() != 0)
            fail(file.ReadError());
        if (const int error = file.Open(name))
            fail(error);
    }
    // UTF-16 and CP437 reach the reader as UTF-8.
    TDecodedStream decoded(file.Stream(), *encoding);
    // Read aside: a cancelled open leaves the document as it was.
    TPicture picture;
    TLoadProgress progress(this, QFileInfo(name).size());
    TReadResult read;
    try {
        read = ReadDocument(decoded.Stream(), picture, {}, decoded.ReadAs(), progress.Callback());
    } catch (const EReadCancelled&) {
        return false;
    } catch (...) {
        ClearDocument(*this);
        throw;
    }
    if (file.ReadError() != 0)
        fail(file.ReadError());

    ShowOpenedPicture(std::move(picture), name, decoded.ReadAs());
    TellReadNotices(read);
    TellSourceEncoding(*encoding);
    return true;
}

void TFrmMain::ShowOpenedPicture(TPicture&& picture, const QString& name, ETextEncoding encoding)
{
    ClearDocument(*this);
    picture.Resize(std::max(picture.Cols(), 1), std::max(picture.Rows(), 1));
    FPicture->Assign(std::move(picture));
    ApplySizeControl(SELarghezza, FPicture->Cols());
    ApplySizeControl(SEAltezza, FPicture->Rows());
    SetFileName(*this, name);
    SetDocumentEncoding(encoding);
    ShowGridSize(*this);
    ResetHistory(Unmodified);
    StringGrid1->viewport()->update();
    NoteDocumentFile(name);
}

bool TFrmMain::OpenAnsiDocument(const QString& name)
{
    TAnsiReadResult read;
    try {
        read = ReadAnsiFile(name);
    } catch (...) {
        ClearDocument(*this);
        throw;
    }
    // Characters of CP437 are mostly beyond Windows-1252: saved as IRC text, UTF-8.
    ShowOpenedPicture(std::move(read.Picture), name, ETextEncoding::Utf8);
    FPictureInfo = read.Info;
    QStringList notices;
    if (read.Truncated)
        notices << QStringLiteral("Il disegno è più grande di %1 x %2 celle: la parte in eccesso non è stata caricata.")
                       .arg(TPicture::MaxCols)
                       .arg(TPicture::MaxRows);
    if (const QString skipped = SkippedEscapesNotice(read.Skipped); !skipped.isEmpty())
        notices << skipped;
    if (!notices.isEmpty())
        Dialogs().MessageDlg(notices.join(QLatin1Char('\n')), TDialogs::TMsgKind::Information,
                             {TDialogs::TMsgButton::Ok});
    return true;
}

void TFrmMain::TellReadNotices(const TReadResult& read)
{
    if (read.Truncated)
        Dialogs().MessageDlg(
            QStringLiteral("Il disegno è di %1 x %2 celle, più grande di %3 x %4: è stato "
                           "tagliato a %3 x %4 e la parte in eccesso non è stata caricata.")
                .arg(read.TotalLongest)
                .arg(read.TotalLines)
                .arg(TPicture::MaxCols)
                .arg(TPicture::MaxRows),
            TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
}

void TFrmMain::SetDocumentEncoding(ETextEncoding encoding)
{
    FEncoding = encoding;
    ShowEncoding();
}

ETextEncoding TFrmMain::EncodingInUse() const
{
    if (FEncoding == ETextEncoding::Utf8 || !FitsAnsi(*FPicture))
        return ETextEncoding::Utf8;
    return ETextEncoding::Ansi;
}

void TFrmMain::ShowEncoding()
{
    if (!FPanelEncoding)
        return;
    const bool utf8 = EncodingInUse() == ETextEncoding::Utf8;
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
    return EncodingToSave(*FPicture, FEncoding);
}

void TFrmMain::Salva1Click()
{
    if (FPanelFile->text().isEmpty()) {
        Salvaconnome1Click();
        return;
    }
    const QString name = FPanelFile->text();
    QString notice;
    ETextEncoding written = FEncoding;
    // A name of an ANSI file keeps the picture ANSI art, with its SAUCE record.
    const bool ansi = FormatOfName(name.toStdString()) == EDocumentFormat::Ansi;
    const std::string bytes = ansi ? PictureBytes(*FPicture, FPictureInfo, EDocumentFormat::Ansi, QString(),
                                                  StringGrid1->Zoom(), &notice)
                                   : SavedBytes(written);
    // A failed write throws before the state word changes.
    WriteFileSafely(name, bytes);
    if (!ansi)
        SetDocumentEncoding(written);
    MarkClean(Saved);
    NoteDocumentFile(name);
    if (!notice.isEmpty())
        Dialogs().MessageDlg(notice, TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
}

void TFrmMain::Salvaconnome1Click()
{
    const QString before = FPanelFile->text();
    if (!ChooseSaveFile())
        return;
    // A save that fails leaves the document under the name it had.
    try {
        Salva1Click();
    } catch (...) {
        SetFileName(*this, before);
        throw;
    }
}

void TFrmMain::Esci1Click()
{
    close();
}

void TFrmMain::FormCloseQuery(bool& canClose)
{
    if (!IsModified())
        return;
    const TDialogs::TMsgButton answer =
        Dialogs().MessageDlg(QStringLiteral("Documento non salvato, Uscire lo stesso?"),
                             TDialogs::TMsgKind::Confirmation,
                             {TDialogs::TMsgButton::Ok, TDialogs::TMsgButton::Cancel});
    if (answer != TDialogs::TMsgButton::Ok)
        canClose = false;
}
