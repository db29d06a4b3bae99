// The grid's context menu: cut, copy, paste, clear, fill and phrase insertion.
#include "Main.h"

#include "Ansi.h"
#include "ClearCommand.h"
#include "Dialogs.h"
#include "FloatingPaste.h"
#include "FillCommand.h"
#include "GridSizeCommand.h"
#include "Images.h"
#include "IrcText.h"
#include "formats/HtmlWriter.h"
#include "PasteCommand.h"
#include "PhraseCommand.h"
#include "PhraseFile.h"
#include "ProgramFolder.h"
#include "Picture.h"
#include "StringGrid.h"
#include "TextEncoding.h"
#include "WaitCursor.h"
#include "CommandGuard.h"
#include "drawtools/ToolDriver.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <random>
#include <utility>

namespace {

// The input box takes at most this many characters.
constexpr int MaxPhraseLength = 255;


} // namespace

void TFrmMain::PMModSelezionePopup()
{
    const TGridRect selection = StringGrid1->Selection();
    Selezione1->menuAction()->setEnabled(selection.Left != selection.Right ||
                                         selection.Top != selection.Bottom);
    PMCancella->setEnabled(Riempi1->isEnabled());
}

void TFrmMain::SelezionaTutto1Click()
{
    // A selection belongs to the select tool: under the others the next move
    // would paint and collapse it.
    TBSelect->setChecked(true);
    TBSelectClick(TBSelect);
    QScrollBar* across = StringGrid1->horizontalScrollBar();
    QScrollBar* down = StringGrid1->verticalScrollBar();
    const int left = across->value();
    const int top = down->value();
    StringGrid1->SetSelection({1, 1, StringGrid1->ColCount() - 1, StringGrid1->RowCount() - 1});
    across->setValue(left);
    down->setValue(top);
}

void TFrmMain::Copia1Click()
{
    *FClipRegion = FPicture->Copy(StringGrid1->Selection());
    // The buffer holds a character in every cell: an empty one is a space.
    for (int row = 1; row <= FClipRegion->Rows(); ++row) {
        for (int col = 1; col <= FClipRegion->Cols(); ++col) {
            TCell cell = FClipRegion->At(col, row);
            if (cell.Char == 0) {
                cell.Char = U' ';
                FClipRegion->Set(col, row, cell);
            }
        }
    }
    FRegionCopied = true;
    FClipboard.PutRegionCopy(EncodeIrcText(*FPicture, StringGrid1->Selection()),
                             HtmlFragment(*FPicture, StringGrid1->Selection(), CurrentPaletteKind()));
    UpdatePasteEnabled();
}

void TFrmMain::Taglia1Click()
{
    Copia1Click();
    FUndoStack->push(new TClearCommand(*this, QStringLiteral("Taglia")));
}

void TFrmMain::BuildFloatingPaste()
{
    FFloatingPaste = std::make_unique<TFloatingPaste>(*StringGrid1);
    FFloatingPaste->OnPlace = [this](const TPicture& block) {
        RunGuarded([&] { PasteFitting(block, QStringLiteral("Incolla")); });
    };
}

void TFrmMain::Incolla1Click()
{
    // What is being drawn becomes a step of its own before the paste.
    FTools->Finish();
    // Text that another program put on the clipboard is read as a picture;
    // otherwise the copy buffer is pasted.
    // Another program's text may be huge: fetching and reading it shows the wait cursor.
    const TWaitCursor waiting;
    if (const std::optional<std::string> text = FClipboard.TextToPaste()) {
        // Text pasted from the clipboard is cut like an opened file.
        TIrcTextBlock block = DecodeIrcText(*text);
        TellReadNotices(block.Read);
        if (block.Read.Lines > 0)
            FFloatingPaste->Lift(std::move(block.Block));
        return;
    }
    FFloatingPaste->Lift(*FClipRegion);
}

