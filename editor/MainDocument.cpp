// The "File" menu: new, open, save, save as, exit, and the question asked
// before the window closes.
#include "Main.h"

#include "DecodedStream.h"
#include "Dialogs.h"
#include "DocumentFile.h"
#include "DocumentRead.h"
#include "FileErrors.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "LoadProgress.h"
#include "Picture.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QFileInfo>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <vector>
#include <sstream>

namespace {

const QString TextFilter = QStringLiteral("File di testo|*.txt");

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
    std::optional<QString> name =
        Dialogs().SaveFileName(TextFilter, FPanelFile->text(), QStringLiteral("txt"));
    if (!name)
        return false;
    // The only filter is "*.txt": a name typed without an extension gets it,
    // so the open dialog lists the file afterwards.
    // A name that is there already (a file, a folder, a device) is taken as typed.
    if (QFileInfo(*name).suffix().isEmpty() && !name->endsWith(u'.') && !QFileInfo::exists(*name))
        *name += QStringLiteral(".txt");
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
    const std::optional<QString> name = Dialogs().OpenFileName(TextFilter);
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

    ClearDocument(*this);
    // A file opens at its top-left. The cursor goes there first, so that a
    // smaller grid never pulls it back, which would paint with the tool in use.
    StringGrid1->SetCursor(1, 1);
    picture.Resize(std::max(picture.Cols(), 1), std::max(picture.Rows(), 1));
    FPicture->Assign(std::move(picture));
    ApplySizeControl(SELarghezza, FPicture->Cols());
    ApplySizeControl(SEAltezza, FPicture->Rows());
    SetFileName(*this, name);
    SetDocumentEncoding(decoded.ReadAs());
    ShowGridSize(*this);
    ResetHistory(Unmodified);
    StringGrid1->horizontalScrollBar()->setValue(0);
    StringGrid1->verticalScrollBar()->setValue(0);
    StringGrid1->viewport()->update();
    NoteDocumentFile(name);

    TellReadNotices(read);
    TellSourceEncoding(*encoding);
    return true;
}

void TFrmMain::TellReadNotices(const TReadResult& read)
{
    if (const QString notice = CutNotice(read); !notice.isEmpty())
        Dialogs().MessageDlg(notice, TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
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
    ETextEncoding written = FEncoding;
    const std::string bytes = SavedBytes(written);
    // A failed write throws before the state word changes.
    WriteFileSafely(FPanelFile->text(), bytes);
    SetDocumentEncoding(written);
    MarkClean(Saved);
    NoteDocumentFile(FPanelFile->text());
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
