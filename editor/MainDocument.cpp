// The "File" menu: new, open, save, save as, exit, and the question asked
// before the window closes.
#include "Main.h"

#include "ColorMap.h"
#include "Dialogs.h"
#include "DocumentFile.h"
#include "FileErrors.h"
#include "FileReader.h"
#include "FileWriter.h"
#include "StatusBar.h"
#include "StringGrid.h"

#include <QAction>
#include <QScopedValueRollback>
#include <QSpinBox>

#include <algorithm>
#include <vector>
#include <sstream>

namespace {

const QString TextFilter = QStringLiteral("File di testo|*.txt");

// The grid holds at most this many document columns and rows.
constexpr int MaxDocCells = 100;

const QString New = QStringLiteral("Nuovo");
const QString Saved = QStringLiteral("Salvato");
const QString Unmodified = QStringLiteral("Non Modificato");

void SetFileName(TFrmMain& form, const QString& name)
{
    // A path is shown as it is, never read as markup.
    form.FPanelFile->setTextFormat(Qt::PlainText);
    form.FPanelFile->setText(name);
}

// A fresh colour map and empty cells; the grid keeps its size. Every cell the
// grid can show is emptied, also those hidden by a narrower grid, so that
// widening the grid later never brings back characters of the old picture.
void ClearDocument(TFrmMain& form)
{
    TStringGrid& grid = *form.StringGrid1;
    form.FColorMap = std::make_unique<TIRCColorMap>(static_cast<unsigned char>(grid.ColCount() - 1),
                                                    static_cast<unsigned char>(grid.RowCount() - 1));
    for (int r = 1; r <= MaxDocCells; ++r) {
        for (int c = 1; c <= MaxDocCells; ++c)
            grid.SetCell(c, r, std::string());
    }
    form.ResetHistory(New);
    SetFileName(form, QString());
    form.SetDocumentEncoding(ETextEncoding::Ansi);
}

// Makes the grid at least `cols` columns wide, one column at a time through
// the width control, as a user stepping it would.
void WidenTo(TFrmMain& form, int cols)
{
    for (int step = 0; step < MaxDocCells && form.StringGrid1->ColCount() <= cols; ++step) {
        if (form.SELarghezza->value() >= MaxDocCells)
            break;
        form.SELarghezza->setValue(form.SELarghezza->value() + 1);
        form.SELarghezzaChange();
    }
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
        Dialogs().SaveFileName(TextFilter, FPanelFile->text(), QString());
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
    const std::optional<QString> name = Dialogs().OpenFileName(TextFilter);
    if (!name) {
        // Agreeing to lose the changes was for the open: without it the
        // document still counts as modified.
        SetStateWord(stateBefore);
        ShowGridSize(*this);
        return;
    }
    OpenDocument(*name);
}

void TFrmMain::OpenFromOutside(const QString& name)
{
    if (IsModified() && !ConfirmDiscard())
        return;
    OpenDocument(name);
}

void TFrmMain::ReopenWithEncoding(ETextEncoding encoding)
{
    const QString name = FPanelFile->text();
    if (name.isEmpty())
        return;
    if (IsModified() && !ConfirmDiscard())
        return;
    OpenDocument(name, encoding);
}

void TFrmMain::OpenDocument(const QString& name, std::optional<ETextEncoding> encoding)
{
    // The file's cells and sizes come in without steps: the history starts
    // afresh with the document.
    const QScopedValueRollback<bool> loading(FLoading, true);
    ClearDocument(*this);
    StringGrid1->viewport()->repaint();

    TFileReader file;
    if (const int error = file.Open(name))
        RaiseInOutError(name, error);
    if (!encoding) {
        encoding = GuessEncoding(file.Stream());
        if (file.ReadError() != 0)
            RaiseInOutError(name, file.ReadError());
        if (const int error = file.Open(name))
            RaiseInOutError(name, error);
    }
    int longest = 0; // the column count the longest line needs
    const auto takeRow = [&](int r, const std::string& plain) {
        const std::vector<std::string> cells = SplitUtf8Chars(plain);
        const int length = static_cast<int>(cells.size());
        WidenTo(*this, length);
        for (int c = 1; c <= length; ++c)
            StringGrid1->SetCell(c, r, cells[static_cast<std::size_t>(c - 1)]);
        longest = std::max(longest, length + 1);
        if (StringGrid1->RowCount() < r + 1) {
            SEAltezza->setValue(r);
            SEAltezzaChange();
        }
    };
    const TReadResult read =
        ReadDocument(file.Stream(), *FColorMap, takeRow, {MaxDocCells, MaxDocCells}, *encoding);
    if (file.ReadError() != 0)
        RaiseInOutError(name, file.ReadError());

    const int rows = read.Lines + 1;
    if (StringGrid1->ColCount() > std::max(longest, 2))
        StringGrid1->SetColCount(std::max(longest, 2));
    if (StringGrid1->RowCount() > std::max(rows, 2))
        StringGrid1->SetRowCount(std::max(rows, 2));
    SetFileName(*this, name);
    SetDocumentEncoding(*encoding);
    ShowGridSize(*this);
    ResetHistory(Unmodified);
    StringGrid1->viewport()->update();

    TellReadNotices(read);
}

void TFrmMain::TellReadNotices(const TReadResult& read)
{
    if (read.Truncated)
        Dialogs().MessageDlg(
            QStringLiteral("Il disegno è di %1 x %2 celle, più grande di 100 x 100: è stato "
                           "tagliato a 100 x 100 e la parte in eccesso non è stata caricata.")
                .arg(read.TotalLongest)
                .arg(read.TotalLines),
            TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
    if (read.Replaced)
        Dialogs().MessageDlg(
            QStringLiteral("Il disegno usa colori oltre i 16 della tavolozza: sono stati "
                           "sostituiti con i più vicini dei 16."),
            TDialogs::TMsgKind::Information, {TDialogs::TMsgButton::Ok});
}

void TFrmMain::SetDocumentEncoding(ETextEncoding encoding)
{
    FEncoding = encoding;
    ShowEncoding();
}

ETextEncoding TFrmMain::EncodingInUse() const
{
    if (FEncoding == ETextEncoding::Utf8 ||
        !FitsAnsi(*StringGrid1, StringGrid1->ColCount() - 1, StringGrid1->RowCount() - 1))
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

void TFrmMain::Salva1Click()
{
    if (FPanelFile->text().isEmpty() && !ChooseSaveFile())
        return;
    std::ostringstream text;
    const ETextEncoding written =
        WriteDocument(text, *StringGrid1, StringGrid1->ColCount() - 1, StringGrid1->RowCount() - 1,
                      *FColorMap, FEncoding);
    // A failed write throws before the state word changes.
    WriteFileSafely(FPanelFile->text(), text.view());
    SetDocumentEncoding(written);
    MarkClean(Saved);
}

void TFrmMain::Salvaconnome1Click()
{
    if (ChooseSaveFile())
        Salva1Click();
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