void TFrmMain::PasteFitting(const TPicture& block, const QString& caption)
{
    const TGridRect at = StringGrid1->Selection();
    const int cols = FPicture->Cols();
    const int rows = FPicture->Rows();
    const int right = at.Left + block.Cols() - 1;
    const int bottom = at.Top + block.Rows() - 1;
    if (right <= cols && bottom <= rows) {
        PasteSized(block, caption, cols, rows);
        return;
    }
    const bool grow =
        Dialogs().MessageDlg(QStringLiteral("Il disegno incollato è di %1 x %2 celle: ingrandire il disegno?")
                                 .arg(block.Cols())
                                 .arg(block.Rows()),
                             TDialogs::TMsgKind::Confirmation,
                             {TDialogs::TMsgButton::Yes, TDialogs::TMsgButton::No}) == TDialogs::TMsgButton::Yes;
    const int newCols = grow ? std::clamp(right, cols, TPicture::MaxCols) : cols;
    const int newRows = grow ? std::clamp(bottom, rows, TPicture::MaxRows) : rows;
    // What lies beyond the picture's edges after the paste is left out, not
    // kept out of sight where a later widening would bring it back.
    const int fitCols = std::min(block.Cols(), newCols - at.Left + 1);
    const int fitRows = std::min(block.Rows(), newRows - at.Top + 1);
    if (fitCols < block.Cols() || fitRows < block.Rows()) {
        PasteSized(block.Copy({1, 1, fitCols, fitRows}), caption, newCols, newRows);
        ShowPanelNote(QStringLiteral("Incollate %1 x %2 celle di %3 x %4")
                          .arg(fitCols)
                          .arg(fitRows)
                          .arg(block.Cols())
                          .arg(block.Rows()));
    } else {
        PasteSized(block, caption, newCols, newRows);
    }
}

void TFrmMain::PasteSized(const TPicture& block, const QString& caption, int cols, int rows)
{
    const int shownCols = StringGrid1->ColCount() - 1;
    const int shownRows = StringGrid1->RowCount() - 1;
    if (cols == shownCols && rows == shownRows) {
        FUndoStack->push(new TPasteCommand(*this, caption, block));
        return;
    }
    FUndoStack->beginMacro(caption);
    if (cols != shownCols)
        FUndoStack->push(new TGridSizeCommand(*this, QStringLiteral("Larghezza"), SELarghezza, shownCols, cols));
    if (rows != shownRows)
        FUndoStack->push(new TGridSizeCommand(*this, QStringLiteral("Altezza"), SEAltezza, shownRows, rows));
    FUndoStack->push(new TPasteCommand(*this, caption, block));
    FUndoStack->endMacro();
}

void TFrmMain::PMCancellaClick()
{
    FUndoStack->push(new TClearCommand(*this, QStringLiteral("Cancella")));
}

void TFrmMain::Riempi1Click()
{
    TFillOptions options;
    if (ColoreCarattere1->isChecked())
        options.Font = static_cast<unsigned char>(CurrentFontColor());
    if (ColoreSfondo1->isChecked())
        options.Back = static_cast<unsigned char>(CurrentBackColor());
    const std::string current = CurrentChar();
    if (Carattere1->isChecked() && !current.empty()) {
        std::size_t pos = 0;
        options.Char = NextUtf8Char(current, pos);
    }
    FUndoStack->push(new TFillCommand(*this, QStringLiteral("Riempi"), options));
}

void TFrmMain::Frase1Click()
{
    std::vector<std::string> phrases = LoadPhrases(ProgramDataFile(QStringLiteral("frasi.txt")));
    phrases.emplace_back("Author: Quellmar");
    const TGridRect selection = StringGrid1->Selection();
    std::uniform_int_distribution<std::size_t> pick(0, phrases.size() - 1);
    const std::string& proposal = phrases[pick(FRandom)];

    const std::optional<QString> answer = Dialogs().InputQuery(
        QStringLiteral("Inserisci la frase"),
        QStringLiteral("Scegli una frase da inserire nel punto selezionato:"),
        QString::fromStdString(proposal),
        MaxPhraseLength);
    if (!answer)
        return;

    FUndoStack->push(new TPhraseCommand(*this, QStringLiteral("Frase"),
                                        answer->left(MaxPhraseLength).toStdString(),
                                        selection.Left, selection.Top));
}
